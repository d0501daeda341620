#include "platform/ConnectionProbe.h"

#include <QTcpServer>
#include <QTest>

class tst_ConnectionProbe : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listeningHostConnects_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::newRow("http") << QStringLiteral("http");
        QTest::newRow("https") << QStringLiteral("https");
        QTest::newRow("capital scheme") << QStringLiteral("HTTP");
    }
    void listeningHostConnects()
    {
        QFETCH(QString, scheme);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        const QString url = scheme + QStringLiteral("://127.0.0.1:") + QString::number(server.serverPort()) +
                            QStringLiteral("/any/page.htm");
        QVERIFY(ConnectionProbe::InternetCheckConnection(url, 2000));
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
        QVERIFY(!ConnectionProbe::InternetCheckConnection(url, 2000));
    }
};

QTEST_GUILESS_MAIN(tst_ConnectionProbe)
#include "tst_ConnectionProbe.moc"
