#include "shell/frmDel.h"

#include "knowledgebase/KBFolder.h"
#include "leadscan/LeadsCsv.h"
#include "leadscan/frmExtractor.h"
#include "platform/Platform.h"
#include "platform/WebBrowser.h"
#include "search/frmMain.h"
#include "shell/CatalogueLine.h"
#include "shell/CatalogueLists.h"
#include "shell/ListRows.h"
#include "shell/MEmailExtractor.h"
#include "runtime/MessageLoop.h"
#include "runtime/RuntimeError.h"
#include "runtime/SystemMessageBox.h"
#include "shell/ctrl_SkinableForm.h"
#include "shell/frmMsgBox.h"
#include "shell/frmViewer.h"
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

// The viewer shows the placeholder page and no page counts, then lists the
// knowledge bases that are left.
void showNoKnowledgeBase(frmViewer *viewer)
{
    viewer->webPage->Navigate(frmViewer::PlaceholderPage());
    viewer->lblNum->setText(QStringLiteral("0"));
    viewer->lblTotalNum->setText(QStringLiteral("0"));
    viewer->LoadKB();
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

void frmDel::SaveTaxonomyList()
{
    if (frmMain *main = Forms::Find<frmMain>())
        CatalogueLists::Rewrite(Catalogue::PathOf(QStringLiteral("Taxonomy.qxr")),
                                CatalogueLists::Renumbered(main->lstTaxonomy));
}

void frmDel::SaveKeywords()
{
    if (frmMain *main = Forms::Find<frmMain>())
        CatalogueLists::Rewrite(Catalogue::PathOf(QStringLiteral("Keyword.qxr")),
                                CatalogueLists::Renumbered(main->lstKey));
}

void frmDel::SaveKBKeywords()
{
    CatalogueLists::Rewrite(kbKeywordFile(), CatalogueLists::Renumbered(lstKBKey));
}

void frmDel::SaveKBMailGroups()
{
    CatalogueLists::Rewrite(kbMailGroupFile(), CatalogueLists::Unchanged(lstKBMG));
}

void frmDel::deleteKeywords()
{
    frmMain *main = Forms::Find<frmMain>();
    if (!main)
        return;
    CatalogueLists::RemoveRows(main->lstKeyword, [main](int row) {
        if (!ListRows::Selected(main->lstKeyword, row))
            return false;
        const qint32 keywordId = ListRows::ItemData(main->lstKeyword, row);
        CatalogueLists::RemoveRows(
            main->lstKey, [&](int key) { return ListRows::ItemData(main->lstKey, key) == keywordId; });
        return true;
    });
    ResumeNext([&] { SaveKeywords(); });
}

void frmDel::cmdOK_Click()
{
    // Modes 8 to 10 yield: a second press of Yes (a double click) must not
    // run the action again.
    if (m_answering)
        return;
    m_answering = true;
    QPointer<frmDel> self = this;
    frmMain *main = Forms::Find<frmMain>();
    switch (m_mode) {
    case 1:
        if (main)
            CatalogueLists::RemoveSelectedRows(main->lstURLList);
        break;
    case 2:
        deleteKeywords();
        break;
    case 3:
        if (main) {
            if (ListRows::SelCount(main->lstTaxonomy) > 0)
                CatalogueLists::RemoveSelectedRows(main->lstTaxonomy);
            ResumeNext([&] { SaveTaxonomyList(); });
        }
        break;
    case 4:
        if (main)
            CatalogueLists::RemoveSelectedRows(main->lstDomains);
        break;
    case 5:
        if (main)
            CatalogueLists::RemoveSelectedRows(main->lstEmail);
        break;
    case 6:
        if (main)
            CatalogueLists::RemoveSelectedRows(main->lstIncEmail);
        break;
    case 7:
        if (main)
            main->chkEmail->setChecked(true);
        break;
    case 8:
        replaceLeads(false);
        break;
    case 9:
        replaceLeads(true);
        break;
    case 10:
        deleteKnowledgeBase();
        break;
    default:
        break;
    }
    if (self) {
        m_answering = false;
        close();
    }
}

void frmDel::cmdNo_Click()
{
    if (m_answering)
        return;
    if (m_mode == 7)
        if (frmMain *main = Forms::Find<frmMain>())
            main->chkEmail->setChecked(false);
    close();
}

// The file is written beside the old one and renamed over it, so a failed
// write keeps the old leads; the rows are taken after the wait, as they
// stand then. A caller's window closed meanwhile leaves the file alone.
void frmDel::replaceLeads(bool fromExtractor)
{
    QPointer<QWidget> owner;
    QString chosen;
    if (fromExtractor) {
        if (frmExtractor *extractor = Forms::Find<frmExtractor>()) {
            owner = extractor;
            chosen = extractor->cdgSaveEmail.FileName;
        }
    } else if (frmMain *main = Forms::Find<frmMain>()) {
        owner = main;
        chosen = main->cdgSaveEmail.FileName;
    }
    if (!owner || chosen.isEmpty())
        return;
    YieldToMessageLoop();
    Platform::Sleep(2000);
    if (!owner)
        return;
    const QListWidget *rows = fromExtractor ? static_cast<frmExtractor *>(owner.data())->lstEmails
                                            : static_cast<frmMain *>(owner.data())->lstMailList;
    TrapErrors(QStringLiteral("SaveLeads->"),
               [&] { LeadsCsv::Write(LeadsCsv::FileNameFor(chosen), CatalogueLists::Unchanged(rows)); });
}

void frmDel::deleteKnowledgeBase()
{
    if (!m_kbCataloguesWhole) {
        frmMsgBox::Show(
            QStringLiteral("The knowledge base catalogue has a damaged line, so nothing was deleted."));
        return;
    }
    const qint32 kbId = m_kbId;
    const QString folder = m_kbPath;
    const QString kbName = CatalogueLists::KnowledgeBaseName(lstKBMG, kbId);

    CatalogueLists::RemoveRows(lstKBKey, [&](int row) {
        return CatalogueLists::LeadingNumber(lstKBKey->item(row)->text()) == kbId;
    });
    CatalogueLists::RemoveRows(lstKBMG, [&](int row) { return ListRows::ItemData(lstKBMG, row) == kbId; });
    ResumeNext([&] { SaveKBKeywords(); });
    ResumeNext([&] { SaveKBMailGroups(); });

    if (frmViewer *viewer = Forms::Find<frmViewer>())
        ResumeNext([&] { showNoKnowledgeBase(viewer); });

    YieldToMessageLoop();
    Platform::Sleep(1000);
    if (!KBFolder::IsOwnFolder(folder, kbName)) {
        frmMsgBox::Show(QStringLiteral("The folder \"") + folder +
                        QStringLiteral("\" is not the knowledge base's own folder, so it was not deleted."));
        return;
    }
    ResumeNext([&] { KBFolder::DeleteWithForce(folder); });
}
