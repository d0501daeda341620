#include "FakeCrawlWindow.h"

#include "crawl/CrawlState.h"
#include "crawl/PageIntake.h"
#include "parsing/ParsingPatterns.h"
#include "shell/MEmailExtractor.h"

#include <QTest>
#include <QTimer>

namespace S = MEmailExtractor;

class tst_PageIntake : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        S::ResetSharedState();
        S::LinkDictionary = std::make_shared<ScriptingDictionary>();
        S::EmailDictionary = std::make_shared<ScriptingDictionary>();
        S::HrefRegex = ParsingPatterns::MakeHrefRegex();
        S::EmailRegex = ParsingPatterns::MakeEmailRegex();
        S::FilterList = QStringLiteral(".com#");
    }

    void groups_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("group");
        const int table[][2] = {{0, 0},  {1, 1},  {2, 2},  {6, 2},  {7, 3},  {15, 3}, {16, 4}, {24, 4},
                                {25, 5}, {32, 5}, {33, 6}, {40, 6}, {41, 7}, {50, 7}, {51, 0}, {-1, 0}};
        for (const auto &row : table)
            QTest::addRow("%d", row[0]) << row[0] << row[1];
    }
    void groups()
    {
        QFETCH(int, index);
        QFETCH(int, group);
        QCOMPARE(PageIntake::GroupOf(index), group);
    }

    void pagesOutsideTheRulesChangeNothing_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("data");
        const QByteArray page("<a href=\"http://a.com/x.htm\">x</a> me@a.com");
        QTest::newRow("index 0") << 0 << page;
        QTest::newRow("index 51") << 51 << page;
        QTest::newRow("empty") << 12 << QByteArray();
        QTest::newRow("spaces only") << 12 << QByteArray("     ");
    }
    void pagesOutsideTheRulesChangeNothing()
    {
        QFETCH(int, index);
        QFETCH(QByteArray, data);
        FakeCrawlWindow w;
        w.buildKB = true;
        PageIntake intake(w);
        intake.DownloadComplete(index, QStringLiteral("http://a.com/p.htm"), data);
        QVERIFY(w.lists.result.isEmpty());
        QVERIFY(w.lists.details.isEmpty());
        QVERIFY(w.lists.mail.isEmpty());
        QVERIFY(w.calls.isEmpty());
        for (int g = 1; g <= PageIntake::Groups; ++g)
            QVERIFY(!intake.Extractor(g));
    }

    void sourcePagesTakeTheirBaseFromMainURL_data()
    {
        QTest::addColumn<qint16>("searchType");
        QTest::addColumn<QByteArrayList>("result");
        QTest::addColumn<qint16>("queueMode");
        QTest::newRow("search engines: FetchLinks")
            << qint16(0) << QByteArrayList{"http://other.com/r.htm"} << qint16(1);
        QTest::newRow("URL list: FetchURLLinks")
            << qint16(1) << QByteArrayList{"http://main.com/dir/rel.htm", "http://other.com/r.htm"}
            << qint16(0);
    }
    void sourcePagesTakeTheirBaseFromMainURL()
    {
        QFETCH(qint16, searchType);
        QFETCH(QByteArrayList, result);
        QFETCH(qint16, queueMode);
        FakeCrawlWindow w;
        w.searchType = searchType;
        w.lists.searchEngines = searchType == 0;
        w.buildKB = true;
        CrawlState::Program().MainURL = QStringLiteral("  http://main.com/dir/page.htm  ");
        PageIntake intake(w);
        intake.DownloadComplete(
            1, QStringLiteral("http://event.org/x/y.htm"),
            "<a href=\"rel.htm\">1</a><a href=\"http://other.com/r.htm\">2</a> write to info@main.com");
        QCOMPARE(w.lists.result, result);
        QCOMPARE(S::LinkQueueMode, queueMode);
        QCOMPARE(w.lists.mail, QByteArrayList{"info@main.com"});
        // Source pages are never offered to the knowledge base.
        QVERIFY(w.calls.isEmpty());
        QVERIFY(intake.Extractor(1));
    }

    // Requests for the same address may be on their way under different
    // sources, and come back in any order: each page takes the source of its
    // own request, a failed one too.
    void sourcePagesTakeTheSourceTheyWereSentUnder()
    {
        FakeCrawlWindow w;
        w.searchType = 1;
        w.lists.searchEngines = false;
        PageIntake intake(w);
        const QString url = QStringLiteral("http://event.org/q");
        intake.SourceSent(7, QStringLiteral("http://a.com/d/p.htm"));
        intake.SourceSent(8, QStringLiteral(" http://b.com/d/p.htm "));
        intake.SourceSent(9, QStringLiteral("http://d.com/d/p.htm"));
        intake.SourceSent(10, QStringLiteral("http://e.com/d/p.htm"));
        CrawlState::Program().MainURL = QStringLiteral("http://c.com/d/p.htm");
        const QByteArray page("<a href=\"rel.htm\">r</a>");
        const QByteArray other("<a href=\"other.htm\">o</a>");
        intake.DownloadComplete(1, url, page, 8);
        intake.DownloadComplete(1, url, QByteArray(), 10);
        intake.DownloadComplete(1, url, other, 7);
        // Its request's source was taken already, or none was recorded: the
        // current source stands.
        intake.DownloadComplete(1, url, page, 8);
        intake.DownloadComplete(1, QStringLiteral("http://event.org/r"), other);
        QCOMPARE(w.lists.result, (QByteArrayList{"http://b.com/d/rel.htm", "http://a.com/d/other.htm",
                                                 "http://c.com/d/rel.htm", "http://c.com/d/other.htm"}));
    }

    void queuePageRunsTheWholePipeline()
    {
        FakeCrawlWindow w;
        w.searchType = 1;
        w.lists.searchEngines = false;
        w.buildKB = true;
        w.excludeEmails = false;
        PageIntake intake(w);
        const QByteArray page(
            "<a href=\"next.htm\">n</a> <a href=\"http://elsewhere.org/o.htm\">o</a> sales@shop.com");
        intake.DownloadComplete(12, QStringLiteral(" http://www.shop.com/cat/item.htm "), page);
        QCOMPARE(w.lists.details, QByteArrayList{"http://www.shop.com/next.htm"});
        QCOMPARE(w.lists.mail, QByteArrayList{"sales@shop.com"});
        QCOMPARE(w.calls, QStringList{"kb:http://www.shop.com/cat/item.htm"});
        QCOMPARE(w.savedPages, QByteArrayList{page});
        // Links, then addresses, then the save.
        QCOMPARE(w.sizesAtSave.value(0), qMakePair(qsizetype(1), qsizetype(1)));

        // Group 3's extractor is made once and kept; index 16 is group 4's.
        const clsExtractor *group3 = intake.Extractor(3);
        QVERIFY(group3);
        intake.DownloadComplete(15, QStringLiteral("http://www.shop.com/b.htm"), "b");
        QCOMPARE(intake.Extractor(3), group3);
        QVERIFY(!intake.Extractor(4));
        intake.DownloadComplete(16, QStringLiteral("http://www.shop.com/c.htm"), "c");
        QVERIFY(intake.Extractor(4));
    }

    void boxesDecideAddressesAndKnowledgeBase_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<qint16>("searchType");
        QTest::addColumn<bool>("excludeEmails");
        QTest::addColumn<bool>("buildKB");
        QTest::addColumn<QByteArrayList>("details");
        QTest::addColumn<int>("mails");
        QTest::newRow("engines: FetchDetails, no KB")
            << 4 << qint16(0) << false << false << QByteArrayList{"http://www.shop.com/next.htm"} << 1;
        QTest::newRow("URL mode, both boxes ticked")
            << 12 << qint16(1) << true << true << QByteArrayList{"http://www.shop.com/next.htm"} << 0;
        QTest::newRow("engines, both boxes ticked")
            << 50 << qint16(0) << true << true << QByteArrayList{"http://www.shop.com/next.htm"} << 0;
    }
    void boxesDecideAddressesAndKnowledgeBase()
    {
        QFETCH(int, index);
        QFETCH(qint16, searchType);
        QFETCH(bool, excludeEmails);
        QFETCH(bool, buildKB);
        QFETCH(QByteArrayList, details);
        QFETCH(int, mails);
        FakeCrawlWindow w;
        w.searchType = searchType;
        w.lists.searchEngines = searchType == 0;
        w.excludeEmails = excludeEmails;
        w.buildKB = buildKB;
        PageIntake intake(w);
        intake.DownloadComplete(index, QStringLiteral("http://www.shop.com/a/b.htm"),
                                "<a href=\"next.htm\">n</a> sales@shop.com");
        QCOMPARE(w.lists.details, details);
        QCOMPARE(w.lists.mail.size(), mails);
        QCOMPARE(w.calls.size(), buildKB ? 1 : 0);
    }

    void pageArrivingDuringAnotherWaitsForIt()
    {
        FakeCrawlWindow w;
        w.searchType = 1;
        w.lists.searchEngines = false;
        w.buildKB = true;
        PageIntake intake(w);
        int waitingWhenSecondCame = -1;
        // The second page arrives in the first one's first yield.
        QTimer::singleShot(0, [&] {
            intake.DownloadComplete(20, QStringLiteral("http://b.com/1.htm"),
                                    "<a href=\"b2.htm\">b</a> x@b.com");
            waitingWhenSecondCame = intake.Waiting();
        });
        intake.DownloadComplete(8, QStringLiteral("http://a.com/1.htm"),
                                "<a href=\"a2.htm\">a</a><a href=\"a3.htm\">a</a> y@a.com");
        QCOMPARE(waitingWhenSecondCame, 1);
        QCOMPARE(intake.Waiting(), 0);
        QCOMPARE(w.calls, (QStringList{"kb:http://a.com/1.htm", "kb:http://b.com/1.htm"}));
        // The first page was whole before the second began.
        QCOMPARE(w.sizesAtSave, (QList<QPair<qsizetype, qsizetype>>{{2, 1}, {3, 2}}));
        QCOMPARE(w.lists.details,
                 (QByteArrayList{"http://a.com/a2.htm", "http://a.com/a3.htm", "http://b.com/b2.htm"}));
        // The next page after the queue ran dry is taken at once.
        intake.DownloadComplete(9, QStringLiteral("http://c.com/1.htm"), "c");
        QCOMPARE(w.calls.size(), 3);
    }

    void intakeGoneDuringAYieldEndsQuietly()
    {
        FakeCrawlWindow w;
        w.searchType = 1;
        w.lists.searchEngines = false;
        w.buildKB = true;
        auto *intake = new PageIntake(w);
        QTimer::singleShot(0, [&] {
            intake->DownloadComplete(20, QStringLiteral("http://b.com/1.htm"), "<a href=\"b2.htm\">b</a>");
            delete intake;
            intake = nullptr;
        });
        intake->DownloadComplete(8, QStringLiteral("http://a.com/1.htm"), "<a href=\"a2.htm\">a</a> y@a.com");
        QVERIFY(!intake);
        QVERIFY(w.calls.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_PageIntake)
#include "tst_PageIntake.moc"
