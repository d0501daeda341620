#include "FakeLists.h"
#include "parsing/ParsingPatterns.h"
#include "parsing/clsExtractor.h"
#include "shell/MEmailExtractor.h"

#include <QTest>
#include <QTimer>

namespace S = MEmailExtractor;

class tst_clsextractor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        S::ResetSharedState();
        S::LinkDictionary = std::make_shared<ScriptingDictionary>();
        S::HrefRegex = ParsingPatterns::MakeHrefRegex();
    }

    void makeBaseURL_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QByteArray>("base");
        QTest::newRow("only the scheme's slashes")
            << QByteArray("http://a.com") << QByteArray("http://a.com");
        QTest::newRow("trailing slash") << QByteArray("http://a.com/") << QByteArray("http://a.com");
        QTest::newRow("one segment") << QByteArray("http://a.com/x.htm") << QByteArray("http://a.com");
        QTest::newRow("two segments") << QByteArray("http://a.com/d/x.htm") << QByteArray("http://a.com/d");
        QTest::newRow("double slash later") << QByteArray("http://a.com//x") << QByteArray();
        QTest::newRow("secure, only the scheme's slashes")
            << QByteArray("https://a.com") << QByteArray("https://a.com");
        QTest::newRow("secure, one segment")
            << QByteArray("https://a.com/x.htm") << QByteArray("https://a.com");
        QTest::newRow("secure, double slash later") << QByteArray("https://a.com//x") << QByteArray();
    }
    void makeBaseURL()
    {
        QFETCH(QByteArray, url);
        QFETCH(QByteArray, base);
        FakeLists lists;
        QCOMPARE(clsExtractor(lists).MakeBaseURL(url), base);
    }

    void fetchLinksCountsMainPages()
    {
        FakeLists lists;
        clsExtractor extractor(lists);
        S::EmptyPageWaited = true;
        extractor.FetchLinks("<a href=\"/relative\">x</a>", "ignored");
        QCOMPARE(S::LinkQueueMode, qint16(1));
        QCOMPARE(S::MainLinksFound, 0);
        QVERIFY(S::EmptyPageWaited);

        extractor.FetchLinks("<a href=\"http://a.com/\">1</a><a href=\"http://b.com/\">2</a>", {});
        QCOMPARE(lists.result, (QByteArrayList{"http://a.com/", "http://b.com/"}));
        QCOMPARE(S::MainLinksFound, 2);
        QVERIFY(!S::EmptyPageWaited);

        // A page with nothing new still reports the rows already queued.
        S::EmptyPageWaited = true;
        extractor.FetchLinks("<a href=\"http://a.com/\">1</a>", {});
        QCOMPARE(S::MainLinksFound, 2);
        QVERIFY(!S::EmptyPageWaited);
    }

    // The parser counts, remembers and matches with the context its lists
    // give it, not with the program's shared values.
    void parsesWithTheContextOfItsLists()
    {
        S::ResetSharedState();
        QString filter = QStringLiteral(".com#");
        auto emails = std::make_shared<ScriptingDictionary>();
        auto links = std::make_shared<ScriptingDictionary>();
        std::shared_ptr<RegExp> href = ParsingPatterns::MakeHrefRegex();
        std::shared_ptr<RegExp> email = ParsingPatterns::MakeEmailRegex();
        qint32 leads = 4;
        qint16 queueMode = 0, mainLinks = 0;
        bool waited = true;
        struct OwnLists : FakeLists {
            ParsingContext *own = nullptr;
            ParsingContext &Context() override { return *own; }
        } lists;
        ParsingContext own{filter, emails, links, href, email, leads, queueMode, mainLinks, waited};
        lists.own = &own;
        clsExtractor extractor(lists);

        extractor.ExtractEmails("a@b.com c@d.net");
        QCOMPARE(lists.mail, QByteArrayList{"a@b.com"});
        QCOMPARE(leads, 5);
        QVERIFY(emails->Exists("a@b.com"));
        extractor.FetchLinks("<a href=\"http://a.com/\">1</a>", {});
        QCOMPARE(lists.result, QByteArrayList{"http://a.com/"});
        QCOMPARE(queueMode, qint16(1));
        QCOMPARE(mainLinks, qint16(1));
        QVERIFY(!waited);
        QVERIFY(links->Exists("http://a.com/"));
        QByteArray url("http://www.example.com/dir");
        extractor.FetchDetails("<a href=\"a.htm\">x</a>", url);
        QCOMPARE(queueMode, qint16(2));
        QCOMPARE(lists.details, QByteArrayList{"http://www.example.com/a.htm"});

        QCOMPARE(S::LeadCount, 0);
        QCOMPARE(S::LinkQueueMode, qint16(0));
        QCOMPARE(S::MainLinksFound, qint16(0));
        QVERIFY(!S::EmailDictionary && !S::LinkDictionary);
    }

    void fetchDetailsCutsToTheRoot()
    {
        FakeLists lists;
        QByteArray url("http://www.example.com/dir");
        clsExtractor(lists).FetchDetails("<a href=\"a.htm\">x</a><a href=\"http://www.example.com/b\">y</a>",
                                         url);
        QCOMPARE(url, QByteArray("http://www.example.com"));
        QCOMPARE(S::LinkQueueMode, qint16(2));
        QCOMPARE(lists.details, (QByteArrayList{"http://www.example.com/a.htm", "http://www.example.com/b"}));
    }

    void fetchURLLinks_data()
    {
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QByteArrayList>("queued");
        const QByteArray base("http://a.com/d");
        QTest::newRow("relative forms")
            << base << QByteArray("<a href=\"/x.htm\"><a href=\"../y.htm\"><A HREF=\"z.htm\">")
            << QByteArrayList{"http://a.com/d/x.htm", "http://a.com/d/y.htm", "http://a.com/d/z.htm"};
        QTest::newRow("other sites all queued, case kept")
            << base << QByteArray("<a href=\"http://B.org/P.htm\"><a href=\"http://c.net/q.htm\">")
            << QByteArrayList{"http://B.org/P.htm", "http://c.net/q.htm"};
        QTest::newRow("other schemes dropped")
            << base
            << QByteArray("<a href=\"https://s.com/\"><a href=\"ftp://f.org/x.zip\"><a "
                          "href=\"HTTPS://s.com/?u=http://x.com\">")
            << QByteArrayList{};
        QTest::newRow("http in the query counts as absolute")
            << base << QByteArray("<a href=\"go.php?u=http://x.com\">")
            << QByteArrayList{"go.php?u=http://x.com"};
        QTest::newRow("invisible values")
            << base
            << QByteArray(
                   "<a href='q.htm'><a href=r.htm><a href=\"nodot\"><a href=\"#top.x\"><a href=\"s.htm#t\">")
            << QByteArrayList{"http://a.com/d/s.htm"};
        QTest::newRow("addresses skipped")
            << base << QByteArray("<a href=\"http://a.com/x@y.htm\"><a href=\"me@a.com\">")
            << QByteArrayList{};
        QTest::newRow("repeat once, other case twice")
            << base
            << QByteArray("<a href=\"http://a.com/p\"><a href=\"http://a.com/p\"><a href=\"http://A.com/p\">")
            << QByteArrayList{"http://a.com/p", "http://A.com/p"};
    }
    void fetchURLLinks()
    {
        QFETCH(QByteArray, base);
        QFETCH(QByteArray, html);
        QFETCH(QByteArrayList, queued);
        FakeLists lists;
        lists.searchEngines = false;
        lists.domains = {"c.net"}; // no excluded-domain test here
        clsExtractor(lists).FetchURLLinks(html, base);
        QCOMPARE(lists.result, queued);
    }

    void fetchURLLinksLetsTheLoopRunOnALongIndexPage()
    {
        QByteArray html;
        QByteArrayList queued;
        for (int i = 0; i < 1200; ++i) {
            html += "<a href=\"http://s" + QByteArray::number(i) + ".com/\">x</a>\n";
            queued.append("http://s" + QByteArray::number(i) + ".com/");
        }
        FakeLists lists;
        lists.searchEngines = false;
        int turns = 0;
        QTimer turn;
        turn.setInterval(0);
        connect(&turn, &QTimer::timeout, this, [&] { ++turns; });
        turn.start();
        clsExtractor(lists).FetchURLLinks(html, "http://a.com/");
        QVERIFY(turns >= 2);
        QCOMPARE(lists.result, queued);
    }

    void fetchURLDetails_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QByteArrayList>("queued");
        const QByteArray url("http://www.a.com/dir");
        QTest::newRow("same site, relative from the root")
            << url << QByteArray("<a href=\"HTTP://WWW.A.COM/x.htm\"><a href=\"y.htm\"><a href=\"../z.htm\">")
            << QByteArrayList{"HTTP://WWW.A.COM/x.htm", "http://www.a.com/y.htm", "http://www.a.com/z.htm"};
        QTest::newRow("other sites none")
            << url << QByteArray("<a href=\"http://b.org/x.htm\">") << QByteArrayList{};
        QTest::newRow("other schemes dropped")
            << url << QByteArray("<a href=\"https://www.a.com/\"><a href=\"ftp://www.a.com/f.txt\">")
            << QByteArrayList{};
        QTest::newRow("secure base: relative links from its root")
            << QByteArray("https://www.a.com/dir") << QByteArray("<a href=\"y.htm\">")
            << QByteArrayList{"https://www.a.com/y.htm"};
        QTest::newRow("http in the query needs the root")
            << url << QByteArray("<a href=\"go.php?u=http://x.com\"><a href=\"go.php?u=http://www.a.com/\">")
            << QByteArrayList{"go.php?u=http://www.a.com/"};
        QTest::newRow("excluded domain and addresses")
            << url
            << QByteArray(
                   "<a href=\"http://www.a.com/Ads/1.htm\"><a href=\"ads/2.htm\"><a href=\"me@a.com\">")
            << QByteArrayList{};
        QTest::newRow("empty root: any site, relative as /link")
            << QByteArray() << QByteArray("<a href=\"http://b.org/x.htm\"><a href=\"y.htm\">")
            << QByteArrayList{"http://b.org/x.htm", "/y.htm"};
    }
    void fetchURLDetails()
    {
        QFETCH(QByteArray, url);
        QFETCH(QByteArray, html);
        QFETCH(QByteArrayList, queued);
        FakeLists lists;
        lists.searchEngines = false;
        lists.domains = {"ADS"};
        clsExtractor(lists).FetchURLDetails(html, url);
        QCOMPARE(lists.details, queued);
    }

    // A page parsed inside a yield of another sets its own queue mode; the
    // outer walk keeps filing by the mode its caller set.
    void nestedScanKeepsTheOuterQueueMode()
    {
        FakeLists lists;
        clsExtractor outer(lists), inner(lists);
        int nested = 0;
        QTimer::singleShot(0, &lists.owner, [&] {
            ++nested;
            QByteArray url("http://www.b.com/p");
            inner.FetchDetails("<a href=\"b1.htm\">1</a><a href=\"b2.htm\">2</a>", url);
        });
        outer.FetchLinks("<a href=\"http://a1.com/\">1</a><a href=\"http://a2.com/\">2</a>"
                         "<a href=\"http://a3.com/\">3</a>",
                         {});
        QCOMPARE(nested, 1);
        QCOMPARE(lists.result, (QByteArrayList{"http://a1.com/", "http://a2.com/", "http://a3.com/"}));
        QCOMPARE(lists.details, (QByteArrayList{"http://www.b.com/b1.htm", "http://www.b.com/b2.htm"}));
        QCOMPARE(S::MainLinksFound, 3);
    }

    // A closed window is deleted only later; its lists answer "not loaded"
    // meanwhile, and the scans stop filing at their next yield.
    void windowUnloadedDuringAYield()
    {
        FakeLists lists;
        QTimer::singleShot(0, &lists.owner, [&] { lists.loaded = false; });
        QByteArray url("http://www.a.com/");
        clsExtractor(lists).FetchDetails("<a href=\"1.htm\">1</a><a href=\"2.htm\">2</a>", url);
        QVERIFY(lists.details.isEmpty());
        lists.loaded = true;
        QTimer::singleShot(0, &lists.owner, [&] { lists.loaded = false; });
        clsExtractor(lists).FetchLinks("<a href=\"http://a1.com/\">1</a><a href=\"http://a2.com/\">2</a>",
                                       {});
        QVERIFY(lists.result.isEmpty());
    }

    void windowClosedDuringAYield()
    {
        auto *lists = new FakeLists;
        auto *extractor = new clsExtractor(*lists);
        QTimer::singleShot(0, [&] {
            delete extractor;
            delete lists;
        });
        QByteArray url("http://www.a.com/");
        extractor->FetchDetails("<a href=\"1.htm\">1</a><a href=\"2.htm\">2</a>", url);
        QCOMPARE(S::LinkDictionary->Count(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_clsextractor)
#include "tst_clsextractor.moc"
