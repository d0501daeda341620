#include "DnsTestSupport.h"

#include "TestSupportCore.h"
#include "runtime/ini.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace DnsTest
{

quint16 FreePort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

void UseServer(const QString &address, quint16 port)
{
    const QString conf = ini::GetAppPath() + QStringLiteral("resolv.conf");
    QFile file(conf);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write("# test resolver\nsearch example.test\nnameserver " + address.toLatin1() + "\n");
    TestSupport::SetSetting(QStringLiteral("ResolverConfigFile"), conf);
    TestSupport::SetSetting(QStringLiteral("DNSPort"), QString::number(port));
}

Dnsmasq::Dnsmasq(const QStringList &mxHosts)
{
    QStringList args{QStringLiteral("--no-daemon"),       QStringLiteral("--listen-address=127.0.0.1"),
                     QStringLiteral("--bind-interfaces"), QStringLiteral("--no-resolv"),
                     QStringLiteral("--no-hosts"),        QStringLiteral("--conf-file=/dev/null"),
                     QStringLiteral("--pid-file="),       QStringLiteral("--log-facility=/dev/null")};
    for (const QString &mx : mxHosts)
        args.append(QStringLiteral("--mx-host=") + mx);
    for (int attempt = 0; attempt < 5 && !m_started; ++attempt) {
        m_port = FreePort();
        m_process.setProgram(QStringLiteral("dnsmasq"));
        m_process.setArguments(args + QStringList{QStringLiteral("--port=%1").arg(m_port)});
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start();
        if (!m_process.waitForStarted(5000)) {
            m_error = m_process.errorString();
            continue;
        }
        // Ready once it answers a query.
        QUdpSocket client;
        static const char queryBytes[] =
            "\x12\x34\x01\x00\x00\x01\x00\x00\x00\x00\x00\x00\x04test\x00\x00\x0f\x00\x01";
        const QByteArray query(queryBytes, sizeof queryBytes - 1);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000 && m_process.state() == QProcess::Running) {
            client.writeDatagram(query, QHostAddress::LocalHost, m_port);
            if (client.waitForReadyRead(100)) {
                m_started = true;
                break;
            }
        }
        if (!m_started) {
            m_error = QString::fromLocal8Bit(m_process.readAll());
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
}

Dnsmasq::~Dnsmasq()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
}

ScriptedResponder::ScriptedResponder(Script script, QObject *parent)
    : QObject(parent), m_socket(new QUdpSocket(this)), m_script(std::move(script))
{
    m_socket->bind(QHostAddress::LocalHost, 0);
    connect(m_socket, &QUdpSocket::readyRead, this, [this] {
        while (m_socket->hasPendingDatagrams()) {
            const QNetworkDatagram query = m_socket->receiveDatagram();
            m_client = query.senderAddress();
            m_clientPort = quint16(query.senderPort());
            ++m_queries;
            for (const QByteArray &reply : m_script(query.data()))
                m_socket->writeDatagram(reply, m_client, m_clientPort);
            Q_EMIT queried();
        }
    });
}

quint16 ScriptedResponder::port() const
{
    return m_socket->localPort();
}

QByteArray Word(int value)
{
    QByteArray out(2, '\0');
    out[0] = char((value >> 8) & 0xFF);
    out[1] = char(value & 0xFF);
    return out;
}

QByteArray Name(const QByteArray &dotted)
{
    QByteArray out;
    for (const QByteArray &label : dotted.split('.')) {
        if (label.isEmpty())
            continue;
        out.append(char(label.size()));
        out.append(label);
    }
    return out + '\0';
}

QByteArray Pointer(int offset)
{
    return Word(0xC000 | offset);
}

QByteArray ReplyTo(const QByteArray &query, int anCount, const QByteArray &answers)
{
    QByteArray reply = query;
    reply[2] = char(0x81);
    reply[3] = char(0x80);
    reply.replace(6, 2, Word(anCount));
    return reply + answers;
}

QByteArray Answer(const QByteArray &owner, int type, const QByteArray &rdata)
{
    return owner + Word(type) + Word(1) + QByteArray("\x00\x00\x0e\x10", 4) + Word(int(rdata.size())) + rdata;
}

QByteArray MxRData(int preference, const QByteArray &exchanger)
{
    return Word(preference) + exchanger;
}

} // namespace DnsTest
