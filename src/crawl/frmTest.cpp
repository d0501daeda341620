#include "crawl/frmTest.h"

#include "crawl/CacheWalk.h"
#include "crawl/RunControl.h"
#include "crawl/TempFolderPurge.h"
#include "platform/Platform.h"
#include "platform/ShellFolders.h"
#include "platform/TempPath.h"
#include "platform/UrlCache.h"
#include "platform/WebBrowser.h"
#include "runtime/AnsiText.h"
#include "runtime/RuntimeError.h"
#include "runtime/VbTimer.h"
#include "shell/ListBox.h"

#include <QAction>
#include <QMenu>
#include <QWebEngineProfile>

namespace
{
using Queue = RunControlWindow::Queue;

// The selected row's text of a queue that has rows; the menus act on it.
void ViewSelected(Queue queue)
{
    RunControl *run = RunControl::Find();
    if (!run || run->Window().QueueCount(queue) == 0)
        return;
    Platform::OpenInDefaultProgram(run->Window().QueueCurrentText(queue));
}

constexpr int FavoritesFolderId = 6;
} // namespace

frmTest::frmTest() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("frmTest"));
    setWindowTitle(QStringLiteral("Test Form"));
    lstTemp = new ListBox(this);
    lstTemp->setObjectName(QStringLiteral("lstTemp"));
    lstTemp->hide();

    mnuPopUp = new QMenu(this);
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
    mnuView = mnuPopUp->addAction(QStringLiteral("View Link"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuPopUp1 = new QMenu(this);
    mnuPopUp1->setObjectName(QStringLiteral("mnuPopUp1"));
    mnuView1 = mnuPopUp1->addAction(QStringLiteral("View Link"));
    mnuView1->setObjectName(QStringLiteral("mnuView1"));
    mnuDel = mnuPopUp1->addAction(QStringLiteral("Skip Domain"));
    mnuDel->setObjectName(QStringLiteral("mnuDel"));

    // A failing step is skipped and nothing is reported.
    connect(mnuView, &QAction::triggered, this, [this] { ResumeNext([&] { mnuView_Click(); }); });
    connect(mnuView1, &QAction::triggered, this, [this] { ResumeNext([&] { mnuView1_Click(); }); });
    connect(mnuDel, &QAction::triggered, this, [this] { ResumeNext([&] { mnuDel_Click(); }); });
}

void frmTest::mnuView_Click()
{
    ViewSelected(Queue::MainPages);
}

void frmTest::mnuView1_Click()
{
    ViewSelected(Queue::LinkPages);
}

void frmTest::mnuDel_Click()
{
    RunControl *run = RunControl::Find();
    if (run)
        ResumeNext([&] { run->Window().Scheduler().setEnabled(false); });
    if (run)
        ResumeNext([&] { run->Window().ClearQueue(Queue::LinkPages); });
    ResumeNext([] { Forms::Unload<frmTest>(); });
    if (run)
        ResumeNext([&] { run->DeleteLink(); });
}

void frmTest::DeleteInetTempFiles()
{
    for (const QString &source : CacheWalk::CollectSourceAddresses())
        lstTemp->addItem(source);
    for (int row = 0; row < lstTemp->count(); ++row)
        UrlCache::DeleteUrlCacheEntry(AnsiText::Encode(lstTemp->text(row)));
    // The panes' own cache lives in memory and has no entries to walk.
    WebBrowser::SharedProfile()->clearHttpCache();
    Forms::Unload<frmTest>();
}

void frmTest::DeleteTempFiles()
{
    ResumeNext([&] {
        m_tempFolder = GetTempFolder();
        if (!m_tempFolder.isEmpty())
            TempFolderPurge::CleanAllPath(m_tempFolder);
    });
    Forms::Unload<frmTest>();
}

QString frmTest::FavoritesPath()
{
    const QString path = GetSpecialFolder(FavoritesFolderId);
    Forms::Unload<frmTest>();
    return path;
}

QString frmTest::GetTempFolder()
{
    return TempPath::GetTempPath();
}

QString frmTest::GetSpecialFolder(int CSIDL)
{
    return CSIDL == FavoritesFolderId ? ShellFolders::FavoritesPath() : QString();
}
