#include "platform/ListProvider.h"
#include "runtime/RuntimeError.h"
#include "runtime/TextFiles.h"
#include "runtime/ini.h"

#include <QDir>
#include <QFile>
#include <QTest>

class tst_ListProvider : public QObject
{
    Q_OBJECT
private:
    static void WriteData(const QByteArray &text)
    {
        TextFiles::WriteAtomically(ListProvider::DataFile(), text);
    }

private Q_SLOTS:
    void init()
    {
        QDir().mkpath(ini::GetAppPath());
        QFile::remove(ListProvider::DataFile());
    }

    void missingDataFileGetsTheBuiltInLists()
    {
        ListProvider provider;
        QVERIFY(QFile::exists(ListProvider::DataFile()));
        const QString engines = provider.GetEngineList();
        QVERIFY(engines.endsWith(QLatin1Char('#')));
        const QStringList records = engines.split(QLatin1Char('#'), Qt::SkipEmptyParts);
        QVERIFY(records.size() >= 3);
        for (const QString &record : records)
            QVERIFY2(record.contains(QStringLiteral("$https://")), qPrintable(record));
        QVERIFY(provider.GetFilterList().startsWith(QStringLiteral(".com#")));
        QVERIFY(provider.GetFilterList().endsWith(QLatin1Char('#')));
        qint16 page = 0;
        qint16 engine = 1;
        QString keyword = QStringLiteral("shoe shops & more");
        QCOMPARE(provider.GetQueryURL(page, engine, keyword),
                 QStringLiteral("https://www.bing.com/search?q=shoe%20shops%20%26%20more&first=1"));
    }

    void pagesOfAKeywordEndAtTheLimit()
    {
        WriteData("[Engines]\r\nPagesPerKeyword=2\r\nEngine1=Local$http://127.0.0.1/\r\n"
                  "Query1=http://127.0.0.1/s?q={keyword}&p={page}&s={start}&f={first}\r\n");
        ListProvider provider;
        QString alpha = QStringLiteral("alpha");
        QString beta = QStringLiteral("beta");
        qint16 engine = 1;
        auto ask = [&](int page, QString &keyword) {
            qint16 p = qint16(page);
            return provider.GetQueryURL(p, engine, keyword);
        };
        QCOMPARE(ask(0, alpha), QStringLiteral("http://127.0.0.1/s?q=alpha&p=0&s=0&f=1"));
        QCOMPARE(ask(1, alpha), QStringLiteral("http://127.0.0.1/s?q=alpha&p=1&s=10&f=11"));
        QCOMPARE(ask(2, alpha), QString());
        // The next keyword starts at its own first page, whatever the page number.
        QCOMPARE(ask(3, beta), QStringLiteral("http://127.0.0.1/s?q=beta&p=0&s=0&f=1"));
        QCOMPARE(ask(4, beta), QStringLiteral("http://127.0.0.1/s?q=beta&p=1&s=10&f=11"));
        QCOMPARE(ask(5, beta), QString());
        // A new run counts again from the start, for every keyword, whatever
        // page its last query had.
        QCOMPARE(ask(0, alpha), QStringLiteral("http://127.0.0.1/s?q=alpha&p=0&s=0&f=1"));
        QCOMPARE(ask(1, alpha), QStringLiteral("http://127.0.0.1/s?q=alpha&p=1&s=10&f=11"));
        QCOMPARE(ask(2, alpha), QString());
        QCOMPARE(ask(6, beta), QStringLiteral("http://127.0.0.1/s?q=beta&p=0&s=0&f=1"));
    }

    void dataIsPassedOnAsWritten()
    {
        WriteData("[Engines]\r\nEngine1=Alpha$one\r\nEngine2=Beta\r\n[Filter]\r\nList=\r\n");
        ListProvider provider;
        QCOMPARE(provider.GetEngineList(), QStringLiteral("Alpha$one#Beta#"));
        QCOMPARE(provider.GetFilterList(), QString());
        // A refresh reads the file again; a list left empty stays empty.
        provider.RefreshFilterList();
        QCOMPARE(provider.GetFilterList(), QString());
        WriteData("[Engines]\r\n[Filter]\r\nList=.org#\r\n");
        provider.RefreshEngineList();
        provider.RefreshFilterList();
        QCOMPARE(provider.GetEngineList(), QString());
        QCOMPARE(provider.GetFilterList(), QStringLiteral(".org#"));
    }

    void damagedFileReadsAsNoLists()
    {
        WriteData("\xff" + QByteArray(1, '\0') + "[Engines\r\nEngine1\r\n=x\r\n[Filter\r\nList");
        ListProvider provider;
        QCOMPARE(provider.GetEngineList(), QString());
        QCOMPARE(provider.GetFilterList(), QString());
        provider.RefreshEngineList();
        QCOMPARE(provider.GetEngineList(), QString());
    }

    // The file is read once per refresh, so thousands of engines load whole
    // and in order.
    void manyEnginesLoadInOrder()
    {
        const int count = 4000;
        QByteArray data = "[Engines]\r\nPagesPerKeyword=2\r\n";
        for (int n = 1; n <= count; ++n) {
            const QByteArray id = QByteArray::number(n);
            data += "Engine" + id + "=E" + id + "$http://127.0.0.1/" + id + "\r\n";
            data += "Query" + id + "=http://127.0.0.1/" + id + "?q={keyword}&p={page}\r\n";
        }
        data += "[Filter]\r\nList=.com#\r\n";
        WriteData(data);
        ListProvider provider;
        const QStringList records = provider.GetEngineList().split(QLatin1Char('#'), Qt::SkipEmptyParts);
        QCOMPARE(records.size(), count);
        QCOMPARE(records.first(), QStringLiteral("E1$http://127.0.0.1/1"));
        QCOMPARE(records.last(), QStringLiteral("E4000$http://127.0.0.1/4000"));
        qint16 page = 0;
        qint16 engine = count;
        QString keyword = QStringLiteral("k");
        QCOMPARE(provider.GetQueryURL(page, engine, keyword),
                 QStringLiteral("http://127.0.0.1/4000?q=k&p=0"));
        QCOMPARE(provider.GetFilterList(), QStringLiteral(".com#"));
    }

    void engineWithoutQueryIsAnError_data()
    {
        QTest::addColumn<int>("engine");
        QTest::newRow("no query") << 1;
        QTest::newRow("id 0") << 0;
        QTest::newRow("beyond the list") << 3;
    }
    void engineWithoutQueryIsAnError()
    {
        QFETCH(int, engine);
        WriteData("[Engines]\r\nPagesPerKeyword=x\r\nEngine1=Alpha$one\r\nEngine2=B$two\r\nQuery2=http://"
                  "127.0.0.1/\r\n");
        ListProvider provider;
        qint16 page = 0;
        qint16 id = qint16(engine);
        QString keyword = QStringLiteral("k");
        QVERIFY_THROWS_EXCEPTION(RuntimeError, provider.GetQueryURL(page, id, keyword));
        id = 2;
        QCOMPARE(provider.GetQueryURL(page, id, keyword), QStringLiteral("http://127.0.0.1/"));
    }
};

QTEST_GUILESS_MAIN(tst_ListProvider)
#include "tst_ListProvider.moc"
