#include "support/FailingDevice.h"
#include "support/TestSupportCore.h"

#include "knowledgebase/clsIOFile.h"
#include "runtime/NumberedFiles.h"
#include "runtime/RuntimeError.h"
#include "runtime/TextFiles.h"
#include "shell/MEmailExtractor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using MEmailExtractor::ScrambleBytes;
using TestSupport::MsgBoxRecorder;

class tst_clsIOFile : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    QString m_folder;

    static QByteArray Plain(int n)
    {
        return QByteArray::number(n) + "##http://site.example/" + QByteArray::number(n);
    }
    static QByteArray Stored(int n) { return ScrambleBytes(Plain(n)); }
    QString Index() const { return m_folder + QStringLiteral("/index.qxr"); }
    QString Copy(int n) const { return m_folder + QStringLiteral("/%1.htm").arg(n); }

    // A keyword folder with rows 1..count and their page copies.
    void MakeKeyword(int count)
    {
        QList<QByteArray> lines;
        for (int n = 1; n <= count; ++n) {
            lines.append(Stored(n));
            QFile copy(Copy(n));
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write("<html>" + QByteArray::number(n) + "</html>");
        }
        QFile index(Index());
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write(TextFiles::JoinLines(lines));
    }
    QList<QByteArray> Rows() const { return TextFiles::ReadLines(Index()); }
    QList<QByteArray> StoredRows(const QList<int> &numbers) const
    {
        QList<QByteArray> rows;
        for (int n : numbers)
            rows.append(Stored(n));
        return rows;
    }

private Q_SLOTS:
    void init()
    {
        NumberedFiles::CloseAll();
        m_folder = m_tmp.filePath(QStringLiteral("kb/sales"));
        QDir(m_tmp.filePath(QStringLiteral("kb"))).removeRecursively();
        QVERIFY(QDir().mkpath(m_folder));
        MEmailExtractor::KBCurrentFolder = m_folder;
    }

    void folderWithOrWithoutSeparator_data()
    {
        QTest::addColumn<bool>("separator");
        QTest::newRow("without") << false;
        QTest::newRow("with") << true;
    }
    void folderWithOrWithoutSeparator()
    {
        QFETCH(bool, separator);
        MakeKeyword(5);
        MsgBoxRecorder boxes;
        clsIOFile cursor;
        cursor.OpenFile(separator ? m_folder + QLatin1Char('/') : m_folder, QStringLiteral("index.qxr"));
        QCOMPARE(cursor.RowCount(), 5);
        QCOMPARE(cursor.CurrentRow(), 0);
        QCOMPARE(cursor.GetDataFromRow(4), Stored(4));
        QCOMPARE(cursor.CurrentRow(), 4);
        QVERIFY(boxes.requests.isEmpty());
    }

    void movesStopAtBothEnds()
    {
        MakeKeyword(5);
        clsIOFile cursor;
        cursor.OpenFile(m_folder, QStringLiteral("index.qxr"));
        cursor.MoveLast();
        QCOMPARE(cursor.CurrentRow(), 5);
        cursor.MoveNext();
        QCOMPARE(cursor.CurrentRow(), 5);
        QCOMPARE(cursor.GetDataFromRow(0), Stored(5));

        cursor.MoveFirst();
        QCOMPARE(cursor.CurrentRow(), 0);
        QCOMPARE(cursor.GetDataFromRow(0), Stored(1));
        QCOMPARE(cursor.CurrentRow(), 1);
        cursor.MovePrevious();
        QCOMPARE(cursor.CurrentRow(), 0);
        QCOMPARE(cursor.GetDataFromRow(0), Stored(1));
        QCOMPARE(cursor.CurrentRow(), 1);

        cursor.MoveNext();
        cursor.MoveNext();
        QCOMPARE(cursor.GetDataFromRow(0), Stored(3));

        // Above the count: nothing read, the cursor stays.
        QCOMPARE(cursor.GetDataFromRow(6), QByteArray());
        QCOMPARE(cursor.CurrentRow(), 3);
        cursor.MoveToRow(9);
        QCOMPARE(cursor.CurrentRow(), 3);

        // Someone else closed every numbered file: the next move reads again.
        NumberedFiles::CloseAll();
        cursor.MoveToRow(2);
        QCOMPARE(cursor.GetDataFromRow(0), Stored(2));
    }

    void zeroLineFile()
    {
        QFile empty(Index());
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        MsgBoxRecorder boxes;
        clsIOFile cursor;
        cursor.OpenFile(m_folder, QStringLiteral("index.qxr"));
        QCOMPARE(cursor.RowCount(), 0);
        QCOMPARE(cursor.GetDataFromRow(0), QByteArray());
        QCOMPARE(cursor.CurrentRow(), 0);
        QVERIFY(boxes.requests.isEmpty());
    }

    void deleteRowThreeOfFive()
    {
        MakeKeyword(5);
        MsgBoxRecorder boxes;
        clsIOFile cursor;
        cursor.OpenFile(m_folder, QStringLiteral("index.qxr"));
        cursor.DeleteRow(3);
        QCOMPARE(Rows(), StoredRows({1, 2, 4, 5}));
        QVERIFY(!QFileInfo::exists(Copy(3)));
        for (int n : {1, 2, 4, 5})
            QVERIFY(QFileInfo::exists(Copy(n)));
        QCOMPARE(cursor.RowCount(), 4);
        QCOMPARE(cursor.CurrentRow(), 2);
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden).size(), 5); // no temporary file
        QVERIFY(boxes.requests.isEmpty());

        cursor.DeleteRow(1);
        QCOMPARE(Rows(), StoredRows({2, 4, 5}));
        QCOMPARE(cursor.CurrentRow(), 1);
    }

    void deleteTheOnlyRow()
    {
        MakeKeyword(1);
        MsgBoxRecorder boxes;
        clsIOFile cursor;
        cursor.OpenFile(m_folder, QStringLiteral("index.qxr"));
        cursor.DeleteRow(1);
        QCOMPARE(cursor.RowCount(), 0);
        QVERIFY(!QFileInfo::exists(m_folder));
        QVERIFY(QFileInfo::exists(m_tmp.filePath(QStringLiteral("kb"))));
        QVERIFY(boxes.requests.isEmpty());
    }

    // A lost page copy does not keep its row, and a line naming no copy of
    // ours deletes nothing.
    void rowWithoutItsCopy_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("copy missing") << QByteArray("2##http://site.example/2");
        QTest::newRow("names a file outside") << QByteArray("../outside##http://site.example/2");
    }
    void rowWithoutItsCopy()
    {
        QFETCH(QByteArray, plain);
        MakeKeyword(3);
        QVERIFY(QFile::remove(Copy(2)));
        QFile outside(m_tmp.filePath(QStringLiteral("kb/outside.htm")));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.close();
        QList<QByteArray> rows = Rows();
        rows[1] = ScrambleBytes(plain);
        {
            QFile index(Index());
            QVERIFY(index.open(QIODevice::WriteOnly));
            index.write(TextFiles::JoinLines(rows));
        }
        MsgBoxRecorder boxes;
        clsIOFile cursor;
        cursor.OpenFile(m_folder, QStringLiteral("index.qxr"));
        cursor.DeleteRow(2);
        QCOMPARE(Rows(), StoredRows({1, 3}));
        QVERIFY(QFileInfo::exists(outside.fileName()));
        QVERIFY(boxes.requests.isEmpty());
    }

    void brokenRewriteKeepsTheIndex()
    {
        MakeKeyword(3);
        const QByteArray before = [this] {
            QFile f(Index());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        MsgBoxRecorder boxes;
        clsIOFile cursor;
        cursor.OpenFile(m_folder, QStringLiteral("index.qxr"));
        {
            // The rewrite breaks off after its first bytes.
            TestSupport::FailingDisk disk(10, TestSupport::FailingDevice::FailsAt::Write);
            cursor.DeleteRow(2);
        }
        QFile after(Index());
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
        QVERIFY(QFileInfo::exists(Copy(2)));
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden).size(), 4);
        QCOMPARE(boxes.texts().value(0), QStringLiteral("WriteData->") + RuntimeError::StandardText(57));

        // The cursor goes on working.
        cursor.DeleteRow(2);
        QCOMPARE(Rows(), StoredRows({1, 3}));
    }

    void writeDataModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("expected"); // 0 stands for the new line
        QTest::addColumn<bool>("copyTwo");
        QTest::newRow("append") << 0 << 2 << QList<int>{1, 2, 3, 0} << true;
        QTest::newRow("insert before 2") << 1 << 2 << QList<int>{1, 0, 2, 3} << true;
        QTest::newRow("replace 2") << 2 << 2 << QList<int>{1, 0, 3} << false;
    }
    void writeDataModes()
    {
        QFETCH(int, mode);
        QFETCH(int, row);
        QFETCH(QList<int>, expected);
        QFETCH(bool, copyTwo);
        MakeKeyword(3);
        const QByteArray added = ScrambleBytes("9##http://other.example/");
        clsIOFile cursor;
        cursor.OpenFile(m_folder, QStringLiteral("index.qxr"));
        cursor.WriteData(qint16(mode), added, row);
        QList<QByteArray> want;
        for (int n : expected)
            want.append(n == 0 ? added : Stored(n));
        QCOMPARE(Rows(), want);
        QCOMPARE(QFileInfo::exists(Copy(2)), copyTwo);
        QCOMPARE(cursor.RowCount(), qint32(want.size()));
    }
};

QTEST_GUILESS_MAIN(tst_clsIOFile)
#include "tst_clsIOFile.moc"
