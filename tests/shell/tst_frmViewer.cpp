#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include "platform/ConnectionProbe.h"
#include "platform/OutlookApplication.h"
#include "platform/WebBrowser.h"
#include "harvester/frmMain.h"
#include "shell/CatalogueLine.h"
#include "shell/MEmailExtractor.h"
#include "shell/frmHelp.h"
#include "shell/frmViewer.h"
#include "runtime/Settings.h"
#include "runtime/ini.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

using namespace TestSupport;

class tst_frmViewer : public QObject
{
    Q_OBJECT
private:
    static QString PlaceholderLocation()
    {
        return WebBrowser::AddressOf(frmViewer::PlaceholderPage()).toString();
    }
    static QString KBCatalogue() { return ini::GetAppPath() + QStringLiteral("IOFiles/KBMailGroup.qxr"); }
    static void WriteKBCatalogue(const QStringList &plainLines)
    {
        Catalogue::EnsureFile(KBCatalogue());
        Catalogue::Rewrite(KBCatalogue(), plainLines);
    }

private Q_SLOTS:
    void init() { FreshProgram(); }
    void cleanup() { Forms::UnloadAll(); }

    void firstStartOnEmptyProgramFolder()
    {
        QDir(ini::GetAppPath() + QStringLiteral("IOFiles")).removeRecursively();
        MsgBoxRecorder boxes;
        frmViewer *viewer = Forms::Show<frmViewer>();
        QVERIFY(viewer && viewer->isVisible());
        QVERIFY(MEmailExtractor::ViewerLoaded);
        QVERIFY(QFileInfo(KBCatalogue()).isFile());
        QCOMPARE(QFileInfo(KBCatalogue()).size(), 0);
        QCOMPARE(viewer->cmbMailList->count(), 0);
        QCOMPARE(MEmailExtractor::NextKBId, 1);
        QCOMPARE(viewer->webPage->LocationURL(), PlaceholderLocation());
        QTRY_COMPARE(viewer->webPage->view()->title(), QStringLiteral("No knowledge base yet"));
        for (const char *name :
             {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdDel", "cmdView", "cmdDelKB"})
            QVERIFY2(!Child<QAbstractButton>(viewer, QLatin1String(name))->isEnabled(), name);
        QVERIFY(boxes.requests.isEmpty());
    }

    void knowledgeBasesAreListedInFileOrder()
    {
        WriteKBCatalogue({QStringLiteral("3@1@Dentists@/kb/3"), QStringLiteral("  "),
                          QStringLiteral("7@2@Lawyers@/kb/7"), QStringLiteral("5@1@Plumbers@/kb/5")});
        MsgBoxRecorder boxes;
        frmViewer *viewer = Forms::Show<frmViewer>();
        QCOMPARE(viewer->cmbMailList->count(), 3);
        QCOMPARE(viewer->cmbMailList->itemText(1), QStringLiteral("Lawyers"));
        QCOMPARE(viewer->cmbMailList->itemData(2).toInt(), 5);
        QCOMPARE(viewer->cmbMailList->currentIndex(), 0);
        QCOMPARE(MEmailExtractor::NextKBId, 6);
        QVERIFY(viewer->cmdDelKB->isEnabled());
        QVERIFY(boxes.requests.isEmpty());
    }

    void startUpErrorEndsTheSequence()
    {
        WriteKBCatalogue({QStringLiteral("1@1@Good@/kb/1"), QStringLiteral("no separator here")});
        MsgBoxRecorder boxes;
        frmViewer *viewer = Forms::Show<frmViewer>();
        QVERIFY(viewer->isVisible());
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("frmViewer-FormLoad->5-Invalid procedure call or argument")});
        QVERIFY(!MEmailExtractor::OutlookApp); // CheckOutlook never ran
        QCOMPARE(viewer->cmbMailList->count(), 1);
    }

    void withoutContactsStore_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("not configured") << QString();
        QTest::newRow("cannot be created") << QStringLiteral("vantrel.ini/Contacts");
    }
    void withoutContactsStore()
    {
        QFETCH(QString, folder);
        SetSetting(QStringLiteral("ContactsFolder"), folder.isEmpty() ? folder : ini::GetAppPath() + folder);
        MsgBoxRecorder boxes;
        OpenRecorder opened;
        frmViewer *viewer = Forms::Show<frmViewer>();
        QVERIFY(boxes.requests.isEmpty());
        QVERIFY(!viewer->cmdImport->isEnabled());
        QVERIFY(!MEmailExtractor::OutlookApp);
        for (const char *name : {"cmdQXVantrel", "cmdLeadsScan", "cmdEmailVerify", "cmdHelp_0", "cmdHelp_1"})
            QVERIFY2(Child<QAbstractButton>(viewer, QLatin1String(name))->isEnabled(), name);
        Click(viewer, QStringLiteral("cmdQXVantrel"));
        QVERIFY(Forms::Find<frmMain>() && Forms::Find<frmMain>()->isVisible());
        Click(viewer, QStringLiteral("cmdHelp_0"));
        QCOMPARE(opened.opened.size(), 1);
        Click(viewer, QStringLiteral("cmdHelp_1"));
        QVERIFY(Forms::Find<frmHelp>());
    }

    void outlookVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("major");
        QTest::addColumn<QString>("message");
        QTest::newRow("11.0.0.5510") << QStringLiteral("11.0.0.5510") << 11 << QString();
        QTest::newRow("9.0.0.2711") << QStringLiteral("9.0.0.2711") << 9 << QString();
        QTest::newRow("no dot") << QStringLiteral("11") << 0
                                << QStringLiteral("CheckOutlook->5-Invalid procedure call or argument");
        QTest::newRow("dot first") << QStringLiteral(".5") << 0
                                   << QStringLiteral("CheckOutlook->13-Type mismatch");
        QTest::newRow("too big") << QStringLiteral("99999.0") << 0
                                 << QStringLiteral("CheckOutlook->6-Overflow");
    }
    void outlookVersion()
    {
        QFETCH(QString, version);
        QFETCH(int, major);
        QFETCH(QString, message);
        SetSetting(QStringLiteral("OutlookVersion"), version);
        MsgBoxRecorder boxes;
        frmViewer *viewer = Forms::Show<frmViewer>();
        QCOMPARE(boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(int(MEmailExtractor::OutlookVersion), major);
        QVERIFY(MEmailExtractor::OutlookApp);
        QVERIFY(viewer->cmdImport->isEnabled());
        // Start-up went on to the start page after the report.
        QCOMPARE(viewer->webPage->LocationURL(), PlaceholderLocation());
    }

    void offlineAtStartLoadsNothing()
    {
        frmViewer *viewer = Forms::Show<frmViewer>();
        QSignalSpy begun(viewer->webUpdate, &WebBrowser::DownloadBegin);
        QTRY_COMPARE(viewer->webPage->view()->title(), QStringLiteral("No knowledge base yet"));
        QCOMPARE(viewer->webUpdate->LocationURL(), QString());
        QCOMPARE(begun.count(), 0);
        QCOMPARE(viewer->txtURL->text(), QString());
        QCOMPARE(viewer->webPage->LocationURL(), PlaceholderLocation());
    }

    // No start page is shipped: without a setting the start-up loads nothing.
    void noStartPageByDefault()
    {
        QVERIFY(QFile::remove(ini::GetAppPath() + QStringLiteral("vantrel.ini")));
        SetSetting(QStringLiteral("ConnectionProbeURL"), ClosedLoopbackURL());
        QCOMPARE(Settings::StartPageURL(), QString());
        frmViewer *viewer = Forms::Show<frmViewer>();
        QSignalSpy begun(viewer->webUpdate, &WebBrowser::DownloadBegin);
        QTRY_COMPARE(viewer->webPage->view()->title(), QStringLiteral("No knowledge base yet"));
        QCOMPARE(viewer->webUpdate->LocationURL(), QString());
        QCOMPARE(begun.count(), 0);
        QCOMPARE(viewer->webPage->LocationURL(), PlaceholderLocation());
    }

    // The probe answers after the window is up; a window closed by then
    // loads nothing.
    void startPageAnswerAfterTheWindowClosed()
    {
        LoopbackHttpServer server;
        server.setPage("/start", "<html><head><title>Start</title></head><body>News</body></html>");
        SetSetting(QStringLiteral("StartPageURL"), server.url(QStringLiteral("/start")));
        QPointer<frmViewer> viewer = Forms::Show<frmViewer>();
        QCOMPARE(viewer->webUpdate->LocationURL(), QString()); // not yet: the probe has not answered
        Forms::Unload<frmViewer>();
        QObject context;
        bool answered = false;
        ConnectionProbe::Probe(server.url(QStringLiteral("/start")), &context,
                               [&](bool) { answered = true; });
        QTRY_VERIFY(answered);
        if (viewer)
            QCOMPARE(viewer->webUpdate->LocationURL(), QString());
        QCOMPARE(server.hits("/start"), 0);
    }

    void startPageLeadsOnToAnotherAddress()
    {
        LoopbackHttpServer server;
        server.setRedirect("/start", server.url(QStringLiteral("/welcome")).toLatin1());
        server.setPage("/welcome", "<html><head><title>Welcome</title></head><body>Hello</body></html>");
        SetSetting(QStringLiteral("StartPageURL"), server.url(QStringLiteral("/start")));
        frmViewer *viewer = Forms::Show<frmViewer>();
        const QString next = server.url(QStringLiteral("/welcome"));
        QTRY_COMPARE(viewer->txtURL->text(), next);
        QTRY_COMPARE(viewer->webPage->view()->title(), QStringLiteral("Welcome"));
        QCOMPARE(viewer->webPage->LocationURL(), next);
        QCOMPARE(server.hits("/start"), 1);
        QCOMPARE(server.hits("/welcome"), 2); // the hidden pane, then the viewer's
    }

    void startPageThatStaysChangesNothing()
    {
        LoopbackHttpServer server;
        server.setPage("/start", "<html><head><title>Start</title></head><body>News</body></html>");
        SetSetting(QStringLiteral("StartPageURL"), server.url(QStringLiteral("/start")));
        frmViewer *viewer = Forms::Show<frmViewer>();
        QSignalSpy complete(viewer->webUpdate, &WebBrowser::DownloadComplete);
        QVERIFY(complete.wait(20000));
        QTRY_COMPARE(viewer->webUpdate->view()->title(), QStringLiteral("Start"));
        QCoreApplication::processEvents();
        QCOMPARE(viewer->txtURL->text(), QString());
        QCOMPARE(viewer->webPage->LocationURL(), PlaceholderLocation());
    }

    void followOnAddressRule_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("shown");
        QTest::newRow("capital scheme") << QStringLiteral("HTTP://127.0.0.1:9/next") << true;
        QTest::newRow("mixed case") << QStringLiteral("Http://127.0.0.1:9/Next") << true;
        QTest::newRow("start page in other case") << QStringLiteral("HTTP://127.0.0.1:9/") << true;
        QTest::newRow("start page") << ClosedLoopbackURL() << false;
        QTest::newRow("https") << QStringLiteral("https://127.0.0.1:9/secure") << false;
        QTest::newRow("local file") << QStringLiteral("file:///tmp/page.htm") << false;
        QTest::newRow("error page") << QStringLiteral("chrome-error://chromewebdata/") << false;
        QTest::newRow("too short") << QStringLiteral("http:/") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void followOnAddressRule()
    {
        QFETCH(QString, location);
        QFETCH(bool, shown);
        QCOMPARE(frmViewer::IsFollowOnAddress(location, ClosedLoopbackURL()), shown);
    }

    void knowledgeBaseHelpReplacesTheShownPage()
    {
        frmViewer *viewer = Forms::Show<frmViewer>();
        MEmailExtractor::HelpPage = ini::GetAppPath() + QStringLiteral("HelpFiles/Vantrel.htm#filter");
        frmHelp *help = Forms::Show<frmHelp>();
        QTRY_VERIFY(help->webHelp->LocationURL().endsWith(QStringLiteral("/HelpFiles/Vantrel.htm#filter")));
        viewer->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), viewer);
        Click(viewer, QStringLiteral("cmdHelp_1"));
        QCOMPARE(Forms::Find<frmHelp>(), help);
        QCOMPARE(MEmailExtractor::HelpPage, ini::GetAppPath() + QStringLiteral("HelpFiles/KB.htm"));
        QTRY_COMPARE(QApplication::activeWindow(), help);
        QTRY_VERIFY(help->webHelp->LocationURL().endsWith(QStringLiteral("/HelpFiles/KB.htm")));
    }

    void programHelpFileOpensInDefaultProgram()
    {
        OpenRecorder opened;
        frmViewer *viewer = Forms::Show<frmViewer>();
        Click(viewer, QStringLiteral("cmdHelp_0"));
        QCOMPARE(opened.opened,
                 QStringList{ini::GetAppPath() + QStringLiteral("HelpFiles/VantrelHelp.html")});

        // A missing help file opens nothing and says nothing.
        SetSetting(QStringLiteral("ProgramHelpFile"), QStringLiteral("missing.chm"));
        MsgBoxRecorder boxes;
        Click(viewer, QStringLiteral("cmdHelp_0"));
        QCOMPARE(opened.opened.size(), 1);
        QVERIFY(boxes.requests.isEmpty());
    }

    void closingTheViewerLeavesToolWindowsOpen()
    {
        frmViewer *viewer = Forms::Show<frmViewer>();
        Click(viewer, QStringLiteral("cmdQXVantrel"));
        viewer->close();
        QVERIFY(!MEmailExtractor::ViewerLoaded);
        QVERIFY(!Forms::Find<frmViewer>());
        QVERIFY(Forms::Find<frmMain>());
    }
};

QTEST_MAIN(tst_frmViewer)
#include "tst_frmViewer.moc"
