#include "FakeLists.h"
#include "parsing/Import_Bookmark.h"
#include "shell/MEmailExtractor.h"
#include "runtime/RuntimeError.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Import_Bookmark;
namespace S = MEmailExtractor;

class tst_anchorscan : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        S::ResetSharedState();
        S::LinkDictionary = std::make_shared<ScriptingDictionary>();
    }

    void plainScan_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<bool>("engines");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArrayList>("domains");
        QTest::addColumn<QByteArrayList>("filed"); // lstResult, lstDetails or lstURLList by mode
        const QByteArrayList none;

        QTest::newRow("href without </a> ends the walk")
            << QByteArray(
                   "<a href=\"http://a.com/1\">a</a> <a href=\"http://b.com/2\">b <a href=\"http://c.com\">")
            << true << 1 << none << QByteArrayList{"http://a.com/1"};
        QTest::newRow("two href before one </a>: only the first")
            << QByteArray(
                   "<a href=\"http://a.com/1\"><a href=\"http://b.com/2\">x</a><a href=http://c.com>c</a>")
            << true << 1 << none << QByteArrayList{"http://a.com/1", "http://c.com"};
        QTest::newRow("markers in any case, link lowered whole")
            << QByteArray("<A HREF=\"HTTP://WWW.A.COM/Path/X.HTM\">x</A>") << true << 1 << none
            << QByteArrayList{"http://www.a.com/path/x.htm"};
        QTest::newRow("windows-1252 capitals lowered")
            << QByteArray("<a href=\"http://\xC4\xD6.com/\xC9\x8A\">x</a>") << true << 1 << none
            << QByteArrayList{"http://\xE4\xF6.com/\xE9\x9A"};
        QTest::newRow("apostrophes kept, so dropped")
            << QByteArray("<a href='http://a.com/x'>x</a>") << true << 1 << none << none;
        QTest::newRow("unquoted ends at blank, >, CR, LF")
            << QByteArray("<a href=http://a.com/1 target=x>1</a><a href=http://a.com/2>2</a>"
                          "<a href=http://a.com/3\r\n>3</a><a href=http://a.com/4\n>4</a>")
            << true << 1 << none
            << QByteArrayList{"http://a.com/1", "http://a.com/2", "http://a.com/3", "http://a.com/4"};
        QTest::newRow("empty value dropped") << QByteArray("<a href=\"\">x</a>") << true << 1 << none << none;
        QTest::newRow("plus and mailto dropped in any case")
            << QByteArray("<a href=\"http://a.com/a+b\">1</a><a href=\"MAILTO:x@a.com\">2</a>") << true << 1
            << none << none;
        QTest::newRow("selected domain dropped in any case")
            << QByteArray("<a href=\"http://www.example.com/\">1</a><a href=\"http://other.org/\">2</a>")
            << true << 1 << QByteArrayList{"EXAMPLE"} << QByteArrayList{"http://other.org/"};
        QTest::newRow("not http")
            << QByteArray(
                   "<a href=\"https://a.com/\">1</a><a href=\"ftp://a.com/\">2</a><a href=\"/x\">3</a>")
            << true << 1 << none << none;
        QTest::newRow("same link twice filed once")
            << QByteArray("<a href=\"http://a.com/\">1</a><a href=\"HTTP://A.COM/\">2</a>") << true << 1
            << none << QByteArrayList{"http://a.com/"};
        QTest::newRow("link pages: 10 characters not filed, 11 filed")
            << QByteArray("<a href=\"http://a.b\">1</a><a href=\"http://ab.c\">2</a>") << true << 2 << none
            << QByteArrayList{"http://ab.c"};
        QTest::newRow("no queue mode files nothing")
            << QByteArray("<a href=\"http://a.com/\">1</a>") << true << 0 << none << none;
        QTest::newRow("URL list: repeats listed again, only http")
            << QByteArray("<a href=\"http://a.com/\">1</a><a href=\"http://a.com/\">2</a>"
                          "<a href=\"https://s.com/\">3</a>")
            << false << 1 << none << QByteArrayList{"http://a.com/", "http://a.com/"};
    }
    void plainScan()
    {
        QFETCH(QByteArray, html);
        QFETCH(bool, engines);
        QFETCH(int, mode);
        QFETCH(QByteArrayList, domains);
        QFETCH(QByteArrayList, filed);
        FakeLists lists;
        lists.searchEngines = engines;
        lists.domains = domains;
        S::LinkQueueMode = qint16(mode);
        GetLinks(lists, html);
        const QByteArrayList &target = !engines ? lists.urlList : mode == 2 ? lists.details : lists.result;
        QCOMPARE(target, filed);
        QCOMPARE(lists.result.size() + lists.details.size() + lists.urlList.size(), filed.size());
        // The URL-list route keeps out of the dictionary.
        QCOMPARE(S::LinkDictionary->Count(), engines ? int(filed.size()) : 0);
    }

    void detailScan_data()
    {
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QByteArrayList>("filed");
        const QByteArray base("http://www.example.com");
        const QByteArrayList none;
        auto a = [](const char *value) { return QByteArray("<a href=\"") + value + "\">x</a>"; };

        QTest::newRow("rooted path") << base << a("/news/a.htm")
                                     << QByteArrayList{"http://www.example.com/news/a.htm"};
        QTest::newRow("bare") << base << a("a.htm") << QByteArrayList{"http://www.example.com/a.htm"};
        QTest::newRow("dot slash") << base << a("./a.htm") << QByteArrayList{"http://www.example.com/a.htm"};
        QTest::newRow("dot dot slash")
            << base << a("../a.htm") << QByteArrayList{"http://www.example.com/a.htm"};
        QTest::newRow("two levels up")
            << base << a("../../x") << QByteArrayList{"http://www.example.com/../x"};
        QTest::newRow("style sheet in capitals") << base << a("style/main.CSS") << none;
        QTest::newRow("programs and archives") << base << a("setup.exe") + a("/f.ZIP") << none;
        QTest::newRow("script and address")
            << base << a("javascript:go()") + a("mailto:x@example.com") << none;
        QTest::newRow("same site absolute")
            << base << a("http://www.example.com/b.htm") << QByteArrayList{"http://www.example.com/b.htm"};
        QTest::newRow("another site") << base << a("http://www.other.org/") << none;
        QTest::newRow("http in the query") << base << a("http://www.example.com/go?u=http://x.org") << none;
        QTest::newRow("empty value is the root, once")
            << base << a("") + a("") << QByteArrayList{"http://www.example.com/"};
        QTest::newRow("apostrophes, relative") << base << QByteArray("<a href='a.htm'>x</a>")
                                               << QByteArrayList{"http://www.example.com/'a.htm'"};
        QTest::newRow("apostrophes, absolute")
            << base << QByteArray("<a href='http://www.example.com/'>x</a>") << none;
        QTest::newRow("plus") << base << a("/a+b.htm") << none;
        QTest::newRow("empty base: relative dropped, any site filed")
            << QByteArray() << a("a.htm") + a("/b.htm") + a("http://any.org/x")
            << QByteArrayList{"http://any.org/x"};
        QTest::newRow("capitals in the base host")
            << QByteArray("http://www.Example.com") << a("http://www.example.com/x") + a("y.htm")
            << QByteArrayList{"http://www.Example.com/y.htm"};
        QTest::newRow("two-label host keys on the top-level label")
            << QByteArray("http://example.com") << a("http://other.com/x") + a("http://other.org/x")
            << QByteArrayList{"http://other.com/x"};
    }
    void detailScan()
    {
        QFETCH(QByteArray, base);
        QFETCH(QByteArray, html);
        QFETCH(QByteArrayList, filed);
        FakeLists lists;
        S::LinkQueueMode = 2;
        GetDetailLinks(lists, base, html);
        QCOMPARE(lists.details, filed);
        QVERIFY(lists.result.isEmpty() && lists.urlList.isEmpty());
    }

    void detailScanOtherRoutes()
    {
        const QByteArray html("<a href=\"http://a.com/f.zip\">1</a><a href=\"http://a.com/s.css\">2</a>"
                              "<a href=\"b.htm\">3</a><a href=\"b.htm\">4</a>");
        FakeLists lists;
        GetDetailLinks(lists, "http://a.com", html); // queue mode 0
        QVERIFY(lists.result.isEmpty() && lists.details.isEmpty());

        S::LinkQueueMode = 1; // main pages: R5 not applied, no resolution
        GetDetailLinks(lists, "http://a.com", html);
        QCOMPARE(lists.result, QByteArrayList{"http://a.com/f.zip"});

        lists.searchEngines = false; // URL list: unresolved, untested, once
        GetDetailLinks(lists, "http://a.com", html);
        QCOMPARE(lists.urlList, (QByteArrayList{"http://a.com/s.css", "b.htm"}));
    }

    void selectedDomainsAreReadForEveryLink()
    {
        FakeLists lists;
        S::LinkQueueMode = 1;
        QTimer::singleShot(0, &lists.owner, [&] { lists.domains = {"b.com"}; });
        GetLinks(lists, "<a href=\"http://a.com/\">1</a><a href=\"http://b.com/\">2</a>");
        QCOMPARE(lists.result, QByteArrayList{"http://a.com/"});
    }

    void valueEndBeyondSixteenBits()
    {
        FakeLists lists;
        S::LinkQueueMode = 2;
        const QByteArray near = "<a href=" + QByteArray(32000, 'n') + ">x</a>";
        const QByteArray far = "<a href=" + QByteArray(40000, 'f') + ">x</a>";
        GetDetailLinks(lists, "http://www.example.com", near + far);
        QCOMPARE(lists.details, (QByteArrayList{"http://www.example.com/" + QByteArray(32000, 'n'),
                                                "http://www.example.com/"}));
    }

    void inStrAny_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("position");
        QTest::newRow("smallest of several") << 1 << QByteArray("ab>c d\"") << 3;
        QTest::newRow("from start on") << 4 << QByteArray("ab>c d\"") << 5;
        QTest::newRow("none") << 1 << QByteArray("abc") << 32767;
        QTest::newRow("start past the end") << 9 << QByteArray("a b") << 32767;
        QTest::newRow("at 32767") << 1 << QByteArray(32766, 'x') + '>' << 32767;
    }
    void inStrAny()
    {
        QFETCH(int, start);
        QFETCH(QByteArray, text);
        QFETCH(int, position);
        QCOMPARE(int(InStrAny(start, text, " >\"\r\n")), position);
    }
    void inStrAnyBeyondSixteenBitsOverflows()
    {
        try {
            InStrAny(1, QByteArray(40000, 'x') + '>', ">");
            QFAIL("no error");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.number, 6);
        }
    }

    void readWholeFile()
    {
        QTemporaryDir dir;
        QCOMPARE(ReadWholeFile(dir.filePath("missing.htm")), QByteArray("#ERROR#"));
        QCOMPARE(ReadWholeFile(dir.path()), QByteArray("#ERROR#"));
        QFile file(dir.filePath("b.htm"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray bytes("<a href=\"http://\xE9.com\">\r\n\x1A\x00z</a>", 29);
        file.write(bytes);
        file.close();
        QCOMPARE(ReadWholeFile(file.fileName()), bytes);
    }
};

QTEST_GUILESS_MAIN(tst_anchorscan)
#include "tst_anchorscan.moc"
