#include "leadscan/LeadScan.h"
#include "runtime/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_LeadScan : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;

    static int failureOf(const QString &path, QByteArray &text)
    {
        try {
            LeadScan::ReadWhole(path, text);
        } catch (const RuntimeError &e) {
            return e.number;
        }
        return 0;
    }

private Q_SLOTS:
    // The bytes as they are on disk: line ends and 8-bit codes untouched,
    // larger than one read block.
    void readsTheBytesWhole_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("line ends and 8-bit codes") << QByteArray("a\r\nb\rc\n\xe9\x80\x00z", 11);
        QByteArray big(9 << 20, 'x');
        big[5 << 20] = '@';
        QTest::newRow("several blocks") << big;
    }
    void readsTheBytesWhole()
    {
        QFETCH(QByteArray, content);
        const QString path = m_tmp.filePath(QStringLiteral("file.bin"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(content), content.size());
        }
        QByteArray text("left over");
        QCOMPARE(failureOf(path, text), 0);
        QCOMPARE(text, content);
    }

    void failures()
    {
        QByteArray text;
        QCOMPARE(failureOf(m_tmp.filePath(QStringLiteral("missing.txt")), text), 53);
        QVERIFY(QDir().mkpath(m_tmp.filePath(QStringLiteral("folder"))));
        QCOMPARE(failureOf(m_tmp.filePath(QStringLiteral("folder")), text), 75);
    }

    // A file larger than the memory left is refused before anything is read.
    void fileLargerThanMemory()
    {
        const QString path = m_tmp.filePath(QStringLiteral("huge.bin"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (!f.resize(qint64(1) << 40))
            QSKIP("no sparse file of 1 TB here");
        f.close();
        QByteArray text;
        QCOMPARE(failureOf(path, text), 7);
        QVERIFY(text.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_LeadScan)
#include "tst_LeadScan.moc"
