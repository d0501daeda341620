#include "leadscan/frmExtractor.h"

#include "shell/CatalogueLists.h"
#include "shell/DialogActions.h"
#include "shell/LeadsCsv.h"
#include "shell/ctrl_SkinableForm.h"
#include "runtime/ini.h"

#include <QListWidget>
#include <QPointer>

frmExtractor::frmExtractor() : QWidget(nullptr, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmExtractor"));
    resize(600, 460);
    objSkinable = new ctrl_SkinableForm(this);
    lstEmails = new QListWidget(this);
    lstEmails->setObjectName(QStringLiteral("lstEmails"));
    lstEmails->setGeometry(12, 200, 576, 200);
}

void frmExtractor::Form_Load()
{
    objSkinable->setSkinPath(ini::GetAppPath() + QStringLiteral("Images3"));
    objSkinable->LoadSkin(this);
    DialogActions::SetConfirm(9, this, [this] {
        QPointer<frmExtractor> self = this;
        LeadsCsv::ReplaceAfterWait(this, cdgSaveEmail.FileName, [self] {
            return self ? CatalogueLists::Unchanged(self->lstEmails) : QStringList();
        });
    });
}

void frmExtractor::Form_Unload()
{
    DialogActions::Withdraw(this);
}
