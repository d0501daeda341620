#include "verifier/modDNS.h"

#include "runtime/AnsiText.h"
#include "runtime/RuntimeError.h"
#include "runtime/Settings.h"
#include "verifier/frmDNS.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>

namespace modDNS
{

std::shared_ptr<frmDNS> DNSForm;

void LoadDNSForm()
{
    auto resolver = std::make_shared<frmDNS>();
    resolver->Form_Load();
    DNSForm = std::move(resolver);
    // Released with the application's objects, not after them.
    static bool releaseAtQuit = false;
    if (!releaseAtQuit && QCoreApplication::instance()) {
        releaseAtQuit = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         [] { DNSForm.reset(); });
    }
}

QString GetDNSServer()
{
    QFile file(Settings::Value(QStringLiteral("ResolverConfigFile")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Lines of a few hundred bytes at most; a file that goes on for ever
    // is read no further than this.
    for (int lines = 0; lines < 10000 && !file.atEnd(); ++lines) {
        const QByteArray line = file.readLine(4096);
        if (!line.startsWith("nameserver"))
            continue;
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() < 2 || words.at(0) != "nameserver")
            continue;
        QString address = QString::fromLatin1(words.at(1));
        address.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QChar(0));
        address = AnsiText::TrimBlanks(address);
        if (QHostAddress().setAddress(address))
            return address;
    }
    return {};
}

quint16 DNSPort()
{
    bool ok = false;
    const quint16 port = Settings::Value(QStringLiteral("DNSPort")).trimmed().toUShort(&ok);
    return ok && port > 0 ? port : 53;
}

QString MakeQName(const QString &Domain)
{
    const QByteArray domain = AnsiText::Encode(Domain);
    QByteArray out;
    for (const QByteArray &label : domain.split('.')) {
        if (label.size() > 255)
            Raise(5);
        out.append(char(label.size()));
        out.append(label);
    }
    return AnsiText::Decode(out);
}

QByteArray DNSQueryPacket(const QString &Domain)
{
    QByteArray qname;
    if (!ResumeNext([&] { qname = AnsiText::Encode(MakeQName(Domain)); }))
        return {};
    QByteArray packet("\x11\xDF\x01\x00\x00\x01\x00\x00\x00\x00\x00\x00", 12);
    packet += qname;
    packet += QByteArray("\x00\x00\x0F\x00\x01", 5);
    if (packet.size() > QueryBufferSize)
        return {};
    return packet;
}

namespace
{

quint16 Word(const QByteArray &data, qint32 at)
{
    return quint16((uchar(data.at(at)) << 8) | uchar(data.at(at + 1)));
}

// ParseName within the first limit bytes of the datagram.
bool ParseNameWithin(const QByteArray &reply, qint32 limit, qint32 &pos, QString &name)
{
    qint32 cursor = pos;
    qint32 after = -1; // where the caller goes on, once a pointer was taken
    int wireBytes = 0;
    int pointers = 0;
    for (;;) {
        if (cursor < 0 || cursor >= limit)
            return false;
        const uchar length = uchar(reply.at(cursor));
        if (length == 0) {
            pos = after >= 0 ? after : cursor + 1;
            return wireBytes + 1 <= MaxNameBytes;
        }
        if ((length & 0xC0) == 0xC0) {
            if (cursor + 1 >= limit || ++pointers > MaxPointers)
                return false;
            const qint32 target = ((length & 0x3F) << 8) | uchar(reply.at(cursor + 1));
            // Only backwards, so no pointer chain can come round again.
            if (target >= cursor)
                return false;
            if (after < 0)
                after = cursor + 2;
            cursor = target;
            continue;
        }
        if (length > 63)
            return false;
        // The dot goes before a label, not after one: a label followed by a
        // pointer to the root would otherwise leave "mail." behind.
        const bool joined = wireBytes > 0;
        wireBytes += 1 + length;
        if (wireBytes + 1 > MaxNameBytes || cursor + 1 + length > limit)
            return false;
        if (joined)
            name += QLatin1Char('.');
        name += AnsiText::Decode(reply.mid(cursor + 1, length));
        cursor += 1 + length;
    }
}

} // namespace

bool ParseName(const QByteArray &Reply, qint32 &Pos, QString &Name)
{
    return ParseNameWithin(Reply, qint32(Reply.size()), Pos, Name);
}

QString GetMXName(const QByteArray &Reply, qint32 Pos, quint16 AnCount, QStringList &lstDNS)
{
    const qint32 size = qint32(Reply.size());
    bool taken = false;
    qint16 bestPreference = 0;
    QString best;
    QString question;
    if (!ParseName(Reply, Pos, question))
        return best;
    Pos += 4;
    for (int answer = 0; answer < AnCount; ++answer) {
        QString owner;
        if (!ParseName(Reply, Pos, owner))
            break;
        // TYPE, CLASS, TTL and RDLENGTH.
        if (Pos + 10 > size || uchar(Reply.at(Pos + 1)) != 15)
            break;
        const qint32 rdLength = Word(Reply, Pos + 8);
        const qint32 rdata = Pos + 10;
        const qint32 rdataEnd = rdata + rdLength;
        if (rdLength < 3 || rdataEnd > size)
            break;
        const qint16 preference = qint16(Word(Reply, rdata));
        qint32 namePos = rdata + 2;
        QString exchanger;
        // The exchanger lies within its RDATA; its pointers lead to
        // earlier bytes, inside it too.
        if (!ParseNameWithin(Reply, rdataEnd, namePos, exchanger))
            break;
        if (!taken || preference < bestPreference) {
            taken = true;
            bestPreference = preference;
            best = exchanger;
        }
        lstDNS.append(exchanger);
        Pos = rdataEnd;
    }
    return best;
}

} // namespace modDNS
