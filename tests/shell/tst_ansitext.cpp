#include "runtime/AnsiText.h"
#include "runtime/NumberedFiles.h"
#include "runtime/RuntimeError.h"
#include "runtime/VbTimer.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class tst_ansitext : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // an error number when negative
        QTest::newRow("plain") << QStringLiteral("42") << 42;
        QTest::newRow("blanks around") << QStringLiteral("  7 ") << 7;
        QTest::newRow("half to even 0.5") << QStringLiteral("0.5") << 0;
        QTest::newRow("half to even 1.5") << QStringLiteral("1.5") << 2;
        QTest::newRow("half to even 2.5") << QStringLiteral("2.5") << 2;
        QTest::newRow("0.4") << QStringLiteral("0.4") << 0;
        QTest::newRow("0.6") << QStringLiteral("0.6") << 1;
        QTest::newRow("negative") << QStringLiteral("-5") << -5;
        QTest::newRow("empty") << QString() << -13;
        QTest::newRow("blank") << QStringLiteral("   ") << -13;
        QTest::newRow("letters") << QStringLiteral("abc") << -13;
        QTest::newRow("two points") << QStringLiteral("1.2.3") << -13;
        QTest::newRow("tab is no blank") << QStringLiteral("\t5") << -13;
        QTest::newRow("overflow") << QStringLiteral("2147483648") << -6;
    }
    void wholeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        if (expected == -13 || expected == -6) {
            try {
                AnsiText::ToInt32(text);
                QFAIL("no error");
            } catch (const RuntimeError &e) {
                QCOMPARE(e.number, -expected);
            }
            QCOMPARE(AnsiText::IsNumeric(text), expected == -6);
            return;
        }
        QCOMPARE(AnsiText::ToInt32(text), expected);
        QVERIFY(AnsiText::IsNumeric(text));
    }

    void sixteenBitOverflow()
    {
        QCOMPARE(AnsiText::ToInt16(QStringLiteral("32767")), qint16(32767));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, AnsiText::ToInt16(QStringLiteral("32768")));
    }

    void windows1252Case()
    {
        QCOMPARE(AnsiText::Lower(QByteArray("ABC\xc9\xd7\x8a\x9f")), QByteArray("abc\xe9\xd7\x9a\xff"));
        QCOMPARE(AnsiText::Lower(QStringLiteral("\u00c9T\u00c9 \u0160")),
                 QStringLiteral("\u00e9t\u00e9 \u0161"));
        QVERIFY(AnsiText::EqualIgnoringCase("Caf\xc9", "cAF\xe9"));
        QCOMPARE(AnsiText::Decode(AnsiText::Encode(QStringLiteral("\u20ac\u00ff"))),
                 QStringLiteral("\u20ac\u00ff"));
        QCOMPARE(AnsiText::TrimBlanks(QStringLiteral(" \ta b\t ")), QStringLiteral("\ta b\t"));
        QCOMPARE(AnsiText::InStr(3, QByteArray("abcabc"), QByteArray("a")), 4);
        QCOMPARE(AnsiText::InStr(1, QByteArray("abc"), QByteArray("x")), 0);
    }

    void inStrIgnoringCase_data()
    {
        QTest::addColumn<QByteArray>("haystack");
        QTest::addColumn<int>("start");
        QTest::addColumn<QByteArray>("needle");
        QTest::addColumn<int>("found");
        const QByteArray page = QByteArray(65534, 'x') + "<TiTlE>" + QByteArray(70000, 'y') + "</title>";
        QTest::newRow("windows-1252 letters") << QByteArray("ab\xc9T\xc9") << 1 << QByteArray("\xe9t") << 3;
        QTest::newRow("from a position") << QByteArray("AbcABC") << 2 << QByteArray("a") << 4;
        QTest::newRow("across a block's end") << page << 1 << QByteArray("<title>") << 65535;
        QTest::newRow("in a later block") << page << 65536 << QByteArray("</TITLE>") << 135542;
        QTest::newRow("none") << page << 1 << QByteArray("<body>") << 0;
        QTest::newRow("needle longer than the rest") << QByteArray("abc") << 2 << QByteArray("bcd") << 0;
        QTest::newRow("start past the end") << QByteArray("abc") << 4 << QByteArray("") << 0;
        QTest::newRow("empty needle") << QByteArray("abc") << 2 << QByteArray("") << 2;
    }
    void inStrIgnoringCase()
    {
        QFETCH(QByteArray, haystack);
        QFETCH(int, start);
        QFETCH(QByteArray, needle);
        QFETCH(int, found);
        QCOMPARE(AnsiText::InStrIgnoringCase(start, haystack, needle), found);
        QCOMPARE(AnsiText::InStrIgnoringCase(start, haystack, needle),
                 AnsiText::InStr(start, AnsiText::Lower(haystack), AnsiText::Lower(needle)));
    }

    void numberedFilesTakeLowestFree()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a")), b = dir.filePath(QStringLiteral("b"));
        QCOMPARE(NumberedFiles::OpenFree(a, QIODevice::WriteOnly), 1);
        QCOMPARE(NumberedFiles::OpenFree(b, QIODevice::WriteOnly), 2);
        NumberedFiles::Close(1);
        QCOMPARE(NumberedFiles::FreeFile(), 1);
        QVERIFY_THROWS_EXCEPTION(RuntimeError, NumberedFiles::Open(2, a, QIODevice::WriteOnly));
        NumberedFiles::CloseAll();
        QCOMPARE(NumberedFiles::OpenCount(), 0);
        QVERIFY_THROWS_EXCEPTION(RuntimeError, NumberedFiles::File(2));
    }

    void timerRules()
    {
        VbTimer timer;
        QSignalSpy ticks(&timer, &VbTimer::Timer);
        timer.setEnabled(true); // interval 0 never ticks
        QVERIFY(!ticks.wait(50));
        timer.setInterval(10);
        QVERIFY(ticks.wait(500));
        timer.setEnabled(false);
        ticks.clear();
        QVERIFY(!ticks.wait(50));
    }
};

QTEST_GUILESS_MAIN(tst_ansitext)
#include "tst_ansitext.moc"
