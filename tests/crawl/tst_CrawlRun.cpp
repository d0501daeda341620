#include "FakeCrawlWindow.h"
#include "support/LoopbackHttpServer.h"

#include "crawl/CrawlRun.h"
#include "crawl/CrawlState.h"
#include "parsing/ParsingPatterns.h"
#include "platform/Hauler.h"
#include "platform/ListProvider.h"
#include "runtime/SystemMessageBox.h"
#include "runtime/TextFiles.h"
#include "runtime/ini.h"
#include "shell/MEmailExtractor.h"

#include <QDir>
#include <QTest>
#include <QTimer>

namespace S = MEmailExtractor;
using TestSupport::LoopbackHttpServer;

namespace
{
struct Sent {
    qint32 index;
    QString url;
    bool operator==(const Sent &o) const { return index == o.index && url == o.url; }
};

// The downloader's reports, sorted by index once all are in.
struct Reports : QObject {
    explicit Reports(Hauler &hauler)
    {
        connect(&hauler, &Hauler::DownloadComplete, this,
                [this](qint32 index, const QString &url, const QByteArray &data, qint32, quint64 request) {
                    got.append({index, url});
                    bodies.append(data);
                    requests.append(request);
                });
    }
    QList<Sent> sorted() const
    {
        QList<Sent> out = got;
        std::sort(out.begin(), out.end(), [](const Sent &a, const Sent &b) { return a.index < b.index; });
        return out;
    }
    QList<Sent> got;
    QList<QByteArray> bodies;
    QList<quint64> requests;
};

// Records the system's message boxes.
struct Boxes {
    Boxes()
    {
        previous = SetMsgBoxHandler([this](const MsgBoxRequest &r) {
            requests.append(r);
            return int(Vb::OK);
        });
    }
    ~Boxes() { SetMsgBoxHandler(previous); }
    QList<MsgBoxRequest> requests;
    MsgBoxHandler previous;
};

QByteArrayList Urls(const LoopbackHttpServer &server, const char *prefix, int n)
{
    QByteArrayList out;
    for (int i = 0; i < n; ++i)
        out.append(server.url(QStringLiteral("/%1%2.htm").arg(QLatin1String(prefix)).arg(i)).toLatin1());
    return out;
}
} // namespace

class tst_CrawlRun : public QObject
{
    Q_OBJECT
private:
    LoopbackHttpServer *server = nullptr;
    FakeCrawlWindow *w = nullptr;
    Hauler *hauler = nullptr;
    CrawlRun *run = nullptr;
    Reports *reports = nullptr;

    void WriteProvider(int pagesPerKeyword)
    {
        const QByteArray root = server->url(QStringLiteral("/")).toLatin1();
        QByteArray data = "[Engines]\r\nPagesPerKeyword=" + QByteArray::number(pagesPerKeyword) + "\r\n";
        data += "Engine1=Alpha$" + root + "alpha/\r\nQuery1=" + root + "alpha?q={keyword}&n={page}\r\n";
        data += "Engine2=Beta$" + root + "beta/\r\nQuery2=" + root + "beta?q={keyword}&n={page}\r\n";
        data += "Engine3=Gamma$" + root + "gamma/\r\n";
        TextFiles::WriteAtomically(ListProvider::DataFile(), data);
    }

    void Keywords(const QList<bool> &selected)
    {
        w->keywords.clear();
        for (int i = 0; i < selected.size(); ++i)
            w->keywords.append({QStringLiteral(" kw%1 ").arg(i), selected[i], i + 1});
    }

    // Waits until every request sent has been reported.
    bool Settle()
    {
        return QTest::qWaitFor([this] { return hauler->InFlight() == 0; }, 10000);
    }

private Q_SLOTS:
    void init()
    {
        S::ResetSharedState();
        QDir(ini::GetAppPath()).removeRecursively();
        QDir().mkpath(ini::GetAppPath());
        server = new LoopbackHttpServer;
        server->setFallback([](const LoopbackHttpServer::Request &r) {
            LoopbackHttpServer::Response response;
            response.body = "<p>" + r.target + "</p>";
            return response;
        });
        w = new FakeCrawlWindow;
        hauler = new Hauler;
        run = new CrawlRun(*w, *hauler);
        reports = new Reports(*hauler);
    }
    void cleanup()
    {
        delete reports;
        delete run;
        delete hauler;
        delete w;
        delete server;
    }

    void batchSenders_data()
    {
        QTest::addColumn<bool>("linkPages");
        QTest::addColumn<int>("queued");
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("firstIndex");
        QTest::newRow("50 link pages") << true << 50 << 44 << 7;
        QTest::newRow("7 main pages") << false << 7 << 5 << 2;
        QTest::newRow("3 main pages") << false << 3 << 3 << 2;
    }
    void batchSenders()
    {
        QFETCH(bool, linkPages);
        QFETCH(int, queued);
        QFETCH(int, sent);
        QFETCH(int, firstIndex);
        QByteArrayList &queue = linkPages ? w->lists.details : w->lists.result;
        const QByteArrayList urls = Urls(*server, "q", queued);
        queue = urls;
        queue[0] = "  " + queue[0] + "  ";
        S::PagesScanned = 10;
        if (linkPages)
            run->DownloadPages();
        else
            run->DownloadMainPages();
        QCOMPARE(S::PagesScanned, 10 + sent);
        QCOMPARE(w->shownPages, QString::number(10 + sent));
        QCOMPARE(queue, urls.mid(sent));
        // Only the link-page batch enables the scheduler.
        QCOMPARE(w->scheduler, linkPages);
        QVERIFY(Settle());
        QList<Sent> expected;
        for (int i = 0; i < sent; ++i)
            expected.append({firstIndex + i, QString::fromLatin1(urls[i])});
        QCOMPARE(reports->sorted(), expected);
    }

    void nextPageIsSentAsGiven()
    {
        QString url = QStringLiteral(" ") + server->url(QStringLiteral("/next.htm")) + QStringLiteral(" ");
        run->DownloadNextPage(url);
        QCOMPARE(S::PagesScanned, 1);
        QCOMPARE(w->shownPages, QStringLiteral("1"));
        QVERIFY(Settle());
        QCOMPARE(reports->got, (QList<Sent>{{1, url}}));
        QCOMPARE(reports->bodies.value(0), QByteArray("<p>/next.htm</p>"));
    }

    void passesFindingTheQueueEmptiedSendNothing()
    {
        w->lists.result = Urls(*server, "m", 4);
        // Another handler empties the queue during the first yield.
        QTimer::singleShot(0, [this] { w->lists.result.clear(); });
        run->DownloadMainPages();
        QCOMPARE(S::PagesScanned, 1);
        QVERIFY(Settle());
        QCOMPARE(reports->got.size(), 1);
    }

    void socks4IsReportedOncePerRun()
    {
        Boxes boxes;
        w->proxy.type = Hauler::Proxy::Socks4;
        w->proxy.host = QStringLiteral("127.0.0.1");
        w->proxy.port = server->port();
        w->lists.result = Urls(*server, "m", 3);
        run->DownloadMainPages();
        QCOMPARE(boxes.requests.size(), 1);
        QCOMPARE(boxes.requests[0].text, CrawlRun::Socks4Message);
        // Refused requests are still taken from the queue and counted.
        QCOMPARE(S::PagesScanned, 3);
        QVERIFY(Settle());
        QCOMPARE(server->requests.size(), 0);
        QCOMPARE(reports->bodies, (QList<QByteArray>{{}, {}, {}}));
        run->BeginRun();
        QString url = server->url(QStringLiteral("/x"));
        run->DownloadNextPage(url);
        QCOMPARE(boxes.requests.size(), 2);
    }

    void enginesStep_takesTheTopSelectedEngineOnce()
    {
        WriteProvider(5);
        w->searchType = 0;
        w->engines = {
            {QStringLiteral("Alpha") + QString(50, QLatin1Char(' ')) + QStringLiteral("$http://alpha/"), true,
             1},
            {QStringLiteral("Beta") + QString(50, QLatin1Char(' ')) + QStringLiteral("$http://beta/"), true,
             2}};
        Keywords({true});
        run->SearchEngines();
        QVERIFY(S::EngineChosen);
        QCOMPARE(CrawlState::Program().EngineId, qint16(1));
        QCOMPARE(CrawlState::Program().MainURL, QStringLiteral("http://alpha/"));
        QVERIFY(!w->engines[0].selected);
        QVERIFY(w->engines[1].selected);
        QCOMPARE(CrawlState::Program().EnginePage, qint16(1));
        run->SearchEngines();
        QCOMPARE(CrawlState::Program().EngineId, qint16(1));
        QVERIFY(Settle());
        QCOMPARE(reports->got.size(), 2);
        QCOMPARE(reports->got[0].index, 1);
        QVERIFY(reports->got[0].url.contains(QStringLiteral("/alpha?q=kw0&n=0")));
        QVERIFY(reports->got[1].url.contains(QStringLiteral("/alpha?q=kw0&n=1")));
    }

    void enginesStep_walksTheSelectedKeywords()
    {
        WriteProvider(2);
        w->searchType = 0;
        w->engines = {{QStringLiteral("Alpha$a"), true, 1}};
        Keywords({true, false, true});
        struct Step {
            qint16 cursorAfter;
            qint16 pageAfter;
            QString asked; // query of the request sent, "" for none
        };
        const QList<Step> steps = {
            {0, 1, QStringLiteral("q=kw0&n=0")},
            {0, 2, QStringLiteral("q=kw0&n=1")},
            {1, 3, QString()}, // kw0 has no page left
            {1, 4, QStringLiteral("q=kw2&n=0")},
            {1, 5, QStringLiteral("q=kw2&n=1")},
            {2, 6, QString()}, // the cursor moves one row per empty answer
            {3, 7, QString()},
        };
        int requests = 0;
        ListProvider *provider = nullptr;
        for (const Step &step : steps) {
            S::EmptyPageWaited = true; // as Start leaves it, and the result pages had links
            run->SearchEngines();
            QVERIFY(Settle());
            QCOMPARE(S::KeywordCursor, step.cursorAfter);
            QCOMPARE(CrawlState::Program().EnginePage, step.pageAfter);
            if (!step.asked.isEmpty()) {
                ++requests;
                QCOMPARE(reports->got.size(), requests);
                QVERIFY2(reports->got.last().url.endsWith(step.asked), qPrintable(reports->got.last().url));
            }
            QCOMPARE(reports->got.size(), requests);
            if (!provider)
                provider = CrawlState::Program().QueryProvider.get();
            QCOMPARE(CrawlState::Program().QueryProvider.get(), provider);
        }
        QVERIFY(w->calls.isEmpty());
        // No selected keyword is left and nothing is queued: the run ends.
        run->SearchEngines();
        QCOMPARE(w->calls, (QStringList{"timers off", "message:" + CrawlRun::CompletedMessage}));
    }

    void enginesStep_letsOneStepPassAfterAnEmptyResultPage()
    {
        WriteProvider(5);
        w->searchType = 0;
        S::EngineChosen = true;
        CrawlState::Program().EngineId = 1;
        S::KeywordCursor = 1;
        CrawlState::Program().EnginePage = 7;
        Keywords({true, true});
        S::MainLinksFound = 0;
        S::EmptyPageWaited = false;
        run->SearchEngines();
        QVERIFY(S::EmptyPageWaited);
        QCOMPARE(CrawlState::Program().EnginePage, qint16(8));
        QCOMPARE(S::PagesScanned, 0);
        run->SearchEngines();
        QCOMPARE(S::PagesScanned, 1);
        QCOMPARE(CrawlState::Program().EnginePage, qint16(9));
        QVERIFY(Settle());
        QVERIFY(reports->got.value(0).url.endsWith(QStringLiteral("q=kw1&n=0")));
    }

    void enginesStep_queues_data()
    {
        QTest::addColumn<int>("mainPages");
        QTest::addColumn<int>("linkPages");
        QTest::addColumn<bool>("keywordLeft");
        QTest::addColumn<QList<int>>("indexes");
        QTest::newRow("main pages empty, link pages wait: next result page")
            << 0 << 2 << true << QList<int>{1};
        QTest::newRow("main pages queued: link pages first") << 1 << 2 << true << QList<int>{7, 8};
        QTest::newRow("main pages only") << 2 << 0 << true << QList<int>{2, 3};
        QTest::newRow("no keyword left: link pages still served") << 0 << 2 << false << QList<int>{7, 8};
    }
    void enginesStep_queues()
    {
        QFETCH(int, mainPages);
        QFETCH(int, linkPages);
        QFETCH(bool, keywordLeft);
        QFETCH(QList<int>, indexes);
        WriteProvider(5);
        w->searchType = 0;
        S::EngineChosen = true;
        CrawlState::Program().EngineId = 1;
        Keywords({keywordLeft});
        w->lists.result = Urls(*server, "m", mainPages);
        w->lists.details = Urls(*server, "d", linkPages);
        run->SearchEngines();
        QVERIFY(Settle());
        QList<int> got;
        for (const Sent &s : reports->sorted())
            got.append(s.index);
        QCOMPARE(got, indexes);
        QVERIFY(w->calls.isEmpty());
    }

    void enginesStep_errorIsShownWithTheInformationIcon()
    {
        WriteProvider(5);
        Boxes boxes;
        w->searchType = 0;
        w->engines = {{QStringLiteral("Gamma$g"), true, 3}}; // no query address
        Keywords({true});
        run->SearchEngines();
        QCOMPARE(boxes.requests.size(), 1);
        QCOMPARE(boxes.requests[0].text, QStringLiteral("SearchEngines-->Subscript out of range"));
        QCOMPARE(boxes.requests[0].style, int(Vb::OKOnly | Vb::Information));
    }

    void urlListStep_sendsTheSelectedRowsThenCompletes()
    {
        w->searchType = 1;
        const QByteArrayList urls = Urls(*server, "u", 4);
        for (int i = 0; i < 4; ++i)
            w->urls.append({QString::fromLatin1(urls[i]), i != 1});
        for (int step = 0; step < 3; ++step) {
            run->FromURLList();
            QVERIFY(Settle());
        }
        QCOMPARE(reports->got, (QList<Sent>{{1, QString::fromLatin1(urls[0])},
                                            {1, QString::fromLatin1(urls[2])},
                                            {1, QString::fromLatin1(urls[3])}}));
        QCOMPARE(CrawlState::Program().MainURL, QString::fromLatin1(urls[3]));
        QCOMPARE(w->urls.size(), 1);
        QVERIFY(w->calls.isEmpty());
        // Queued pages go first.
        w->lists.result = Urls(*server, "m", 1);
        run->FromURLList();
        QVERIFY(Settle());
        QCOMPARE(reports->got.last().index, 2);
        w->scheduler = w->runClock = true;
        run->FromURLList();
        QCOMPARE(w->calls, (QStringList{"timers off", "message:" + CrawlRun::CompletedMessage}));
        QVERIFY(!w->scheduler && !w->runClock);
        QCOMPARE(S::PagesScanned, 4);
    }

    void completionWaitsForPagesOnTheirWay_data()
    {
        QTest::addColumn<qint16>("searchType");
        QTest::addColumn<QStringList>("ending");
        QTest::newRow("search engines")
            << qint16(0) << QStringList{"timers off", "message:" + CrawlRun::CompletedMessage};
        QTest::newRow("URL list") << qint16(1)
                                  << QStringList{"timers off", "message:" + CrawlRun::CompletedMessage};
        QTest::newRow("single URL") << qint16(2)
                                    << QStringList{"stop", "timers off", "start off",
                                                   "message:" + CrawlRun::ScannedURLMessage};
    }
    void completionWaitsForPagesOnTheirWay()
    {
        QFETCH(qint16, searchType);
        QFETCH(QStringList, ending);
        w->searchType = searchType;
        w->singleURL = server->url(QStringLiteral("/one.htm"));
        if (searchType == 2) {
            run->FromURL();
        } else {
            QString url = server->url(QStringLiteral("/one.htm"));
            run->DownloadNextPage(url);
        }
        QCOMPARE(hauler->InFlight(), 1);
        // The source page is still on its way: the step sends nothing and
        // the run goes on.
        run->ProcessLinks();
        QVERIFY(w->calls.isEmpty());
        QCOMPARE(S::PagesScanned, 1);
        QVERIFY(Settle());
        run->ProcessLinks();
        QCOMPARE(w->calls, ending);
    }

    void completionWaitsForThePageInTheIntake()
    {
        w->searchType = 1;
        // A page without links: when its first yield comes the queues are
        // empty and nothing is in flight, but the page is not done.
        bool stepped = false;
        connect(hauler, &Hauler::DownloadComplete, this,
                [&](qint32 index, const QString &url, const QByteArray &data, qint32, quint64 request) {
                    QTimer::singleShot(0, this, [&] {
                        QVERIFY(run->Intake().Busy());
                        run->FromURLList();
                        stepped = true;
                    });
                    run->Intake().DownloadComplete(index, url, data, request);
                });
        QString url = server->url(QStringLiteral("/one.htm"));
        run->DownloadNextPage(url);
        QVERIFY(Settle());
        QTRY_VERIFY(stepped);
        QVERIFY(w->calls.isEmpty());
        QTRY_VERIFY(!run->Intake().Busy());
        run->FromURLList();
        QCOMPARE(w->calls, (QStringList{"timers off", "message:" + CrawlRun::CompletedMessage}));
    }

    void sourcePageKeepsTheBaseItWasSentUnder_data()
    {
        QTest::addColumn<bool>("inTheIntake");
        QTest::newRow("waiting in the intake") << true;
        QTest::newRow("not yet handed in") << false;
    }
    // The next row is sent, and becomes the current source, before the first
    // row's page is processed: that page's links still come from its own
    // address.
    void sourcePageKeepsTheBaseItWasSentUnder()
    {
        QFETCH(bool, inTheIntake);
        S::LinkDictionary = std::make_shared<ScriptingDictionary>();
        S::HrefRegex = ParsingPatterns::MakeHrefRegex();
        LoopbackHttpServer other;
        server->setPage("/a/start.htm", "<a href=\"x.htm\">x</a>");
        other.setPage("/b/start.htm", "<a href=\"y.htm\">y</a>");
        w->searchType = 1;
        w->lists.searchEngines = false;
        const QString first = server->url(QStringLiteral("/a/start.htm"));
        const QString second = other.url(QStringLiteral("/b/start.htm"));
        w->urls = {{first, true}, {second, true}};
        // The pages come to the intake when the test hands them in.
        const auto handIn = [this](int i) {
            run->Intake().DownloadComplete(reports->got[i].index, reports->got[i].url, reports->bodies[i],
                                           reports->requests[i]);
        };
        run->FromURLList();
        QVERIFY(Settle());
        QCOMPARE(reports->got.size(), 1);
        if (inTheIntake) {
            // The first row's page comes while a link page without links is
            // in the pipeline, and the next row is sent while it waits.
            int waiting = -1;
            QTimer::singleShot(0, this, [&] {
                handIn(0);
                waiting = run->Intake().Waiting();
                run->FromURLList();
            });
            run->Intake().DownloadComplete(8, server->url(QStringLiteral("/link.htm")), "no links");
            QCOMPARE(waiting, 1);
        } else {
            run->FromURLList();
            handIn(0);
        }
        QCOMPARE(CrawlState::Program().MainURL, second);
        const QByteArray x = server->url(QStringLiteral("/a/x.htm")).toLatin1();
        QCOMPARE(w->lists.result, QByteArrayList{x});
        QVERIFY(Settle());
        QCOMPARE(reports->got.value(1).url, second);
        handIn(1);
        QCOMPARE(w->lists.result, (QByteArrayList{x, other.url(QStringLiteral("/b/y.htm")).toLatin1()}));
    }

    void singleURLStep()
    {
        w->searchType = 2;
        w->singleURL = QStringLiteral("   ");
        run->FromURL();
        QCOMPARE(w->calls, QStringList{"message:" + CrawlRun::EnterURLMessage});
        QVERIFY(!S::URLStarted);
        QCOMPARE(S::PagesScanned, 0);

        w->calls.clear();
        const QString url = server->url(QStringLiteral("/one.htm"));
        w->singleURL = QStringLiteral("  ") + url + QStringLiteral(" ");
        run->FromURL();
        QVERIFY(S::URLStarted);
        QCOMPARE(CrawlState::Program().MainURL, url);
        QCOMPARE(S::PagesScanned, 1);
        QVERIFY(w->calls.isEmpty());
        QVERIFY(Settle());
        QCOMPARE(reports->got, (QList<Sent>{{1, url}}));

        w->lists.details = Urls(*server, "d", 1);
        run->FromURL();
        QVERIFY(Settle());
        QCOMPARE(reports->got.last().index, 7);
        run->FromURL();
        QCOMPARE(w->calls,
                 (QStringList{"stop", "timers off", "start off", "message:" + CrawlRun::ScannedURLMessage}));
        QCOMPARE(S::PagesScanned, 2);
    }

    void processLinks_data()
    {
        QTest::addColumn<qint16>("searchType");
        QTest::addColumn<int>("requests");
        QTest::newRow("URL list") << qint16(1) << 1;
        QTest::newRow("single URL") << qint16(2) << 1;
        QTest::newRow("none chosen") << qint16(-1) << 0;
    }
    void processLinks()
    {
        QFETCH(qint16, searchType);
        QFETCH(int, requests);
        w->searchType = searchType;
        w->urls.append({server->url(QStringLiteral("/u.htm")), true});
        w->singleURL = server->url(QStringLiteral("/s.htm"));
        run->ProcessLinks();
        QVERIFY(w->runClock);
        QVERIFY(!w->scheduler);
        QCOMPARE(S::PagesScanned, requests);
    }
};

QTEST_GUILESS_MAIN(tst_CrawlRun)
#include "tst_CrawlRun.moc"
