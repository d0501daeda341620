#include "support/LoopbackHttpServer.h"

#include "platform/Hauler.h"
#include "platform/PageCache.h"
#include "runtime/ini.h"

#include <QDir>
#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using TestSupport::LoopbackHttpServer;

namespace
{
struct Page {
    qint32 index;
    QString url;
    QByteArray data;
    qint32 status;
    quint64 request = 0;
};

// Every page a downloader reports, in order.
struct Pages : QObject {
    explicit Pages(Hauler &hauler)
    {
        connect(
            &hauler, &Hauler::DownloadComplete, this,
            [this](qint32 index, const QString &url, const QByteArray &data, qint32 status, quint64 request) {
                got.append({index, url, data, status, request});
            });
    }
    QList<Page> got;
};

// size bytes of letters, the letter changing every `run` bytes.
QByteArray Letters(qsizetype size, qsizetype run)
{
    QByteArray text(size, Qt::Uninitialized);
    for (qsizetype at = 0; at < size; ++at)
        text[at] = char('a' + at / run % 26);
    return text;
}

// text as a gzip body of that many members, one after the other.
QByteArray Members(const QByteArray &text, int members)
{
    QByteArray body;
    const qsizetype part = (text.size() + members - 1) / members;
    for (qsizetype at = 0; at < text.size(); at += part)
        body += LoopbackHttpServer::Gzip(text.mid(at, part));
    return body;
}

void SetCap(qint64 bytes, const char *key = Hauler::MaxPageBytesKey)
{
    ProfileFile::Write(ini::GetAppPath() + QStringLiteral("vantrel.ini"), QStringLiteral("Settings"),
                       QLatin1String(key), QString::number(bytes));
}
} // namespace

class tst_Hauler : public QObject
{
    Q_OBJECT
private:
    // Fetches one URL and returns what was reported.
    Page FetchOne(Hauler &hauler, const QString &url, qint32 timeoutMs = 5000)
    {
        Pages pages(hauler);
        hauler.Download(url, timeoutMs, 3);
        // Never reported from inside Download.
        [&] { QCOMPARE(pages.got.size(), 0); }();
        [&] { QTRY_COMPARE_WITH_TIMEOUT(pages.got.size(), 1, 10000); }();
        return pages.got.value(0, Page{-1, {}, {}, -1});
    }

private Q_SLOTS:
    void init()
    {
        QDir(ini::GetAppPath()).removeRecursively();
        QDir().mkpath(ini::GetAppPath());
    }

    void severalRequestsInFlightEachReportedWithItsIndex()
    {
        LoopbackHttpServer server;
        for (int i = 7; i <= 9; ++i)
            server.setPage("/p" + QByteArray::number(i), "page " + QByteArray::number(i));
        Hauler hauler;
        Pages pages(hauler);
        qint32 timeout = 5000;
        // Each request has a number of its own, which its report carries;
        // the same address asked twice too.
        QHash<quint64, qint32> numbers;
        for (int i = 7; i <= 9; ++i)
            numbers.insert(hauler.Download(server.url(QStringLiteral("/p%1").arg(i)), timeout, i), i);
        numbers.insert(hauler.Download(server.url(QStringLiteral("/p7")), timeout, 17), 17);
        numbers.insert(hauler.Download(QStringLiteral("mailto:a@b.com"), timeout, 18), 18);
        QCOMPARE(numbers.size(), 5);
        QVERIFY(!numbers.contains(0));
        QCOMPARE(hauler.InFlight(), 5);
        QTRY_COMPARE(pages.got.size(), 5);
        QCOMPARE(hauler.InFlight(), 0);
        for (const Page &p : pages.got) {
            QCOMPARE(numbers.value(p.request), p.index);
            if (p.index == 18)
                continue;
            QCOMPARE(p.url, server.url(QStringLiteral("/p%1").arg(p.index % 10)));
            QCOMPARE(p.data, "page " + QByteArray::number(p.index % 10));
            QCOMPARE(p.status, 200);
        }
        QCOMPARE(server.requests.value(0).headers.value("user-agent"), QByteArray(Hauler::UserAgent));
        // Every finished reply is freed.
        QTRY_COMPARE(hauler.findChildren<QNetworkReply *>().size(), 0);
    }

    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("plain") << 200 << QByteArray() << QByteArray("<p>hello</p>");
        QTest::newRow("gzip") << 200 << QByteArray("gzip") << QByteArray("<p>hello gzip</p>");
        QTest::newRow("deflate") << 200 << QByteArray("deflate") << QByteArray("<p>hello deflate</p>");
        QTest::newRow("deflate without its zlib frame")
            << 200 << QByteArray("raw deflate") << QByteArray("<p>hello raw deflate</p>");
        QTest::newRow("404 gzip") << 404 << QByteArray("gzip") << QByteArray("<title>Not here</title>");
        QTest::newRow("404 keeps its page") << 404 << QByteArray() << QByteArray("<title>Not here</title>");
        QTest::newRow("500 keeps its page") << 500 << QByteArray() << QByteArray("<title>Broken</title>");
    }
    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, expected);
        LoopbackHttpServer server;
        server.setHandler("/x", [=](const LoopbackHttpServer::Request &) {
            LoopbackHttpServer::Response r;
            r.status = status;
            const QByteArray zlib = LoopbackHttpServer::Deflate(expected);
            r.body = encoding == "gzip"          ? LoopbackHttpServer::Gzip(expected)
                     : encoding == "deflate"     ? zlib
                     : encoding == "raw deflate" ? zlib.mid(2, zlib.size() - 6)
                                                 : expected;
            if (!encoding.isEmpty())
                r.headers.append({"Content-Encoding", encoding == "raw deflate" ? "deflate" : encoding});
            return r;
        });
        Hauler hauler;
        const Page p = FetchOne(hauler, server.url(QStringLiteral("/x")));
        QCOMPARE(p.data, expected);
        QCOMPARE(p.status, status);
    }

    void redirectsAreFollowedUnderTheRequestedURL()
    {
        LoopbackHttpServer server;
        server.setRedirect("/old", server.url(QStringLiteral("/mid")).toLatin1(), 301);
        server.setRedirect("/mid", "/new", 302);
        server.setPage("/new", "<p>moved here</p>");
        for (int i = 0; i <= Hauler::MaxRedirects; ++i)
            server.setRedirect("/loop" + QByteArray::number(i), "/loop" + QByteArray::number(i + 1));
        server.setPage("/loop" + QByteArray::number(Hauler::MaxRedirects + 1), "<p>too far</p>");
        Hauler hauler;
        const Page p = FetchOne(hauler, server.url(QStringLiteral("/old")));
        QCOMPARE(p.url, server.url(QStringLiteral("/old")));
        QCOMPARE(p.data, QByteArray("<p>moved here</p>"));
        // 20 redirects are followed, the 21st is not.
        QCOMPARE(FetchOne(hauler, server.url(QStringLiteral("/loop1"))).data, QByteArray("<p>too far</p>"));
        QCOMPARE(FetchOne(hauler, server.url(QStringLiteral("/loop0"))).data, QByteArray());
    }

    void deadlineEndsSilentAndDrippingServers_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("never answers") << true;
        QTest::newRow("drips a byte every 50 ms") << false;
    }
    void deadlineEndsSilentAndDrippingServers()
    {
        QFETCH(bool, silent);
        LoopbackHttpServer server;
        server.setHandler("/slow", [=](const LoopbackHttpServer::Request &) {
            LoopbackHttpServer::Response r;
            r.silent = silent;
            r.dripMs = 50;
            r.body = QByteArray(200, 'x'); // 10 s at that pace
            return r;
        });
        Hauler hauler;
        QElapsedTimer clock;
        clock.start();
        const Page p = FetchOne(hauler, server.url(QStringLiteral("/slow")), 400);
        QCOMPARE(p.data, QByteArray());
        QVERIFY(clock.elapsed() >= 390);
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(p.index, 3);
        QCOMPARE(p.url, server.url(QStringLiteral("/slow")));
    }

    void bodiesAreCutAtTheCapAfterDecoding_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("members");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("plain") << QByteArray() << 300000 << 0 << QByteArray(Hauler::MaxPageBytesKey);
        QTest::newRow("gzip bomb") << QByteArray("gzip") << 20 * 1024 * 1024 << 1
                                   << QByteArray(Hauler::MaxPageBytesKey);
        QTest::newRow("gzip in members")
            << QByteArray("gzip") << 300000 << 10 << QByteArray(Hauler::MaxPageBytesKey);
        QTest::newRow("gzip in members, cut by the budget")
            << QByteArray("gzip") << 300000 << 10 << QByteArray(Hauler::MaxBytesInFlightKey);
    }
    void bodiesAreCutAtTheCapAfterDecoding()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(int, size);
        QFETCH(int, members);
        QFETCH(QByteArray, key);
        SetCap(100000, key.constData());
        const QByteArray big = Letters(size, 30000);
        const QByteArray sent = encoding.isEmpty() ? big : Members(big, members);
        LoopbackHttpServer server;
        server.setHandler("/big", [=](const LoopbackHttpServer::Request &) {
            LoopbackHttpServer::Response r;
            r.body = sent;
            if (!encoding.isEmpty())
                r.headers.append({"Content-Encoding", encoding});
            return r;
        });
        Hauler hauler;
        QCOMPARE(key == Hauler::MaxPageBytesKey ? hauler.MaxPageBytes() : hauler.MaxBytesInFlight(), 100000);
        const Page p = FetchOne(hauler, server.url(QStringLiteral("/big")));
        QCOMPARE(p.data.size(), 100000);
        QVERIFY(p.data == big.left(100000));
        QCOMPARE(hauler.BytesHeld(), 0);
    }

    void codedBodiesAreDecodedASliceAtATime_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<int>("members");
        QTest::newRow("gzip") << QByteArray("gzip") << 1;
        QTest::newRow("deflate") << QByteArray("deflate") << 0;
        QTest::newRow("gzip in members") << QByteArray("gzip") << 10;
    }
    void codedBodiesAreDecodedASliceAtATime()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(int, members);
        SetCap(6 * 1024 * 1024);
        QByteArray big = Letters(40 * 1024 * 1024, 4 * 1024 * 1024);
        big.replace(0, 6, "<html>");
        const QByteArray sent = members > 0 ? Members(big, members) : LoopbackHttpServer::Deflate(big);
        LoopbackHttpServer server;
        server.setHandler("/bomb", [=](const LoopbackHttpServer::Request &) {
            LoopbackHttpServer::Response r;
            r.body = sent;
            r.headers.append({"Content-Encoding", encoding});
            return r;
        });
        Hauler hauler;
        Pages pages(hauler);
        // The most the held bytes grow between two turns of the event loop.
        qint64 last = 0;
        qint64 largestStep = 0;
        QTimer turn;
        turn.setInterval(0);
        connect(&turn, &QTimer::timeout, this, [&] {
            largestStep = qMax(largestStep, hauler.BytesHeld() - last);
            last = hauler.BytesHeld();
        });
        turn.start();
        qint32 timeout = 10000;
        hauler.Download(server.url(QStringLiteral("/bomb")), timeout, 5);
        QTRY_COMPARE_WITH_TIMEOUT(pages.got.size(), 1, 10000);
        QCOMPARE(pages.got[0].data.size(), 6 * 1024 * 1024);
        QVERIFY(pages.got[0].data == big.left(6 * 1024 * 1024));
        QVERIFY2(largestStep <= 2 * 1024 * 1024, QByteArray::number(largestStep));
    }

    void codedBodiesArrivingByteByByte_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::newRow("gzip") << QByteArray("gzip");
        QTest::newRow("deflate") << QByteArray("deflate");
    }
    void codedBodiesArrivingByteByByte()
    {
        QFETCH(QByteArray, encoding);
        const QByteArray expected = "<p>one byte at a time</p>";
        LoopbackHttpServer server;
        server.setHandler("/drip", [=](const LoopbackHttpServer::Request &) {
            LoopbackHttpServer::Response r;
            r.body = encoding == "gzip" ? LoopbackHttpServer::Gzip(expected)
                                        : LoopbackHttpServer::Deflate(expected);
            r.headers.append({QByteArray("Content-Encoding"), encoding});
            r.dripMs = 2;
            return r;
        });
        Hauler hauler;
        const Page p = FetchOne(hauler, server.url(QStringLiteral("/drip")));
        QCOMPARE(p.data, expected);
    }

    void codedBodiesGoOnAfterTheirFirstMember_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("dripMs");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray first = "<p>first member</p>";
        const QByteArray second = "<p>second member</p>";
        const QByteArray gzip = LoopbackHttpServer::Gzip(first);
        const QByteArray members = gzip + LoopbackHttpServer::Gzip(second);
        const QByteArray other(3 * 1024 * 1024, 'x');
        QTest::newRow("gzip, 600 KB after")
            << QByteArray("gzip") << gzip + other.left(600 * 1024) << 0 << first;
        QTest::newRow("gzip, 3 MB after") << QByteArray("gzip") << gzip + other << 0 << first;
        QTest::newRow("gzip, zero padding")
            << QByteArray("gzip") << gzip + QByteArray(1024 * 1024, '\0') << 0 << first;
        QTest::newRow("two gzip members") << QByteArray("gzip") << members << 0 << first + second;
        QTest::newRow("two gzip members, 3 MB after")
            << QByteArray("gzip") << members + other << 0 << first + second;
        QTest::newRow("deflate, 3 MB after")
            << QByteArray("deflate") << LoopbackHttpServer::Deflate(first) + other << 0 << first;
        // Split at every byte, and followed by bytes that would take far
        // longer than the time-out to come.
        QTest::newRow("two gzip members a byte at a time, then more")
            << QByteArray("gzip") << members + other.left(20000) << 1 << first + second;
    }
    void codedBodiesGoOnAfterTheirFirstMember()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, body);
        QFETCH(int, dripMs);
        QFETCH(QByteArray, expected);
        LoopbackHttpServer server;
        server.setHandler("/m", [=](const LoopbackHttpServer::Request &) {
            LoopbackHttpServer::Response r;
            r.body = body;
            r.dripMs = dripMs;
            r.headers.append({"Content-Encoding", encoding});
            return r;
        });
        Hauler hauler;
        QElapsedTimer clock;
        clock.start();
        const Page p = FetchOne(hauler, server.url(QStringLiteral("/m")), 8000);
        QCOMPARE(p.data, expected);
        QCOMPARE(p.status, 200);
        // Long before the time-out: what follows the coded data is not waited
        // for. (A dripped body shows it by its data: the time-out would have
        // come first and left it empty.)
        if (dripMs == 0)
            QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(hauler.BytesHeld(), 0);
    }

    // The server promises 100 bytes more than it sends, then goes silent or
    // closes the connection.
    void codedDataThatHasEndedIsAPage_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QByteArray>("expected");
        // Reported before the time-out, or at it.
        QTest::addColumn<bool>("atOnce");
        const QByteArray text = "<p>the text</p>";
        const QByteArray gzip = LoopbackHttpServer::Gzip(text);
        const QByteArray broken("\x1f\x8b\x08\0\0\0\0\0\0\xff\xff\xff", 12);
        QTest::newRow("deflate data ended")
            << QByteArray("deflate") << LoopbackHttpServer::Deflate(text) << false << text << true;
        QTest::newRow("a gzip member ended") << QByteArray("gzip") << gzip << false << text << false;
        QTest::newRow("two gzip members ended")
            << QByteArray("gzip") << gzip + LoopbackHttpServer::Gzip(text) << false << text + text << false;
        QTest::newRow("a gzip member and a lone 1f")
            << QByteArray("gzip") << gzip + "\x1f" << false << text << false;
        QTest::newRow("a gzip member and a broken one")
            << QByteArray("gzip") << gzip + broken << false << text << true;
        QTest::newRow("cut inside a member")
            << QByteArray("gzip") << gzip.left(gzip.size() - 4) << false << QByteArray() << false;
        QTest::newRow("a gzip member ended, then closed")
            << QByteArray("gzip") << gzip << true << text << true;
        QTest::newRow("a gzip member and a lone 1f, then closed")
            << QByteArray("gzip") << gzip + "\x1f" << true << text << true;
        QTest::newRow("cut inside a member, then closed")
            << QByteArray("gzip") << gzip.left(gzip.size() - 4) << true << QByteArray() << true;
    }
    void codedDataThatHasEndedIsAPage()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, body);
        QFETCH(bool, closes);
        QFETCH(QByteArray, expected);
        QFETCH(bool, atOnce);
        LoopbackHttpServer server;
        server.setHandler("/short", [=](const LoopbackHttpServer::Request &) {
            LoopbackHttpServer::Response r;
            r.body = body;
            r.promisedExtra = 100;
            r.closeShort = closes;
            r.headers.append({"Content-Encoding", encoding});
            return r;
        });
        Hauler hauler;
        constexpr qint32 timeoutMs = 1500;
        QElapsedTimer clock;
        clock.start();
        const Page p = FetchOne(hauler, server.url(QStringLiteral("/short")), timeoutMs);
        QCOMPARE(p.data, expected);
        if (atOnce)
            QVERIFY2(clock.elapsed() < timeoutMs - 500, qPrintable(QString::number(clock.elapsed())));
        else
            QVERIFY2(clock.elapsed() >= timeoutMs - 200, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(hauler.BytesHeld(), 0);
    }

    void brokenCodedBodiesReportEmptyData()
    {
        LoopbackHttpServer server;
        server.setHandler("/broken", [](const LoopbackHttpServer::Request &) {
            LoopbackHttpServer::Response r;
            r.body = LoopbackHttpServer::Gzip("<p>hello</p>").left(12) + "garbage that is no deflate data";
            r.headers.append({QByteArray("Content-Encoding"), QByteArray("gzip")});
            return r;
        });
        Hauler hauler;
        const Page p = FetchOne(hauler, server.url(QStringLiteral("/broken")));
        QCOMPARE(p.data, QByteArray());
        QCOMPARE(hauler.BytesHeld(), 0);
    }

    void bodiesHeldAtOnceStayWithinTheBudget()
    {
        SetCap(100000, Hauler::MaxBytesInFlightKey);
        QCOMPARE(Hauler().MaxBytesInFlight(), 100000);
        // A server that sends 60,000 bytes of a longer page and then holds
        // the connection open, so its part stays held.
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::LocalHost));
        QTcpSocket *held = nullptr;
        connect(&holder, &QTcpServer::newConnection, this, [&] {
            held = holder.nextPendingConnection();
            connect(held, &QTcpSocket::readyRead, held, [&] {
                held->readAll();
                held->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 200000\r\n\r\n" +
                            QByteArray(60000, 'h'));
            });
        });
        LoopbackHttpServer server;
        server.setPage("/big", QByteArray(80000, 'b'));
        Hauler hauler;
        Pages pages(hauler);
        qint32 timeout = 10000;
        hauler.Download(QStringLiteral("http://127.0.0.1:%1/held").arg(holder.serverPort()), timeout, 2);
        QTRY_COMPARE(hauler.BytesHeld(), 60000);
        hauler.Download(server.url(QStringLiteral("/big")), timeout, 3);
        // The second page is cut where the budget ends, as at the page cap.
        QTRY_COMPARE(pages.got.size(), 1);
        QCOMPARE(pages.got[0].index, 3);
        QCOMPARE(pages.got[0].data, QByteArray(40000, 'b'));
        QCOMPARE(hauler.BytesHeld(), 60000);
        held->disconnectFromHost();
        QTRY_COMPARE(pages.got.size(), 2);
        QCOMPARE(hauler.BytesHeld(), 0);
        // With the held page gone, a whole page fits again.
        hauler.Download(server.url(QStringLiteral("/big")), timeout, 4);
        QTRY_COMPARE(pages.got.size(), 3);
        QCOMPARE(pages.got[2].data.size(), 80000);
    }

    void unfetchableAddressesReportEmptyData_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("empty") << QString();
        QTest::newRow("blank") << QStringLiteral("   ");
        QTest::newRow("no address") << QStringLiteral("not a url");
        QTest::newRow("other scheme") << QStringLiteral("ftp://127.0.0.1/x");
        QTest::newRow("mail") << QStringLiteral("mailto:me@127.0.0.1");
        QTest::newRow("closed port") << QStringLiteral("http://127.0.0.1:9/");
    }
    void unfetchableAddressesReportEmptyData()
    {
        QFETCH(QString, url);
        Hauler hauler;
        const Page p = FetchOne(hauler, url);
        QCOMPARE(p.url, url);
        QCOMPARE(p.data, QByteArray());
        QCOMPARE(p.status, 0);
    }

    void httpProxyCarriesTheRequestAndItsLogin()
    {
        LoopbackHttpServer proxy;
        // The target is never reached: it is a closed loopback port.
        const QByteArray target = "http://127.0.0.2:9/page.htm";
        proxy.setHandler(target, [](const LoopbackHttpServer::Request &request) {
            LoopbackHttpServer::Response r;
            if (!request.headers.contains("proxy-authorization")) {
                r.status = 407;
                r.headers.append(
                    qMakePair(QByteArray("Proxy-Authenticate"), QByteArray("Basic realm=\"test\"")));
                return r;
            }
            r.body = "via proxy " + request.headers.value("proxy-authorization");
            return r;
        });
        Hauler hauler;
        Hauler::Proxy settings;
        settings.type = Hauler::Proxy::Http;
        settings.host = QStringLiteral(" 127.0.0.1 ");
        settings.port = proxy.port();
        settings.user = QStringLiteral("ann");
        settings.password = QStringLiteral("s3cret");
        hauler.SetProxy(settings);
        const Page p = FetchOne(hauler, QString::fromLatin1(target));
        QCOMPARE(p.data, "via proxy Basic " + QByteArray("ann:s3cret").toBase64());
    }

    void socks4IsNeverSent()
    {
        LoopbackHttpServer server;
        server.setPage("/x", "page");
        Hauler hauler;
        Hauler::Proxy settings;
        settings.type = Hauler::Proxy::Socks4;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = server.port();
        hauler.SetProxy(settings);
        QCOMPARE(FetchOne(hauler, server.url(QStringLiteral("/x"))).data, QByteArray());
        QCOMPARE(server.requests.size(), 0);
    }

    void proxySettingsAsQtSeesThem_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("remoteDns");
        QTest::addColumn<int>("qtType");
        QTest::addColumn<int>("qtPort");
        QTest::addColumn<bool>("lookupByProxy");
        QTest::newRow("none") << int(Hauler::Proxy::None) << "h" << 1 << false << int(QNetworkProxy::NoProxy)
                              << 0 << false;
        QTest::newRow("http, usual port")
            << int(Hauler::Proxy::Http) << "h" << 0 << false << int(QNetworkProxy::HttpProxy) << 8080 << true;
        QTest::newRow("http without host")
            << int(Hauler::Proxy::Http) << "  " << 3128 << false << int(QNetworkProxy::NoProxy) << 0 << false;
        QTest::newRow("socks5, local names") << int(Hauler::Proxy::Socks5) << "h" << 9050 << false
                                             << int(QNetworkProxy::Socks5Proxy) << 9050 << false;
        QTest::newRow("socks5, remote names") << int(Hauler::Proxy::Socks5) << "h" << 0 << true
                                              << int(QNetworkProxy::Socks5Proxy) << 1080 << true;
        QTest::newRow("socks4") << int(Hauler::Proxy::Socks4) << "h" << 1080 << true
                                << int(QNetworkProxy::NoProxy) << 0 << false;
    }
    void proxySettingsAsQtSeesThem()
    {
        QFETCH(int, type);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(bool, remoteDns);
        QFETCH(int, qtType);
        QFETCH(int, qtPort);
        QFETCH(bool, lookupByProxy);
        Hauler::Proxy settings;
        settings.type = Hauler::Proxy::Type(type);
        settings.host = host;
        settings.port = quint16(port);
        settings.remoteDns = remoteDns;
        const QNetworkProxy p = Hauler::MakeProxy(settings);
        QCOMPARE(int(p.type()), qtType);
        if (qtType != QNetworkProxy::NoProxy) {
            QCOMPARE(int(p.port()), qtPort);
            QCOMPARE(p.capabilities().testFlag(QNetworkProxy::HostNameLookupCapability), lookupByProxy);
        }
    }

    void pagesGoThroughTheDiskCache_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("body");
        const QByteArray page = "<p>cached</p>";
        QTest::newRow("plain") << QByteArray() << page;
        QTest::newRow("gzip, stored coded") << QByteArray("gzip") << LoopbackHttpServer::Gzip(page);
        QTest::newRow("gzip in two members, stored coded")
            << QByteArray("gzip")
            << LoopbackHttpServer::Gzip(page.left(6)) + LoopbackHttpServer::Gzip(page.mid(6));
        // A reply that is all in by the time its coded data ends is kept.
        QTest::newRow("gzip, then other bytes")
            << QByteArray("gzip") << LoopbackHttpServer::Gzip(page) + "\r\n";
    }
    void pagesGoThroughTheDiskCache()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, body);
        LoopbackHttpServer server;
        server.setHandler("/c", [=](const LoopbackHttpServer::Request &) {
            LoopbackHttpServer::Response r;
            r.body = body;
            r.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=3600")));
            if (!encoding.isEmpty())
                r.headers.append(qMakePair(QByteArray("Content-Encoding"), encoding));
            return r;
        });
        Hauler hauler;
        QCOMPARE(FetchOne(hauler, server.url(QStringLiteral("/c"))).data, QByteArray("<p>cached</p>"));
        QCOMPARE(FetchOne(hauler, server.url(QStringLiteral("/c"))).data, QByteArray("<p>cached</p>"));
        QCOMPARE(server.hits("/c"), 1);
        QVERIFY(PageCache::Folder().startsWith(ini::GetAppPath()));
        QDir cache(PageCache::Folder());
        QVERIFY(!cache.entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty() ||
                !cache.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_Hauler)
#include "tst_Hauler.moc"
