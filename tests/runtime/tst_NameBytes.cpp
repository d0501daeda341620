#include "runtime/NameBytes.h"

#include <QTest>

class tst_NameBytes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Any bytes come back from their text unchanged; valid UTF-8 reads as
    // the system reads it, and no two byte strings share a text.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("ascii") << QByteArray("/tmp/a b.txt") << true;
        QTest::newRow("utf-8") << QByteArray("na\xc3\xafve \xe2\x82\xac \xf0\x9f\x98\x80") << true;
        QTest::newRow("windows-1252") << QByteArray("caf\xe9.txt") << false;
        QTest::newRow("stray bytes") << QByteArray("dir\xff/\x80\xc3\x28") << false;
        QTest::newRow("cut sequence at the end") << QByteArray("a\xe2\x82") << false;
        QTest::newRow("overlong") << QByteArray("\xc0\xaf\xe0\x80\xaf") << false;
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xb2\x80") << false;
        QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
        QTest::newRow("escape after a pair") << QByteArray("\xf0\x9f\x98\x80\x80") << false;
    }
    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        const QString text = NameBytes::ToText(bytes);
        QCOMPARE(NameBytes::ToBytes(text), bytes);
        if (utf8)
            QCOMPARE(text, QString::fromUtf8(bytes));
        else
            QVERIFY(!text.contains(QChar::ReplacementCharacter));
    }

    // A lone surrogate that no file name gives cannot be written as is.
    void foreignSurrogate()
    {
        const QString text = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
        QCOMPARE(NameBytes::ToBytes(text), QByteArray("a\xef\xbf\xbd"
                                                      "b"));
    }
};

QTEST_GUILESS_MAIN(tst_NameBytes)
#include "tst_NameBytes.moc"
