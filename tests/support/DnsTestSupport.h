#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <functional>

class QUdpSocket;

// DNS servers on loopback for the resolver's tests, and the pieces of
// hand-made replies.
namespace DnsTest
{

// A UDP port on 127.0.0.1 that nothing listens on just now.
quint16 FreePort();

// Points the program at a DNS server: a resolver configuration file in the
// program folder naming address, and the DNSPort setting.
void UseServer(const QString &address, quint16 port);

// dnsmasq on 127.0.0.1 at a free port, answering for the given MX records
// ("domain,exchanger,preference") and nothing else.
class Dnsmasq
{
public:
    explicit Dnsmasq(const QStringList &mxHosts);
    ~Dnsmasq();
    // False when dnsmasq could not be started or did not answer.
    bool started() const { return m_started; }
    quint16 port() const { return m_port; }
    QString error() const { return m_error; }

private:
    QProcess m_process;
    quint16 m_port = 0;
    bool m_started = false;
    QString m_error;
};

// A UDP server on 127.0.0.1 whose script turns each query into the
// datagrams it sends back (none: the query goes unanswered).
class ScriptedResponder : public QObject
{
    Q_OBJECT
public:
    using Script = std::function<QList<QByteArray>(const QByteArray &query)>;
    explicit ScriptedResponder(Script script, QObject *parent = nullptr);
    quint16 port() const;
    // Where the last query came from, so that a test can send it strays.
    QHostAddress clientAddress() const { return m_client; }
    quint16 clientPort() const { return m_clientPort; }
    int queries() const { return m_queries; }
    void setScript(Script script) { m_script = std::move(script); }

Q_SIGNALS:
    void queried();

private:
    QUdpSocket *m_socket;
    Script m_script;
    QHostAddress m_client;
    quint16 m_clientPort = 0;
    int m_queries = 0;
};

// Reply pieces: a name in labels, a pointer, a reply to query with the
// given answer count and answer bytes, an MX answer.
QByteArray Name(const QByteArray &dotted);
QByteArray Pointer(int offset);
QByteArray ReplyTo(const QByteArray &query, int anCount, const QByteArray &answers);
QByteArray Answer(const QByteArray &owner, int type, const QByteArray &rdata);
QByteArray MxRData(int preference, const QByteArray &exchanger);
QByteArray Word(int value);

} // namespace DnsTest
