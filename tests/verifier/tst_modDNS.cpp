#include "support/DnsTestSupport.h"

#include "runtime/VbTimer.h"
#include "runtime/ini.h"
#include "verifier/frmDNS.h"
#include "verifier/modDNS.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <ctime>

using namespace DnsTest;

namespace
{

QByteArray Query(const QByteArray &domain)
{
    return modDNS::DNSQueryPacket(QString::fromLatin1(domain));
}

// "example.com" with MX answers of preferences 10, 5 and 5, owners as
// pointers to the question.
QByteArray ThreeExchangers(int anCount = 3)
{
    return ReplyTo(Query("example.com"), anCount,
                   Answer(Pointer(12), 15, MxRData(10, Name("mx1.example.com"))) +
                       Answer(Pointer(12), 15, MxRData(5, Name("mx2.example.com"))) +
                       Answer(Pointer(12), 15, MxRData(5, Name("mx3.example.com"))));
}

// A reply whose first answer is good and whose second carries the bytes
// given as its RDATA (after the preference), with rdLength when >= 0.
QByteArray SecondAnswerBroken(const QByteArray &exchanger, int rdLength = -1)
{
    QByteArray second = Pointer(12) + Word(15) + Word(1) + QByteArray(4, '\0');
    second += Word(rdLength >= 0 ? rdLength : int(exchanger.size()) + 2) + Word(1) + exchanger;
    return ReplyTo(Query("example.com"), 2,
                   Answer(Pointer(12), 15, MxRData(10, Name("mx1.example.com"))) + second);
}

quint16 AnCountOf(const QByteArray &reply)
{
    return reply.size() >= 8 ? quint16((uchar(reply.at(6)) << 8) | uchar(reply.at(7))) : 0;
}

} // namespace

class tst_modDNS : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(ini::GetAppPath()); }
    void init() { QFile::remove(ini::GetAppPath() + QStringLiteral("vantrel.ini")); }

    void queryDatagram()
    {
        const QByteArray expected("\x11\xDF\x01\x00\x00\x01\x00\x00\x00\x00\x00\x00"
                                  "\x07"
                                  "example"
                                  "\x03"
                                  "com"
                                  "\x00\x00\x0F\x00\x01",
                                  29);
        QCOMPARE(Query("example.com"), expected);
        QCOMPARE(modDNS::MakeQName(QStringLiteral("example.com")), QStringLiteral("\x07"
                                                                                  "example"
                                                                                  "\x03"
                                                                                  "com"));
        // Empty labels where the dots say so.
        QCOMPARE(modDNS::MakeQName(QStringLiteral(".a..b.")), QString::fromLatin1("\x00\x01"
                                                                                  "a"
                                                                                  "\x00\x01"
                                                                                  "b\x00",
                                                                                  7));
    }

    void domainsThatDoNotFit()
    {
        const QString label255(255, QLatin1Char('a'));
        QCOMPARE(modDNS::DNSQueryPacket(label255 + QStringLiteral(".com")).size(), 12 + 256 + 4 + 1 + 4);
        QVERIFY(modDNS::DNSQueryPacket(label255 + QStringLiteral("a.com")).isEmpty());
        // 15 labels of 255 make a datagram of 3857 bytes, 16 one over 4001.
        QStringList labels(15, label255);
        QCOMPARE(modDNS::DNSQueryPacket(labels.join(QLatin1Char('.'))).size(), 12 + 15 * 256 + 1 + 4);
        labels.append(label255);
        QVERIFY(modDNS::DNSQueryPacket(labels.join(QLatin1Char('.'))).isEmpty());
        frmDNS resolver;
        QCOMPARE(resolver.MX_Query(QStringLiteral("127.0.0.1"), labels.join(QLatin1Char('.'))), QString());
    }

    void replyWalk_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("best");
        QTest::addColumn<QStringList>("listed");
        const QStringList three{QStringLiteral("mx1.example.com"), QStringLiteral("mx2.example.com"),
                                QStringLiteral("mx3.example.com")};
        QTest::newRow("preferences 10, 5, 5")
            << ThreeExchangers() << QStringLiteral("mx2.example.com") << three;
        QTest::newRow("ANCOUNT larger than the answers")
            << ThreeExchangers(9) << QStringLiteral("mx2.example.com") << three;
        QTest::newRow("ANCOUNT 2 of 3")
            << ThreeExchangers(2) << QStringLiteral("mx2.example.com") << three.mid(0, 2);
        QTest::newRow("no answers") << ReplyTo(Query("example.com"), 0, {}) << QString() << QStringList();
        QTest::newRow("alias record first")
            << ReplyTo(Query("www.example.com"), 2,
                       Answer(Pointer(12), 5, Name("example.com")) +
                           Answer(Name("example.com"), 15, MxRData(10, Name("mx1.example.com"))))
            << QString() << QStringList();
        QTest::newRow("preference is signed")
            << ReplyTo(Query("example.com"), 2,
                       Answer(Pointer(12), 15, MxRData(10, Name("mx1.example.com"))) +
                           Answer(Pointer(12), 15, MxRData(0xFFFF, Name("minus.example.com"))))
            << QStringLiteral("minus.example.com")
            << QStringList{QStringLiteral("mx1.example.com"), QStringLiteral("minus.example.com")};

        // Names far into the reply: pointers to offsets of 256 and above,
        // owners written out in labels.
        const QByteArray longName = Name(QByteArray(60, 'x') + "." + QByteArray(60, 'y') + "." +
                                         QByteArray(60, 'z') + ".far.example.com");
        QByteArray reply = ReplyTo(Query("example.com"), 0, {});
        reply += Answer(Name("example.com"), 15, MxRData(20, longName));
        const QByteArray deep = Name("mx.deep.example.com");
        const int deepAt = int(reply.size()) + 13 + 10 + 2;
        QVERIFY(deepAt + 3 >= 256);
        reply += Answer(Name("example.com"), 15, MxRData(10, deep));
        reply += Answer(Pointer(12), 15, MxRData(30, Name("backup").chopped(1) + Pointer(deepAt + 3)));
        reply.replace(6, 2, Word(3));
        const QString longText = QString(60, QLatin1Char('x')) + QLatin1Char('.') +
                                 QString(60, QLatin1Char('y')) + QLatin1Char('.') +
                                 QString(60, QLatin1Char('z')) + QStringLiteral(".far.example.com");
        QTest::newRow("pointers past offset 255, owners in labels")
            << reply << QStringLiteral("mx.deep.example.com")
            << QStringList{longText, QStringLiteral("mx.deep.example.com"),
                           QStringLiteral("backup.deep.example.com")};
    }
    void replyWalk()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, best);
        QFETCH(QStringList, listed);
        QStringList lstDNS;
        QCOMPARE(modDNS::GetMXName(reply, 12, AnCountOf(reply), lstDNS), best);
        QCOMPARE(lstDNS, listed);
    }

    // Whatever the bytes, the walk stays inside the datagram and ends; the
    // best of the answers read whole before a fault stands.
    void hostileReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("best");
        QTest::addColumn<QStringList>("listed");
        const QStringList first{QStringLiteral("mx1.example.com")};
        const QString mx1 = QStringLiteral("mx1.example.com");
        QTest::newRow("empty") << QByteArray() << QString() << QStringList();
        QTest::newRow("one byte") << QByteArray("\x11") << QString() << QStringList();
        QTest::newRow("header only") << ThreeExchangers().left(12) << QString() << QStringList();

        QByteArray self = ThreeExchangers();
        self.replace(12, 2, Pointer(12));
        QTest::newRow("pointer to itself") << self << QString() << QStringList();
        QByteArray toEachOther = ReplyTo(Query("example.com"), 1, {});
        const int at = int(toEachOther.size());
        toEachOther += Pointer(at + 2) + Pointer(at) + Word(15) + Word(1) + QByteArray(4, '\0') + Word(3) +
                       Word(1) + QByteArray(1, '\0');
        QTest::newRow("two pointers to each other") << toEachOther << QString() << QStringList();
        QTest::newRow("pointer into the header loops back") << SecondAnswerBroken(Pointer(2)) << mx1 << first;
        QTest::newRow("pointer past the end") << SecondAnswerBroken(Pointer(0x3FFF)) << mx1 << first;
        QTest::newRow("pointer cut after one byte")
            << SecondAnswerBroken(QByteArray("\xC0", 1)) << mx1 << first;
        QTest::newRow("label length 64")
            << SecondAnswerBroken(QByteArray("\x40", 1) + QByteArray(64, 'a') + '\0') << mx1 << first;
        QTest::newRow("label length 0x80") << SecondAnswerBroken(QByteArray("\x80\x01"
                                                                            "a",
                                                                            3) +
                                                                 '\0')
                                           << mx1 << first;
        QTest::newRow("label past the end") << SecondAnswerBroken(QByteArray("\x3F"
                                                                             "abc",
                                                                             4))
                                            << mx1 << first;
        QTest::newRow("RDLENGTH past the end")
            << SecondAnswerBroken(Name("mx2.example.com"), 200) << mx1 << first;
        QTest::newRow("RDLENGTH 0x8000")
            << SecondAnswerBroken(Name("mx2.example.com"), 0x8000) << mx1 << first;
        QTest::newRow("RDLENGTH 0xFFFF")
            << SecondAnswerBroken(Name("mx2.example.com"), 0xFFFF) << mx1 << first;
        QTest::newRow("RDLENGTH shorter than the name")
            << SecondAnswerBroken(Name("mx2.example.com"), 5) << mx1 << first;
        QTest::newRow("RDLENGTH 0") << SecondAnswerBroken(Name("mx2.example.com"), 0) << mx1 << first;
        const QByteArray label = QByteArray(60, 'n') + '.';
        QTest::newRow("name over 255 bytes")
            << SecondAnswerBroken(Name(label.repeated(5) + "com")) << mx1 << first;
        const QString longest = QString::fromLatin1(label.repeated(4) + QByteArray(9, 'k'));
        QTest::newRow("name of 255 bytes")
            << SecondAnswerBroken(Name(longest.toLatin1())) << longest << QStringList{mx1, longest};
        // Over 255 through a pointer to a long name earlier in the reply.
        QByteArray chained = ReplyTo(Query("example.com"), 2, {});
        const int longAt = int(chained.size()) + 2 + 10 + 2;
        chained += Answer(Pointer(12), 15, MxRData(10, Name(label.repeated(3) + "com")));
        chained += Answer(Pointer(12), 15, MxRData(5, Name(label.repeated(2)).chopped(1) + Pointer(longAt)));
        const QString earlier = QString::fromLatin1(label.repeated(3) + "com");
        QTest::newRow("name over 255 bytes through a pointer") << chained << earlier << QStringList{earlier};
    }
    void hostileReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, best);
        QFETCH(QStringList, listed);
        QStringList lstDNS;
        QCOMPARE(modDNS::GetMXName(reply, 12, AnCountOf(reply), lstDNS), best);
        QCOMPARE(lstDNS, listed);
    }

    void truncationAtEveryLength()
    {
        const QByteArray whole = ThreeExchangers();
        QStringList full;
        modDNS::GetMXName(whole, 12, 3, full);
        for (int n = 0; n < whole.size(); ++n) {
            QStringList lstDNS;
            const QString best = modDNS::GetMXName(whole.left(n), 12, AnCountOf(whole.left(n)), lstDNS);
            QVERIFY2(lstDNS.size() < 3 && lstDNS == full.mid(0, lstDNS.size()),
                     qPrintable(QString::number(n)));
            QCOMPARE(best, lstDNS.isEmpty() ? QString() : lstDNS.size() == 1 ? full.at(0) : full.at(1));
        }
    }

    void nameRules()
    {
        QByteArray reply = QByteArray(12, '\0') + Name("mail.example.com") +
                           QByteArray("\x03"
                                      "www",
                                      4) +
                           Pointer(17);
        qint32 pos = 12;
        QString name = QStringLiteral("x:");
        QVERIFY(modDNS::ParseName(reply, pos, name));
        QCOMPARE(name, QStringLiteral("x:mail.example.com"));
        QCOMPARE(pos, 30);
        name.clear();
        QVERIFY(modDNS::ParseName(reply, pos, name));
        QCOMPARE(name, QStringLiteral("www.example.com"));
        QCOMPARE(pos, 36);

        // A label, then a pointer to the root's zero byte: no trailing dot.
        reply = QByteArray(12, '\0') + QByteArray(1, '\0') +
                QByteArray("\x04"
                           "mail",
                           5) +
                Pointer(12);
        pos = 13;
        name.clear();
        QVERIFY(modDNS::ParseName(reply, pos, name));
        QCOMPARE(name, QStringLiteral("mail"));
        QCOMPARE(pos, 20);
    }

    void dnsServer_data()
    {
        QTest::addColumn<QByteArray>("conf");
        QTest::addColumn<QString>("server");
        QTest::newRow("first of two")
            << QByteArray("nameserver 10.1.2.3\nnameserver 10.9.9.9\n") << QStringLiteral("10.1.2.3");
        QTest::newRow("after comments and options")
            << QByteArray(
                   "# nameserver 1.1.1.1\n; x\nsearch lan\noptions ndots:2\nnameserver\t192.168.0.1  \r\n")
            << QStringLiteral("192.168.0.1");
        QTest::newRow("IPv6") << QByteArray("nameserver ::1\n") << QStringLiteral("::1");
        QTest::newRow("IPv6 with scope")
            << QByteArray("nameserver fe80::1%lo\n") << QStringLiteral("fe80::1%lo");
        QTest::newRow("invalid one skipped")
            << QByteArray("nameserver dns.example.com\nnameserver 127.0.0.53\n")
            << QStringLiteral("127.0.0.53");
        QTest::newRow("indented is no nameserver line") << QByteArray("  nameserver 10.0.0.1\n") << QString();
        QTest::newRow("none") << QByteArray("search example.com\n") << QString();
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void dnsServer()
    {
        QFETCH(QByteArray, conf);
        QFETCH(QString, server);
        const QString path = ini::GetAppPath() + QStringLiteral("test-resolv.conf");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(conf);
        file.close();
        TestSupport_SetResolver(path);
        QCOMPARE(modDNS::GetDNSServer(), server);
    }

    void noResolverConfiguration()
    {
        TestSupport_SetResolver(ini::GetAppPath() + QStringLiteral("missing.conf"));
        QCOMPARE(modDNS::GetDNSServer(), QString());
        modDNS::LoadDNSForm();
        QVERIFY(modDNS::DNSForm);
        QCOMPARE(modDNS::DNSForm->ServerShown, QString());
        // No server: nothing to send to, "" at once.
        QCOMPARE(modDNS::DNSForm->MX_Query(QString(), QStringLiteral("example.com")), QString());
    }

    void realServer()
    {
        Dnsmasq server({QStringLiteral("example.com,mx1.example.com,10"),
                        QStringLiteral("example.com,mx2.example.com,5"),
                        QStringLiteral("example.com,mx3.example.com,7"),
                        QStringLiteral("mail.test,in.mail.test,1")});
        QVERIFY2(server.started(), qPrintable(server.error()));
        UseServer(QStringLiteral("127.0.0.1"), server.port());
        modDNS::LoadDNSForm();
        QCOMPARE(modDNS::DNSForm->ServerShown, QStringLiteral("127.0.0.1"));
        QStringList listed;
        modDNS::DNSForm->ListExchanger = [&](const QString &name) { listed.append(name); };
        QCOMPARE(modDNS::DNSForm->MX_Query(QStringLiteral("127.0.0.1"), QStringLiteral("example.com")),
                 QStringLiteral("mx2.example.com"));
        QCOMPARE(listed.size(), 3);
        QCOMPARE(QSet<QString>(listed.cbegin(), listed.cend()),
                 (QSet<QString>{QStringLiteral("mx1.example.com"), QStringLiteral("mx2.example.com"),
                                QStringLiteral("mx3.example.com")}));
        listed.clear();
        QCOMPARE(modDNS::DNSForm->MX_Query(QStringLiteral("127.0.0.1"), QStringLiteral("no-mx.test")),
                 QString());
        QVERIFY(listed.isEmpty());
        QCOMPARE(modDNS::DNSForm->MX_Query(QStringLiteral("127.0.0.1"), QStringLiteral("MAIL.test")),
                 QStringLiteral("in.mail.test"));
    }

    // Only the server's reply to this query counts: datagrams with another
    // ID, from another port, or answering another question are passed over.
    void straysDuringTheWait()
    {
        ScriptedResponder responder([](const QByteArray &query) {
            QByteArray otherId =
                ReplyTo(query, 1, Answer(Pointer(12), 15, MxRData(1, Name("wrong-id.test"))));
            otherId[0] = 0x12;
            const QByteArray otherQuestion =
                ReplyTo(Query("other.test"), 1, Answer(Pointer(12), 15, MxRData(1, Name("late.test"))));
            return QList<QByteArray>{
                otherId, otherQuestion,
                ReplyTo(query, 1, Answer(Pointer(12), 15, MxRData(1, Name("right.test"))))};
        });
        UseServer(QStringLiteral("127.0.0.1"), responder.port());
        frmDNS resolver;
        QUdpSocket stray;
        stray.bind(QHostAddress::LocalHost, 0);
        QCOMPARE(resolver.MX_Query(QStringLiteral("127.0.0.1"), QStringLiteral("example.com")),
                 QStringLiteral("right.test"));

        // A datagram from another port of the server's address, before the
        // reply, is not taken.
        responder.setScript([&](const QByteArray &query) {
            stray.writeDatagram(ReplyTo(query, 1, Answer(Pointer(12), 15, MxRData(1, Name("stray.test")))),
                                responder.clientAddress(), responder.clientPort());
            return QList<QByteArray>{
                ReplyTo(query, 1, Answer(Pointer(12), 15, MxRData(1, Name("right.test"))))};
        });
        QCOMPARE(resolver.MX_Query(QStringLiteral("127.0.0.1"), QStringLiteral("example.com")),
                 QStringLiteral("right.test"));
        QCOMPARE(responder.queries(), 2);
    }

    // A reply to the query whose question cannot be read ends the wait at
    // once with an empty answer; it is not taken for a late reply.
    void unreadableQuestionEndsTheWait_data()
    {
        QTest::addColumn<QByteArray>("question");
        QTest::newRow("pointer to itself") << Pointer(12);
        const QByteArray label = QByteArray(60, 'n') + '.';
        QTest::newRow("over 255 bytes") << Name(label.repeated(5) + "com");
    }
    void unreadableQuestionEndsTheWait()
    {
        QFETCH(QByteArray, question);
        ScriptedResponder responder([&](const QByteArray &query) {
            QByteArray reply = query.left(12) + question + QByteArray("\x00\x0F\x00\x01", 4) +
                               Answer(Pointer(12), 15, MxRData(1, Name("mx.test")));
            reply[2] = char(0x81);
            reply[7] = 1;
            return QList<QByteArray>{reply};
        });
        UseServer(QStringLiteral("127.0.0.1"), responder.port());
        frmDNS resolver;
        QStringList listed;
        resolver.ListExchanger = [&](const QString &name) { listed.append(name); };
        QCOMPARE(resolver.MX_Query(QStringLiteral("127.0.0.1"), QStringLiteral("example.com")), QString());
        QVERIFY(resolver.DataReceived);
        QVERIFY(resolver.TickCount < 10);
        QVERIFY(listed.isEmpty());
        QCOMPARE(responder.queries(), 1);
    }

    void refusedPortEndsAtOnce()
    {
        UseServer(QStringLiteral("127.0.0.1"), FreePort());
        frmDNS resolver;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(resolver.MX_Query(QStringLiteral("127.0.0.1"), QStringLiteral("example.com")), QString());
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }

    void notEnteredTwice()
    {
        std::unique_ptr<frmDNS> resolver;
        QString inner = QStringLiteral("not called");
        ScriptedResponder responder([&](const QByteArray &query) {
            inner = resolver->MX_Query(QStringLiteral("127.0.0.1"), QStringLiteral("example.com"));
            return QList<QByteArray>{ReplyTo(query, 1, Answer(Pointer(12), 15, MxRData(1, Name("mx.test"))))};
        });
        UseServer(QStringLiteral("127.0.0.1"), responder.port());
        resolver = std::make_unique<frmDNS>();
        QCOMPARE(resolver->MX_Query(QStringLiteral("127.0.0.1"), QStringLiteral("example.com")),
                 QStringLiteral("mx.test"));
        QCOMPARE(inner, QString());
        QCOMPARE(responder.queries(), 1);
    }

    // No reply: about 10 s of waiting, with the message loop running and
    // the processor idle.
    void silentServerWaitsAboutTenSeconds()
    {
        ScriptedResponder responder([](const QByteArray &) { return QList<QByteArray>(); });
        UseServer(QStringLiteral("127.0.0.1"), responder.port());
        frmDNS resolver;
        int ticks = 0;
        QTimer other;
        QObject::connect(&other, &QTimer::timeout, [&] { ++ticks; });
        other.start(500);
        QElapsedTimer clock;
        clock.start();
        const std::clock_t cpu = std::clock();
        QCOMPARE(resolver.MX_Query(QStringLiteral("127.0.0.1"), QStringLiteral("example.com")), QString());
        const double cpuSeconds = double(std::clock() - cpu) / CLOCKS_PER_SEC;
        QVERIFY2(clock.elapsed() >= 9500 && clock.elapsed() < 13000,
                 qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(cpuSeconds < 1.0, qPrintable(QString::number(cpuSeconds)));
        QVERIFY(ticks >= 15);
        QVERIFY(!resolver.Timer2->Enabled());
    }

private:
    static void TestSupport_SetResolver(const QString &path)
    {
        ProfileFile::Write(ini::GetAppPath() + QStringLiteral("vantrel.ini"), QStringLiteral("Settings"),
                           QStringLiteral("ResolverConfigFile"), path);
    }
};

QTEST_GUILESS_MAIN(tst_modDNS)
#include "tst_modDNS.moc"
