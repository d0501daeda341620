#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include "platform/WebBrowser.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

using namespace TestSupport;

class tst_WebBrowser : public QObject
{
    Q_OBJECT
private:
    static QByteArray Page(const QByteArray &title, const QByteArray &body = {})
    {
        return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
    }

private Q_SLOTS:
    void navigationEventsAndHistory()
    {
        LoopbackHttpServer server;
        server.setPage("/a", Page("A"));
        server.setPage("/b", Page("B"));
        WebBrowser browser;
        browser.resize(300, 200);
        browser.show();
        QSignalSpy begun(&browser, &WebBrowser::DownloadBegin);
        QSignalSpy complete(&browser, &WebBrowser::DownloadComplete);
        QSignalSpy commands(&browser, &WebBrowser::CommandStateChange);

        browser.Navigate(server.url(QStringLiteral("/a")));
        QVERIFY(complete.wait(20000));
        QCOMPARE(begun.count(), 1);
        QCOMPARE(browser.LocationURL(), server.url(QStringLiteral("/a")));
        QVERIFY(!browser.Busy());
        browser.GoBack(); // nothing to go back to
        QCOMPARE(browser.LocationURL(), server.url(QStringLiteral("/a")));

        commands.clear();
        browser.Navigate(server.url(QStringLiteral("/b")));
        QVERIFY(complete.wait(20000));
        QCOMPARE(commands.count(), 1);
        QCOMPARE(commands.at(0).at(0).toInt(), int(WebBrowser::CSC_NAVIGATEBACK));
        QCOMPARE(commands.at(0).at(1).toBool(), true);

        commands.clear();
        browser.GoBack();
        QTRY_COMPARE(browser.LocationURL(), server.url(QStringLiteral("/a")));
        QTRY_VERIFY(!commands.isEmpty());
        QTRY_VERIFY(std::any_of(commands.cbegin(), commands.cend(), [](const QList<QVariant> &c) {
            return c.at(0).toInt() == WebBrowser::CSC_NAVIGATEFORWARD && c.at(1).toBool();
        }));
        browser.GoForward();
        QTRY_COMPARE(browser.LocationURL(), server.url(QStringLiteral("/b")));
    }

    void redirectIsFollowed()
    {
        LoopbackHttpServer server;
        server.setRedirect("/old", "/new");
        server.setPage("/new", Page("New"));
        WebBrowser browser;
        QSignalSpy complete(&browser, &WebBrowser::DownloadComplete);
        browser.Navigate(server.url(QStringLiteral("/old")));
        QVERIFY(complete.wait(20000));
        QCOMPARE(browser.LocationURL(), server.url(QStringLiteral("/new")));
    }

    void popUpsGoWhereTheOwnerSays()
    {
        LoopbackHttpServer server;
        server.setPage("/opener", Page("Opener", "<script>window.open('/popped', '_blank');</script>"));
        server.setPage("/popped", Page("Popped"));
        const int windowsBefore = QApplication::topLevelWidgets().size();
        WebBrowser browser;
        WebBrowser hidden;
        connect(&browser, &WebBrowser::NewWindow2, &hidden,
                [&](WebBrowser *&target, bool &) { target = &hidden; });
        browser.show();
        browser.Navigate(server.url(QStringLiteral("/opener")));
        QTRY_COMPARE_WITH_TIMEOUT(hidden.LocationURL(), server.url(QStringLiteral("/popped")), 20000);
        QTRY_COMPARE(hidden.view()->title(), QStringLiteral("Popped"));
        QVERIFY(!hidden.isVisible());
        QCOMPARE(browser.LocationURL(), server.url(QStringLiteral("/opener")));
        QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore + 2);

        // Without a pane to take it, the pop-up is not opened at all.
        WebBrowser alone;
        QSignalSpy complete(&alone, &WebBrowser::DownloadComplete);
        alone.Navigate(server.url(QStringLiteral("/opener")));
        QVERIFY(complete.wait(20000));
        QTest::qWait(0);
        QCOMPARE(server.hits("/popped"), 1);
    }

    void hiddenPaneRaisesNoScriptDialogs()
    {
        LoopbackHttpServer server;
        server.setPage("/noisy", Page("Loading", "<script>alert('hello'); var ok = confirm('sure?');"
                                                 "undefinedFunction(); </script>"
                                                 "<script>document.title = 'done ' + ok;</script>"));
        WebBrowser hidden;
        hidden.Navigate(server.url(QStringLiteral("/noisy")));
        QTRY_COMPARE_WITH_TIMEOUT(hidden.view()->title(), QStringLiteral("done false"), 20000);
    }

    void localPagesCannotReadFilesOrSites()
    {
        LoopbackHttpServer server;
        server.setPage("/data", "remote");
        QTemporaryDir dir;
        QFile secret(dir.filePath(QStringLiteral("secret.txt")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("local secret");
        secret.close();
        QFile page(dir.filePath(QStringLiteral("copy.htm")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><head><title>copy</title></head><body><script>"
                   "function get(u) { try { var x = new XMLHttpRequest(); x.open('GET', u, false); x.send();"
                   " return x.responseText ? 'read' : 'blocked'; } catch (e) { return 'blocked'; } }"
                   "document.title = get('secret.txt') + ' ' + get('" +
                   server.url(QStringLiteral("/data")).toLatin1() + "');</script></body></html>");
        page.close();
        WebBrowser browser;
        browser.Navigate(page.fileName());
        QTRY_COMPARE_WITH_TIMEOUT(browser.view()->title(), QStringLiteral("blocked blocked"), 20000);
        QCOMPARE(server.hits("/data"), 0);
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("address");
        const QString file = QFINDTESTDATA("tst_WebBrowser.cpp");
        QTest::newRow("web address") << QStringLiteral("http://127.0.0.1:9/a?b=1")
                                     << QStringLiteral("http://127.0.0.1:9/a?b=1");
        QTest::newRow("no scheme") << QStringLiteral("127.0.0.1") << QStringLiteral("http://127.0.0.1");
        QTest::newRow("local file") << file << QUrl::fromLocalFile(file).toString();
        QTest::newRow("local file and anchor")
            << file + QStringLiteral("#part")
            << QUrl::fromLocalFile(file).toString() + QStringLiteral("#part");
        QTest::newRow("file name with a space")
            << QStringLiteral("/tmp/a b.htm") << QStringLiteral("file:///tmp/a b.htm");
    }
    void addresses()
    {
        QFETCH(QString, given);
        QFETCH(QString, address);
        QCOMPARE(WebBrowser::AddressOf(given).toString(), address);
    }
};

QTEST_MAIN(tst_WebBrowser)
#include "tst_WebBrowser.moc"
