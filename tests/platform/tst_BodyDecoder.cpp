#include "support/LoopbackHttpServer.h"

#include "platform/BodyDecoder.h"

#include <QTest>

using TestSupport::LoopbackHttpServer;

namespace
{
const QByteArray First = "<p>the first member's text</p>";
const QByteArray Second = "<p>and the second's</p>";

QByteArray Gzip(const QByteArray &text)
{
    return LoopbackHttpServer::Gzip(text);
}

// A gzip member of no text.
const QByteArray EmptyGzip("\x1f\x8b\x08\0\0\0\0\0\0\xff\x03\0\0\0\0\0\0\0\0\0", 20);

// A gzip member whose header carries a file name.
QByteArray NamedGzip(const QByteArray &text)
{
    QByteArray member = Gzip(text);
    member[3] = '\x08';
    return member.insert(10, QByteArray("page.htm", 9));
}

// The member with its check value spoilt: its text decodes, then fails.
QByteArray WrongCheck(QByteArray member)
{
    member[member.size() - 8] = char(member[member.size() - 8] ^ 0x55);
    return member;
}

// The deflate data without its zlib frame.
QByteArray RawDeflate(const QByteArray &text)
{
    const QByteArray zlib = LoopbackHttpServer::Deflate(text);
    return zlib.mid(2, zlib.size() - 6);
}

// Feeds the pieces in turn and decodes what each allows, at most `most`
// bytes a call, the way the downloader does; false once the data is broken.
bool DecodeInPieces(BodyDecoder &decoder, const QList<QByteArray> &pieces, qint64 most, QByteArray &out)
{
    for (const QByteArray &piece : pieces) {
        decoder.Feed(piece);
        do {
            if (!decoder.Decode(out, most))
                return false;
        } while (decoder.Pending() && decoder.Progressed());
    }
    return true;
}
} // namespace

class tst_BodyDecoder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void membersAndWhatFollowsThem_data()
    {
        QTest::addColumn<QByteArray>("coding");
        QTest::addColumn<QByteArray>("coded");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("text");
        // Nothing more will be decoded, and bytes came after the coded data.
        QTest::addColumn<bool>("ended");
        QTest::addColumn<bool>("trailed");
        const QByteArray gzip = Gzip(First);
        QTest::newRow("one member") << QByteArray("gzip") << gzip << true << First << false << false;
        QTest::newRow("two members") << QByteArray("gzip") << gzip + Gzip(Second) << true << First + Second
                                     << false << false;
        QTest::newRow("an empty member between") << QByteArray("gzip") << gzip + EmptyGzip + Gzip(Second)
                                                 << true << First + Second << false << false;
        QTest::newRow("a member with a file name")
            << QByteArray("gzip") << NamedGzip(First) + NamedGzip(Second) << true << First + Second << false
            << false;
        QTest::newRow("zero padding")
            << QByteArray("gzip") << gzip + QByteArray(512, '\0') << true << First << true << true;
        QTest::newRow("text after") << QByteArray("gzip") << gzip + "\r\n<!-- served -->" << true << First
                                    << true << true;
        QTest::newRow("1f and no 8b")
            << QByteArray("gzip") << gzip + "\x1f\x9d\x90" << true << First << true << true;
        QTest::newRow("a lone 1f at the end")
            << QByteArray("gzip") << gzip + "\x1f" << true << First << false << false;
        QTest::newRow("two members, then other bytes")
            << QByteArray("gzip") << gzip + Gzip(Second) + "trailing" << true << First + Second << true
            << true;
        // A damaged member after whole ones ends the body as other bytes do,
        // its own text dropped; a damaged first member is a broken body.
        const QByteArray badBlock("\x1f\x8b\x08\0\0\0\0\0\0\xff\xff\xff\xff", 13);
        QTest::newRow("a later member broken")
            << QByteArray("gzip") << gzip + badBlock << true << First << true << true;
        QTest::newRow("two members, then a broken one")
            << QByteArray("gzip") << gzip + Gzip(Second) + badBlock << true << First + Second << true << true;
        QTest::newRow("a later member with a wrong check value")
            << QByteArray("gzip") << gzip + WrongCheck(Gzip(Second)) << true << First << true << true;
        QTest::newRow("1f 8b and then no member")
            << QByteArray("gzip") << gzip + "\x1f\x8bno member here" << true << First << true << true;
        QTest::newRow("the first member broken") << QByteArray("gzip") << WrongCheck(gzip) + Gzip(Second)
                                                 << false << QByteArray() << false << false;
        QTest::newRow("deflate") << QByteArray("deflate") << LoopbackHttpServer::Deflate(First) << true
                                 << First << true << false;
        QTest::newRow("deflate, then other bytes")
            << QByteArray("deflate") << LoopbackHttpServer::Deflate(First) + "trailing" << true << First
            << true << true;
        QTest::newRow("raw deflate, then other bytes")
            << QByteArray("deflate") << RawDeflate(First) + "trailing" << true << First << true << true;
        // deflate data has no members: a gzip one after it is other bytes.
        QTest::newRow("deflate, then a gzip member")
            << QByteArray("deflate") << LoopbackHttpServer::Deflate(First) + Gzip(Second) << true << First
            << true << true;
    }
    void membersAndWhatFollowsThem()
    {
        QFETCH(QByteArray, coding);
        QFETCH(QByteArray, coded);
        QFETCH(bool, ok);
        QFETCH(QByteArray, text);
        QFETCH(bool, ended);
        QFETCH(bool, trailed);
        // Split in two at every byte, a few bytes decoded a call; then a
        // byte at a time; then all at once.
        QList<QList<QByteArray>> feeds;
        QList<qint64> mosts;
        for (qsizetype at = 0; at <= coded.size(); ++at) {
            feeds.append({coded.left(at), coded.mid(at)});
            mosts.append(7);
        }
        QList<QByteArray> bytes;
        for (const char byte : coded)
            bytes.append(QByteArray(1, byte));
        feeds.append(bytes);
        mosts.append(1024);
        feeds.append({coded});
        mosts.append(1);
        for (qsizetype k = 0; k < feeds.size(); ++k) {
            const QByteArray where = "feed " + QByteArray::number(k);
            const auto decoder = BodyDecoder::For(coding);
            QVERIFY(decoder);
            QByteArray out;
            QVERIFY2(DecodeInPieces(*decoder, feeds[k], mosts[k], out) == ok, where);
            if (!ok)
                continue;
            QVERIFY2(out == text, where + ": " + out);
            QVERIFY2(decoder->Ended() == ended, where);
            QVERIFY2(decoder->Trailed() == trailed, where);
        }
    }

    void wholeWhereAMemberEnds_data()
    {
        QTest::addColumn<QByteArray>("coding");
        QTest::addColumn<QByteArray>("coded");
        QTest::addColumn<bool>("whole");
        const QByteArray gzip = Gzip(First);
        const QByteArray deflate = LoopbackHttpServer::Deflate(First);
        QTest::newRow("nothing yet") << QByteArray("gzip") << QByteArray() << false;
        QTest::newRow("inside a member") << QByteArray("gzip") << gzip.left(gzip.size() - 3) << false;
        QTest::newRow("a member") << QByteArray("gzip") << gzip << true;
        QTest::newRow("a member and a lone 1f") << QByteArray("gzip") << gzip + "\x1f" << true;
        QTest::newRow("inside the second member's header")
            << QByteArray("gzip") << gzip + Gzip(Second).left(5) << false;
        QTest::newRow("two members") << QByteArray("gzip") << gzip + Gzip(Second) << true;
        QTest::newRow("a broken first member") << QByteArray("gzip") << WrongCheck(gzip) << false;
        QTest::newRow("inside deflate data")
            << QByteArray("deflate") << deflate.left(deflate.size() - 5) << false;
        QTest::newRow("deflate data") << QByteArray("deflate") << deflate << true;
    }
    void wholeWhereAMemberEnds()
    {
        QFETCH(QByteArray, coding);
        QFETCH(QByteArray, coded);
        QFETCH(bool, whole);
        const auto decoder = BodyDecoder::For(coding);
        QByteArray out;
        DecodeInPieces(*decoder, {coded}, 1024, out);
        QCOMPARE(decoder->Whole(), whole);
    }

    void bytesFedAfterTheEndAreDropped()
    {
        const auto decoder = BodyDecoder::For("gzip");
        QByteArray out;
        QVERIFY(
            DecodeInPieces(*decoder, {Gzip(First) + "x", Gzip(Second), QByteArray(100000, 'y')}, 1024, out));
        QCOMPARE(out, First);
        QVERIFY(decoder->Ended());
        QCOMPARE(decoder->Buffered(), 0);
        QVERIFY(!decoder->Pending());
    }
};

QTEST_GUILESS_MAIN(tst_BodyDecoder)
#include "tst_BodyDecoder.moc"
