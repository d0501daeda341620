#include "shell/frmHelp.h"

#include "platform/WebBrowser.h"
#include "shell/MEmailExtractor.h"
#include "shell/ctrl_SkinableForm.h"
#include "runtime/ini.h"

frmHelp::frmHelp() : QWidget(nullptr, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmHelp"));
    resize(Twips::ToPx(10500), Twips::ToPx(8250));
    objSkinable = new ctrl_SkinableForm(this);
    webHelp = new WebBrowser(this);
    webHelp->setObjectName(QStringLiteral("webHelp"));
    webHelp->setGeometry(12, 40, width() - 24, height() - 52);
}

void frmHelp::Form_Load()
{
    objSkinable->setSkinPath(ini::GetAppPath() + QStringLiteral("Images7"));
    objSkinable->LoadSkin(this);
    ShowHelpPage();
}

void frmHelp::Form_Activate()
{
    ShowHelpPage();
}

void frmHelp::ShowHelpPage()
{
    webHelp->Navigate(MEmailExtractor::HelpPage);
}
