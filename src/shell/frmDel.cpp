#include "shell/frmDel.h"

#include "runtime/Handlers.h"
#include "shell/CatalogueLine.h"
#include "shell/CatalogueLists.h"
#include "shell/Controls.h"
#include "shell/DialogActions.h"
#include "shell/ListBox.h"
#include "shell/MEmailExtractor.h"
#include "shell/ctrl_SkinableForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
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

frmDel::frmDel()
{
    objSkinable = Controls::Window(this, QStringLiteral("frmDel"), 5700, 2550);
    fraDel = Controls::Frame(this, QStringLiteral("fraDel"), QString(), 180, 600, 5340, 1770);
    lblDel = Controls::Label(fraDel, QStringLiteral("lblDel"), QString(), 150, 120, 5040, 900);
    lblDel->setTextFormat(Qt::PlainText);
    lblDel->setWordWrap(true);
    lblDel->setAlignment(Qt::AlignCenter);
    cmdOK = Controls::Button(fraDel, QStringLiteral("cmdOK"), QStringLiteral("&Yes"), 1290, 1170, 1200);
    cmdNo = Controls::Button(fraDel, QStringLiteral("cmdNo"), QStringLiteral("&No"), 2850, 1170, 1200);
    lstKBKey = Controls::List(this, QStringLiteral("lstKBKey"), 0, 0, 1500, 450);
    lstKBKey->hide();
    lstKBMG = Controls::List(this, QStringLiteral("lstKBMG"), 0, 0, 1500, 450);
    lstKBMG->hide();
    Handlers::On(cmdOK, &QPushButton::clicked, this, QStringLiteral("cmdOK_Click->"), &frmDel::cmdOK_Click,
                 ErrorReport::Silent);
    Handlers::On(cmdNo, &QPushButton::clicked, this, QStringLiteral("cmdNo_Click->"), &frmDel::cmdNo_Click);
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
    Controls::Skin(objSkinable, this, 9);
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

void frmDel::SaveTaxonomyList(const ListBox *lstTaxonomy)
{
    CatalogueLists::Rewrite(Catalogue::PathOf(QStringLiteral("Taxonomy.qxr")),
                            CatalogueLists::Renumbered(lstTaxonomy));
}

void frmDel::SaveKeywords(const ListBox *lstKey)
{
    CatalogueLists::Rewrite(Catalogue::PathOf(QStringLiteral("Keyword.qxr")),
                            CatalogueLists::Renumbered(lstKey));
}

void frmDel::SaveKBKeywords()
{
    CatalogueLists::Rewrite(kbKeywordFile(), CatalogueLists::Renumbered(lstKBKey));
}

void frmDel::SaveKBMailGroups()
{
    CatalogueLists::Rewrite(kbMailGroupFile(), lstKBMG->texts());
}

void frmDel::cmdOK_Click()
{
    // Modes 8 to 10 yield: a second press of Yes (a double click) must not
    // run the action again.
    if (m_answering)
        return;
    m_answering = true;
    m_answered = true;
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
    m_answered = true;
    DialogActions::ConfirmNo(m_mode);
    close();
}

// Escape, the frame's close button or a newer question: no answer counts as No.
void frmDel::Form_Unload()
{
    if (m_answered)
        return;
    m_answered = true;
    DialogActions::ConfirmNo(m_mode);
}
