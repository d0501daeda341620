#include "platform/ConnectionAttempt.h"
#include "platform/ConnectionProbe.h"

#include <QProcess>
#include <QSemaphore>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
QString urlOf(const QString &scheme, quint16 port)
{
    return scheme + QStringLiteral("://127.0.0.1:") + QString::number(port) + QStringLiteral("/any/page.htm");
}

// A loopback port whose queue of connections is full: a further connection
// attempt gets no answer and stays pending.
class FullBacklog
{
public:
    FullBacklog()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(m_fd, 0) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        port = ntohs(address.sin_port);
        m_filler.connectToHost(QHostAddress::LocalHost, port);
        m_filler.waitForConnected(2000);
    }
    ~FullBacklog()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Whether a connection attempt here really stays unanswered.
    bool Pending()
    {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        return m_filler.state() == QAbstractSocket::ConnectedState && !probe.waitForConnected(150);
    }
    quint16 port = 0;

private:
    int m_fd = -1;
    QTcpSocket m_filler;
};
} // namespace

class tst_ConnectionProbe : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listeningHostIsOnline_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("host");
        QTest::newRow("http") << QStringLiteral("http") << QStringLiteral("127.0.0.1");
        QTest::newRow("https") << QStringLiteral("https") << QStringLiteral("127.0.0.1");
        QTest::newRow("capital scheme") << QStringLiteral("HTTP") << QStringLiteral("127.0.0.1");
        QTest::newRow("name looked up") << QStringLiteral("http") << QStringLiteral("localhost");
    }
    void listeningHostIsOnline()
    {
        QFETCH(QString, scheme);
        QFETCH(QString, host);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        const QString url = scheme + QStringLiteral("://") + host + QLatin1Char(':') +
                            QString::number(server.serverPort()) + QStringLiteral("/any/page.htm");
        QObject context;
        QList<bool> answers;
        ConnectionProbe::Probe(url, &context, [&](bool online) { answers.append(online); });
        QVERIFY(answers.isEmpty()); // the answer comes from the event loop
        QTRY_COMPARE(answers, QList<bool>{true});
        QTRY_VERIFY(ConnectionProbe::InternetCheckConnection(url));
    }

    // A loopback connection answers at once, so even the first ask knows.
    void firstAskWaitsForAQuickAnswer()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QVERIFY(ConnectionProbe::InternetCheckConnection(urlOf(QStringLiteral("http"), server.serverPort())));
    }

    void unreachableOrUnusable_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("closed port") << QStringLiteral("http://127.0.0.1:9/");
        QTest::newRow("empty") << QString();
        QTest::newRow("no host") << QStringLiteral("http:///path");
        QTest::newRow("no address at all") << QStringLiteral("not an address");
        QTest::newRow("scheme without a port") << QStringLiteral("gopher://127.0.0.1/");
    }
    void unreachableOrUnusable()
    {
        QFETCH(QString, url);
        QObject context;
        QList<bool> answers;
        ConnectionProbe::Probe(url, &context, [&](bool online) { answers.append(online); });
        QTRY_COMPARE(answers, QList<bool>{false});
        QVERIFY(!ConnectionProbe::InternetCheckConnection(url));
    }

    // While the probe gets no answer, asking costs a few ms and says offline.
    void askWhileProbePendingReturnsAtOnce()
    {
        FullBacklog site;
        if (!site.Pending())
            QSKIP("this system answers connections beyond a full queue");
        const QString url = urlOf(QStringLiteral("http"), site.port);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!ConnectionProbe::InternetCheckConnection(url));
        QVERIFY(!ConnectionProbe::InternetCheckConnection(url));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }

    void pendingProbeEndsAtItsDeadline()
    {
        FullBacklog site;
        if (!site.Pending())
            QSKIP("this system answers connections beyond a full queue");
        QObject context;
        QList<bool> answers;
        ConnectionProbe::Probe(
            urlOf(QStringLiteral("http"), site.port), &context, [&](bool online) { answers.append(online); },
            200);
        QTRY_COMPARE(answers, QList<bool>{false});
    }

    // The monitor probes again while it is asked: its answer follows the site.
    void answerFollowsTheSite()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        const quint16 port = server.serverPort();
        const QString url = urlOf(QStringLiteral("http"), port);
        QVERIFY(ConnectionProbe::InternetCheckConnection(url));
        server.close();
        QTRY_VERIFY_WITH_TIMEOUT(!ConnectionProbe::InternetCheckConnection(url), 10000);
        QVERIFY(server.listen(QHostAddress::LocalHost, port));
        QTRY_VERIFY_WITH_TIMEOUT(ConnectionProbe::InternetCheckConnection(url), 10000);
    }

    // Quitting while a lookup never answers ends the program, and the late
    // answer reaches nothing of the application that went.
    void quitDuringALookupThatNeverAnswers()
    {
        QProcess helper;
        helper.start(QStringLiteral(VANTREL_QUIT_DURING_LOOKUP), QStringList());
        QVERIFY(helper.waitForFinished(60000));
        QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
        QVERIFY2(helper.exitCode() == 0, helper.readAllStandardError().constData());
    }

    // A lookup that has not answered leaves the attempt waiting; its answer
    // arrives through the event loop.
    void lookupAnswersThroughTheEventLoop()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        static QSemaphore answer; // the worker may outlive a failed test
        const auto previous = ConnectionAttempt::SetLookupHandler([&](const QString &host) {
            answer.acquire();
            return host == QLatin1String("slow.invalid") ? QList<QHostAddress>{QHostAddress::LocalHost}
                                                         : QList<QHostAddress>();
        });
        ConnectionAttempt attempt(
            QStringLiteral("http://slow.invalid:") + QString::number(server.serverPort()), 30000);
        ConnectionAttempt::SetLookupHandler(previous);
        QSignalSpy finished(&attempt, &ConnectionAttempt::Finished);
        QCoreApplication::processEvents();
        QVERIFY(!attempt.IsFinished());
        answer.release();
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(ConnectionAttempt::WaitForLookups(10000));
    }

    void noAnswerAfterTheContextWent()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        const QString url = urlOf(QStringLiteral("http"), server.serverPort());
        auto *gone = new QObject;
        QList<bool> goneAnswers;
        ConnectionProbe::Probe(url, gone, [&](bool online) { goneAnswers.append(online); });
        delete gone;
        QObject context;
        QList<bool> answers;
        ConnectionProbe::Probe(url, &context, [&](bool online) { answers.append(online); });
        QTRY_COMPARE(answers, QList<bool>{true});
        QCoreApplication::processEvents();
        QVERIFY(goneAnswers.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_ConnectionProbe)
#include "tst_ConnectionProbe.moc"
