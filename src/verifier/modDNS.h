#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class frmDNS;

// DNS mail-exchanger queries: the datagram sent, the walk of the reply and
// the resolver instance that the verifier uses.
namespace modDNS
{

// The ID of every query, bytes 0x11 0xDF.
inline constexpr quint16 QueryId = 4575;
// The buffer a query is built in: a longer datagram is not sent.
inline constexpr int QueryBufferSize = 4001;
// Bounds of the reply walk: RFC 1035's longest name, and pointers followed
// within one name.
inline constexpr int MaxNameBytes = 255;
inline constexpr int MaxPointers = 127;

// The resolver that the verifier window made at its last load.
extern std::shared_ptr<frmDNS> DNSForm;
// Makes a new resolver, loads it and stores it in DNSForm.
void LoadDNSForm();

// The address of the machine's first DNS server (the first valid
// "nameserver" line of the resolver configuration), or "".
QString GetDNSServer();
// The UDP port that queries go to; 53 unless the DNSPort setting says
// otherwise.
quint16 DNSPort();

// The QNAME of Domain without its closing 0 byte, one character per byte
// (windows-1252); error 5 for a label over 255 characters.
QString MakeQName(const QString &Domain);
// The query datagram for Domain, or empty when it cannot be built.
QByteArray DNSQueryPacket(const QString &Domain);

// Appends the name found at Pos to Name and moves Pos past it. False when
// the name cannot be read whole within the datagram: a truncation, a label
// length of 64 to 191, a pointer that does not lead to an earlier offset,
// more than MaxPointers pointers, or a name over MaxNameBytes.
bool ParseName(const QByteArray &Reply, qint32 &Pos, QString &Name);

// Walks the question at Pos and at most AnCount answers after it, up to the
// first answer that is no MX record or cannot be read whole. Each
// exchanger read is appended to lstDNS in answer order; the result is the
// exchanger of the lowest preference (signed 16-bit; the earlier answer on
// a tie), or "".
QString GetMXName(const QByteArray &Reply, qint32 Pos, quint16 AnCount, QStringList &lstDNS);

} // namespace modDNS
