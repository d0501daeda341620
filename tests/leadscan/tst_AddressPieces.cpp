#include "leadscan/AddressPieces.h"
#include "parsing/ParsingPatterns.h"

#include <QRandomGenerator>
#include <QTest>

namespace
{

QList<RegExpMatch> whole(const RegExp &re, const QByteArray &text)
{
    return re.Execute(text);
}

QList<RegExpMatch> pieces(const QByteArray &text, qsizetype pieceSize, int *breaks = nullptr)
{
    QList<RegExpMatch> out;
    AddressPieces::ForEachMatch(
        text,
        [&](const RegExpMatch &m) {
            out.append(m);
            return true;
        },
        [&] {
            if (breaks)
                ++*breaks;
            return true;
        },
        pieceSize);
    return out;
}

// Long runs of letters and digits with "@", "." and a few other bytes
// strewn in, so that runs holding several "@" and matches that overlap
// piece ends are common.
QByteArray generated(quint32 seed, qsizetype size)
{
    QRandomGenerator random(seed);
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static const char kOthers[] = " ,;<>\"\r\n\t\xe9\x80\xff:/";
    QByteArray text(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size;) {
        const int run = random.bounded(1, random.bounded(10) == 0 ? 3000 : 40);
        for (int j = 0; j < run && i < size; ++j, ++i) {
            const int pick = random.bounded(100);
            text[i] = pick < 3    ? '@'
                      : pick < 9  ? '.'
                      : pick < 11 ? '-'
                      : pick < 12 ? '_'
                                  : kLetters[random.bounded(62)];
        }
        if (i < size)
            text[i++] = kOthers[random.bounded(int(sizeof(kOthers) - 1))];
    }
    return text;
}

} // namespace

class tst_AddressPieces : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The table of run bytes is the pattern's: a byte takes part in a match
    // exactly when it is in the table.
    void runBytesAreThePatternsClasses()
    {
        const auto re = ParsingPatterns::MakeEmailRegex();
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            if (c == '@')
                continue;
            const QByteArray local = QByteArray("a") + c + "a@b.c";
            const QByteArray domain = QByteArray("a@b") + c + "b.c";
            const QList<RegExpMatch> l = re->Execute(local);
            const QList<RegExpMatch> d = re->Execute(domain);
            const bool inMatch = !l.isEmpty() && l[0].Value == local && !d.isEmpty() && d[0].Value == domain;
            QCOMPARE(ParsingPatterns::InEmailRun(c), inMatch);
        }
        QVERIFY(ParsingPatterns::InEmailRun('@'));
    }

    void piecesAgreeWithTheWholeText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qsizetype>("pieceSize");
        QTest::newRow("empty") << QByteArray() << qsizetype(8);
        QTest::newRow("no @") << QByteArray(5000, 'a') << qsizetype(64);
        QTest::newRow("run of letters with @ at its end")
            << QByteArray(100000, 'x') + "@mail.example.com, next" << qsizetype(1000);
        QTest::newRow("several @ in one run") << QByteArray("a@b@c.d@e.f.g..h@i.j@") << qsizetype(3);
        QTest::newRow("trailing dots and 8-bit bytes")
            << QByteArray("x@y.z. \xe9q@r.s\xe9 t@u.") << qsizetype(1);
        for (quint32 seed = 1; seed <= 4; ++seed)
            for (qsizetype piece : {qsizetype(1), qsizetype(17), qsizetype(4096), qsizetype(1) << 20})
                QTest::addRow("generated %u, pieces of %lld", seed, qlonglong(piece))
                    << generated(seed, 200000) << piece;
    }
    void piecesAgreeWithTheWholeText()
    {
        QFETCH(QByteArray, text);
        QFETCH(qsizetype, pieceSize);
        const auto re = ParsingPatterns::MakeEmailRegex();
        const QList<RegExpMatch> expected = whole(*re, text);
        const QList<RegExpMatch> got = pieces(text, pieceSize);
        if (text.size() >= 200000)
            QVERIFY(expected.size() > 1000);
        QCOMPARE(got.size(), expected.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            QCOMPARE(got[i].FirstIndex, expected[i].FirstIndex);
            QCOMPARE(got[i].Value, expected[i].Value);
        }
    }

    // A text is walked piece by piece, and either callback can stop it.
    void piecesAndStopping()
    {
        const QByteArray text = QByteArray(10000, ' ') + "a@b.com c@d.com";
        int breaks = 0;
        QCOMPARE(pieces(text, 1000, &breaks).size(), 2);
        QCOMPARE(breaks, 10);

        int seen = 0;
        AddressPieces::ForEachMatch(
            text, [&](const RegExpMatch &) { return ++seen < 1; }, [] { return true; }, 1000);
        QCOMPARE(seen, 1);
        seen = 0;
        AddressPieces::ForEachMatch(
            text,
            [&](const RegExpMatch &) {
                ++seen;
                return true;
            },
            [] { return false; }, 1000);
        QCOMPARE(seen, 0);
    }
};

QTEST_GUILESS_MAIN(tst_AddressPieces)
#include "tst_AddressPieces.moc"
