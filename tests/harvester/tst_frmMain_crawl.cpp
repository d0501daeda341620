#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include "crawl/CrawlRun.h"
#include "crawl/CrawlState.h"
#include "harvester/frmMain.h"
#include "platform/Hauler.h"
#include "platform/ListProvider.h"
#include "runtime/TextFiles.h"
#include "runtime/VbTimer.h"
#include "shell/ListBox.h"
#include "shell/MEmailExtractor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace TestSupport;
namespace S = MEmailExtractor;

namespace
{
LoopbackHttpServer::Handler Page(const QByteArray &body)
{
    return [body](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Response r;
        r.body = body;
        return r;
    };
}
} // namespace

class tst_frmMain_crawl : public QObject
{
    Q_OBJECT
private:
    frmMain *m = nullptr;
    LoopbackHttpServer *server = nullptr;

    void WriteProvider()
    {
        const QByteArray root = server->url(QStringLiteral("/")).toLatin1();
        TextFiles::WriteAtomically(ListProvider::DataFile(),
                                   "[Engines]\r\nPagesPerKeyword=1\r\nEngine1=Local$" + root + "\r\nQuery1=" +
                                       root + "search?q={keyword}\r\n[Filter]\r\nList=.com#\r\n");
    }

    frmMain *Open()
    {
        m = Forms::Show<frmMain>();
        m->PageTimeoutMs = 5000;
        return m;
    }

    bool Settle()
    {
        return QTest::qWaitFor([this] { return m && m->Hauler1->InFlight() == 0; }, 10000);
    }

private Q_SLOTS:
    void init()
    {
        FreshProgram();
        server = new LoopbackHttpServer;
        WriteProvider();
        S::FilterList = QStringLiteral(".com#");
    }
    void cleanup()
    {
        Forms::UnloadAll();
        QTRY_VERIFY(!Forms::IsLoaded<frmMain>());
        delete server;
    }

    void urlListRunCrawlsTheSiteAndCompletes()
    {
        const QByteArray site = server->url(QStringLiteral("")).toLatin1();
        server->setHandler("/start.htm",
                           Page("<a href=\"shop.htm\">shop</a> <a href=\"https://secure.example/\">s</a>"));
        server->setHandler("/shop.htm", Page("<a href=\"/item.htm\">item</a> <a href=\"gone.htm\">gone</a> "
                                             "<a href=\"ftp://files.example/x.zip\">f</a> sales@shop.com"));
        server->setHandler("/item.htm", Page("<p>ask info@shop.com or sales@shop.com</p>"));
        server->setHandler("/gone.htm", [](const LoopbackHttpServer::Request &) {
            LoopbackHttpServer::Response r;
            r.status = 404;
            r.body = "<p>no longer here, write to web@shop.com</p>";
            return r;
        });
        ModalRecorder modals;
        Open();
        m->optSearchType[1]->click();
        m->lstURLList->setSelected(m->lstURLList->addItem(QString::fromLatin1(site) + "/start.htm"), true);
        m->chkKB->setChecked(true);

        for (int step = 0; step < 10 && modals.dialogs.isEmpty(); ++step) {
            m->FromURLList();
            QVERIFY(Settle());
        }
        QCOMPARE(modals.messages, QStringList{CrawlRun::CompletedMessage});
        // The two link pages may come back in either order.
        QStringList leads = Rows(m->lstMailList);
        QCOMPARE(leads.value(0), QStringLiteral("sales@shop.com"));
        leads.sort();
        QCOMPARE(leads, (QStringList{"info@shop.com", "sales@shop.com", "web@shop.com"}));
        QCOMPARE(m->lblNumMails->text(), QStringLiteral("3"));
        for (const char *path : {"/start.htm", "/shop.htm", "/item.htm", "/gone.htm"})
            QVERIFY2(server->hits(path) == 1, path);
        QCOMPARE(server->requests.size(), 4);
        QCOMPARE(m->lblNoPages->text(), QStringLiteral("4"));
        QVERIFY(m->lstResult->count() == 0 && m->lstDetails->count() == 0);
        QVERIFY(!m->tmrExtractor->Enabled() && !m->tmrTimer->Enabled());
    }

    void engineStepFillsMainPagesFromTheResultPage()
    {
        server->setHandler("/search",
                           Page("<a href=\"http://127.0.0.1:9/one/\">1</a>"
                                "<a href=\"http://127.0.0.1:9/two/\">2</a><a href=\"/own\">x</a>"));
        Open();
        QCOMPARE(m->lstEngines->count(), 1);
        m->lstEngines->setSelected(0, true);
        m->lstKeyword->setSelected(m->lstKeyword->addItem(QStringLiteral(" shoes "), 1), true);
        m->SearchEngines();
        QVERIFY(Settle());
        QCOMPARE(server->requests.value(0).target, QByteArray("/search?q=shoes"));
        QCOMPARE(CrawlState::Program().MainURL, server->url(QStringLiteral("/")));
        QCOMPARE(Rows(m->lstResult), (QStringList{"http://127.0.0.1:9/one/", "http://127.0.0.1:9/two/"}));
        QCOMPARE(S::MainLinksFound, 2);
    }

    void singleURLIsRequestedAgainInAReopenedWindow()
    {
        server->setHandler("/one.htm", Page("<p>nothing to follow</p>"));
        ModalRecorder modals;
        for (int load = 1; load <= 2; ++load) {
            Open();
            m->optSearchType[2]->click();
            m->txtURL->setText(QStringLiteral("  ") + server->url(QStringLiteral("/one.htm")) +
                               QStringLiteral("  "));
            m->cmdStart->setEnabled(false);
            m->cmdSaveEmail->setEnabled(false);
            m->FromURL();
            QCOMPARE(m->lblNoPages->text(), QStringLiteral("1"));
            QVERIFY(Settle());
            m->FromURL();
            QCOMPARE(modals.messages.size(), load);
            QCOMPARE(modals.messages.last(), CrawlRun::ScannedURLMessage);
            QVERIFY(!m->cmdStart->isEnabled());
            QVERIFY(m->cmdSaveEmail->isEnabled());
            QVERIFY(CrawlState::Program().SearchPaused);
            QCOMPARE(server->hits("/one.htm"), load);
            m->close();
            QTRY_VERIFY(!Forms::IsLoaded<frmMain>());
        }
    }

    void proxyFrameReachesTheDownloader()
    {
        LoopbackHttpServer proxy;
        const QByteArray target = "http://127.0.0.2:9/p.htm";
        proxy.setHandler(target, [](const LoopbackHttpServer::Request &request) {
            LoopbackHttpServer::Response r;
            if (!request.headers.contains("proxy-authorization")) {
                r.status = 407;
                r.headers.append(
                    qMakePair(QByteArray("Proxy-Authenticate"), QByteArray("Basic realm=\"p\"")));
                return r;
            }
            r.body = "<p>proxied</p>";
            return r;
        });
        MsgBoxRecorder boxes;
        Open();
        m->cmbType->setCurrentIndex(m->cmbType->findText(QStringLiteral("Normal Proxy")));
        m->txtProxy->setText(QStringLiteral("127.0.0.1"));
        m->txtPort->setText(QString::number(proxy.port()));
        m->txtUserName->setText(QStringLiteral("ann"));
        m->txtPassword->setText(QStringLiteral("pa55-w0rd-9"));
        QString url = QString::fromLatin1(target);
        m->DownloadNextPage(url);
        QVERIFY(Settle());
        QCOMPARE(proxy.hits(target), 2);
        QCOMPARE(proxy.requests.last().headers.value("proxy-authorization"),
                 "Basic " + QByteArray("ann:pa55-w0rd-9").toBase64());

        // SOCKS4 is refused, once for the run.
        m->cmbType->setCurrentIndex(m->cmbType->findText(QStringLiteral("SOCKS4 Proxy")));
        m->DownloadNextPage(url);
        m->DownloadNextPage(url);
        QVERIFY(Settle());
        QCOMPARE(boxes.texts(), QStringList{CrawlRun::Socks4Message});
        QCOMPARE(proxy.requests.size(), 2);

        // The password is nowhere in the program folder.
        QDirIterator files(ProgramFolder(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains("pa55-w0rd-9"), qPrintable(file.fileName()));
        }
    }

    void windowClosedWhileAPageIsProcessed()
    {
        Open();
        m->optSearchType[1]->click();
        QPointer<frmMain> window = m;
        QTimer::singleShot(0, m, [window] { window->close(); });
        QByteArray page;
        for (int i = 0; i < 50; ++i)
            page += "<a href=\"p" + QByteArray::number(i) + ".htm\">x</a> a" + QByteArray::number(i) +
                    "@shop.com ";
        m->Hauler1_DownloadComplete(9, QStringLiteral("http://127.0.0.1:9/x.htm"), page);
        QTRY_VERIFY(!window);
        m = nullptr;
    }
};

QTEST_MAIN(tst_frmMain_crawl)
#include "tst_frmMain_crawl.moc"
