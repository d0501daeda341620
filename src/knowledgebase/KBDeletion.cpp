#include "knowledgebase/KBDeletion.h"

#include "knowledgebase/KBFolder.h"
#include "platform/Platform.h"
#include "platform/WebBrowser.h"
#include "runtime/MessageLoop.h"
#include "runtime/RuntimeError.h"
#include "shell/CatalogueLine.h"
#include "shell/CatalogueLists.h"
#include "shell/ListBox.h"
#include "shell/frmDel.h"
#include "shell/frmMsgBox.h"
#include "shell/frmViewer.h"

#include <QLabel>

namespace KBDeletion
{

namespace
{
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

void DeleteKnowledgeBase(frmDel &dialog)
{
    if (!dialog.KBCataloguesWhole()) {
        frmMsgBox::Show(
            QStringLiteral("The knowledge base catalogue has a damaged line, so nothing was deleted."));
        return;
    }
    const qint32 kbId = dialog.LoadedKBId();
    const QString folder = dialog.LoadedKBPath();
    ListBox *lstKBKey = dialog.lstKBKey;
    ListBox *lstKBMG = dialog.lstKBMG;
    const QString kbName = CatalogueLists::KnowledgeBaseName(lstKBMG, kbId);

    CatalogueLists::RemoveRows(lstKBKey, [&](int row) {
        return CatalogueLists::LeadingNumber(lstKBKey->text(row)) == kbId;
    });
    CatalogueLists::RemoveRows(lstKBMG, [&](int row) { return lstKBMG->itemData(row) == kbId; });
    ResumeNext([&] { dialog.SaveKBKeywords(); });
    ResumeNext([&] { dialog.SaveKBMailGroups(); });

    if (frmViewer *viewer = Forms::Find<frmViewer>())
        ResumeNext([&] { showNoKnowledgeBase(viewer); });

    YieldToMessageLoop();
    Platform::Sleep(1000);
    if (!KBFolder::IsOwnFolder(folder, kbName)) {
        frmMsgBox::Show(KBFolder::NotOwnFolderMessage(folder));
        return;
    }
    ResumeNext([&] { KBFolder::DeleteWithForce(folder); });
}

} // namespace KBDeletion
