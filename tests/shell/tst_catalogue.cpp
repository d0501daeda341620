#include "runtime/RuntimeError.h"
#include "runtime/TextFiles.h"
#include "shell/CatalogueLine.h"
#include "shell/MEmailExtractor.h"
#include "support/FailingDevice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_catalogue : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    void writeScrambled(const QString &file, const QList<QByteArray> &plainLines)
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (const QByteArray &line : plainLines)
            f.write(MEmailExtractor::ScrambleBytes(line) + "\r\n");
    }

private Q_SLOTS:
    void scrambleIsItsOwnInverseAndPositionFree()
    {
        using MEmailExtractor::ScrambleText;
        QCOMPARE(ScrambleText(QString()), QString());
        const QString text = QStringLiteral("Mail group \u00e9 @ 42 \u20ac");
        const QString once = ScrambleText(text);
        QCOMPARE(once.size(), text.size());
        QVERIFY(once != text);
        QCOMPARE(ScrambleText(once), text);
        QCOMPARE(ScrambleText(QStringLiteral("ab")),
                 ScrambleText(QStringLiteral("a")) + ScrambleText(QStringLiteral("b")));
        QCOMPARE(MEmailExtractor::ScrambleBytes("A"), QByteArray(1, char(255 - 'A')));
    }

    void rowsAndNextId_data()
    {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("nextId");
        QTest::newRow("blank lines only") << QList<QByteArray>{"", "   ", ""} << QList<int>{} << 1;
        QTest::newRow("last id, not largest") << QList<QByteArray>{"5@a", "", "2@b"} << QList<int>{5, 2} << 3;
        QTest::newRow("ids 1 2 7") << QList<QByteArray>{"1@a", "2@b", "7@c"} << QList<int>{1, 2, 7} << 8;
        QTest::newRow("last id 0") << QList<QByteArray>{"0@a"} << QList<int>{0} << 1;
    }
    void rowsAndNextId()
    {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QList<int>, ids);
        QFETCH(int, nextId);
        const QString file = path("rows.qxr");
        writeScrambled(file, lines);
        QList<int> seen;
        const qint32 next =
            Catalogue::ForEachRow(file, [&](const CatalogueLine &row) { seen.append(row.id); });
        QCOMPARE(seen, ids);
        QCOMPARE(next, nextId);
    }

    void fieldsAlwaysHaveTheirCount_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("last keeps its @")
            << QStringLiteral("3@sales@example.com") << 1 << QStringList{"sales@example.com"};
        QTest::newRow("two, last keeps its @") << QStringLiteral("4@2@a@b") << 2 << QStringList{"2", "a@b"};
        QTest::newRow("exact") << QStringLiteral("1@2@name@/kb") << 3 << QStringList{"2", "name", "/kb"};
        QTest::newRow("one missing") << QStringLiteral("7@5@NoFolder") << 3
                                     << QStringList{"5", "NoFolder", ""};
        QTest::newRow("two missing") << QStringLiteral("7@5") << 3 << QStringList{"5", "", ""};
        QTest::newRow("empty rest") << QStringLiteral("7@") << 2 << QStringList{"", ""};
        QTest::newRow("trailing @") << QStringLiteral("7@5@") << 3 << QStringList{"5", "", ""};
        QTest::newRow("none asked") << QStringLiteral("7@5@x") << 0 << QStringList{};
    }
    void fieldsAlwaysHaveTheirCount()
    {
        QFETCH(QString, line);
        QFETCH(int, count);
        QFETCH(QStringList, fields);
        QCOMPARE(CatalogueLine::Parse(line).Fields(count), fields);
    }

    void badLinesFailAfterEarlierRows_data()
    {
        QTest::addColumn<QByteArray>("bad");
        QTest::addColumn<int>("error");
        QTest::newRow("no @") << QByteArray("no separator") << 5;
        QTest::newRow("id no number") << QByteArray("x@name") << 13;
        QTest::newRow("id beyond 32 bits") << QByteArray("2147483648@name") << 6;
    }
    void badLinesFailAfterEarlierRows()
    {
        QFETCH(QByteArray, bad);
        QFETCH(int, error);
        const QString file = path("bad.qxr");
        writeScrambled(file, {"1@first", bad, "3@third"});
        QList<int> seen;
        try {
            Catalogue::ForEachRow(file, [&](const CatalogueLine &row) { seen.append(row.id); });
            QFAIL("no error");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.number, error);
        }
        QCOMPARE(seen, QList<int>{1});
    }

    // The id after 2147483647 cannot be had: the read fails rather than
    // handing out a negative id.
    void nextIdOverflows()
    {
        const QString file = path("full.qxr");
        writeScrambled(file, {"2147483647@last"});
        try {
            Catalogue::NextId(file);
            QFAIL("no error");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.number, 6);
        }
    }

    void appendAndRewriteRoundTrip()
    {
        const QString file = path("round.qxr");
        QFile::remove(file);
        Catalogue::AppendLine(file, QStringLiteral("1@Caf\u00e9"));
        Catalogue::AppendLine(file, QStringLiteral("2@b@c"));
        QCOMPARE(Catalogue::ReadPlainLines(file),
                 (QStringList{QStringLiteral("1@Caf\u00e9"), QStringLiteral("2@b@c")}));
        QFile raw(file);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(bytes.size(), qsizetype(QByteArray("1@Caf\xe9\r\n2@b@c\r\n").size()));
        raw.close();
        Catalogue::Rewrite(file, {QStringLiteral("1@only")});
        QCOMPARE(Catalogue::ReadPlainLines(file), QStringList{QStringLiteral("1@only")});
    }

    void unstorableCharactersAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("scrambles to CR") << QStringLiteral("1@\u00f2");
        QTest::newRow("scrambles to LF") << QStringLiteral("1@\u00f5");
        QTest::newRow("scrambles to NUL") << QStringLiteral("1@\u00ff");
        QTest::newRow("no windows-1252 code") << QStringLiteral("1@\u4e2d");
    }
    void unstorableCharactersAreRefused()
    {
        QFETCH(QString, text);
        QVERIFY(!Catalogue::IsStorable(text));
        const QString file = path("refuse.qxr");
        Catalogue::Rewrite(file, {QStringLiteral("1@kept")});
        try {
            Catalogue::AppendLine(file, text);
            QFAIL("no error");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.number, 5);
        }
        try {
            Catalogue::Rewrite(file, {QStringLiteral("1@new"), text});
            QFAIL("no error");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.number, 5);
        }
        QCOMPARE(Catalogue::ReadPlainLines(file), QStringList{QStringLiteral("1@kept")});
    }

    void failingRewriteKeepsOldFile_data()
    {
        QTest::addColumn<bool>("atFlush");
        QTest::newRow("write fails") << false;
        QTest::newRow("flush fails") << true;
    }
    void failingRewriteKeepsOldFile()
    {
        QFETCH(bool, atFlush);
        const QString file = path("fail.qxr");
        Catalogue::Rewrite(file, {QStringLiteral("1@one"), QStringLiteral("2@two")});
        {
            // The disk fills after three bytes.
            TestSupport::FailingDisk disk(3, atFlush ? TestSupport::FailingDevice::FailsAt::Flush
                                                     : TestSupport::FailingDevice::FailsAt::Write);
            QVERIFY_THROWS_EXCEPTION(RuntimeError,
                                     Catalogue::Rewrite(file, {QStringLiteral("1@replacement")}));
            QVERIFY_THROWS_EXCEPTION(RuntimeError, Catalogue::AppendLine(file, QStringLiteral("3@three")));
            QCOMPARE(disk.opened, (QStringList{file, file}));
        }
        QCOMPARE(Catalogue::ReadPlainLines(file),
                 (QStringList{QStringLiteral("1@one"), QStringLiteral("2@two")}));
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("fail.qxr*")}, QDir::Files),
                 QStringList{QStringLiteral("fail.qxr")});
    }
};

QTEST_GUILESS_MAIN(tst_catalogue)
#include "tst_catalogue.moc"
