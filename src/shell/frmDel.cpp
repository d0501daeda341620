#include "shell/frmDel.h"

#include "shell/CatalogueLine.h"
#include "shell/CatalogueLists.h"
#include "shell/DialogActions.h"
#include "shell/MEmailExtractor.h"
#include "shell/ctrl_SkinableForm.h"
#include "runtime/ini.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using namespace MEmailExtractor;

namespace
{
QString kbKeywordFile()
{
    return Catalogue::PathOf(QStringLiteral("KBKeyword.qxr"));
}
QString kbMailGroupFile()
{
    return Catalogue::PathOf(QStringLiteral("KBMailGroup.qxr"));
}

} // namespace

frmDel::frmDel() : QDialog(nullptr, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmDel"));
    resize(380, 170);
    objSkinable = new ctrl_SkinableForm(this);
    fraDel = new QGroupBox(this);
    fraDel->setObjectName(QStringLiteral("fraDel"));
    fraDel->setGeometry(12, 40, 356, 118);
    lblDel = new QLabel(fraDel);
    lblDel->setObjectName(QStringLiteral("lblDel"));
    lblDel->setTextFormat(Qt::PlainText);
    lblDel->setWordWrap(true);
    lblDel->setAlignment(Qt::AlignCenter);
    lblDel->setGeometry(10, 8, 336, 60);
    cmdOK = new QPushButton(QStringLiteral("&Yes"), fraDel);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(86, 78, 80, 26);
    cmdNo = new QPushButton(QStringLiteral("&No"), fraDel);
    cmdNo->setObjectName(QStringLiteral("cmdNo"));
    cmdNo->setGeometry(190, 78, 80, 26);
    lstKBKey = new QListWidget(this);
    lstKBKey->setObjectName(QStringLiteral("lstKBKey"));
    lstKBKey->hide();
    lstKBMG = new QListWidget(this);
    lstKBMG->setObjectName(QStringLiteral("lstKBMG"));
    lstKBMG->hide();
    connect(cmdOK, &QPushButton::clicked, this, &frmDel::cmdOK_Click);
    connect(cmdNo, &QPushButton::clicked, this, &frmDel::cmdNo_Click);
}

frmDel *frmDel::Ask()
{
    Forms::Unload<frmDel>();
    return Forms::Show<frmDel>();
}

void frmDel::Form_Load()
{
    m_mode = ConfirmMode;
    m_kbId = DeleteKBId;
    m_kbPath = DeleteKBPath;
    lblDel->setText(ConfirmText);
    objSkinable->setSkinPath(ini::GetAppPath() + QStringLiteral("Images9"));
    objSkinable->LoadSkin(this);
    move(Twips::ToPx(ConfirmLeft), Twips::ToPx(ConfirmTop));
    if (m_mode == 10) {
        LoadKBMailGroups();
        LoadKBKeywords();
    }
}

void frmDel::LoadKBMailGroups()
{
    if (!CatalogueLists::Load(lstKBMG, kbMailGroupFile(), CatalogueLists::RowText::WholeLine))
        m_kbCataloguesWhole = false;
}

void frmDel::LoadKBKeywords()
{
    if (!CatalogueLists::Load(lstKBKey, kbKeywordFile(), CatalogueLists::RowText::AfterId))
        m_kbCataloguesWhole = false;
}

void frmDel::SaveTaxonomyList(const QListWidget *lstTaxonomy)
{
    CatalogueLists::Rewrite(Catalogue::PathOf(QStringLiteral("Taxonomy.qxr")),
                            CatalogueLists::Renumbered(lstTaxonomy));
}

void frmDel::SaveKeywords(const QListWidget *lstKey)
{
    CatalogueLists::Rewrite(Catalogue::PathOf(QStringLiteral("Keyword.qxr")), CatalogueLists::Renumbered(lstKey));
}

void frmDel::SaveKBKeywords()
{
    CatalogueLists::Rewrite(kbKeywordFile(), CatalogueLists::Renumbered(lstKBKey));
}

void frmDel::SaveKBMailGroups()
{
    CatalogueLists::Rewrite(kbMailGroupFile(), CatalogueLists::Unchanged(lstKBMG));
}

void frmDel::cmdOK_Click()
{
    // Modes 8 to 10 yield: a second press of Yes (a double click) must not
    // run the action again.
    if (m_answering)
        return;
    m_answering = true;
    QPointer<frmDel> self = this;
    DialogActions::ConfirmYes(m_mode);
    if (self) {
        m_answering = false;
        close();
    }
}

void frmDel::cmdNo_Click()
{
    if (m_answering)
        return;
    DialogActions::ConfirmNo(m_mode);
    close();
}
