#include "verifier/frmDNS.h"

#include "runtime/AnsiText.h"
#include "runtime/VbTimer.h"
#include "verifier/modDNS.h"

#include <QEventLoop>
#include <QStringList>
#include <QUdpSocket>

frmDNS::frmDNS() : Winsock2(new QUdpSocket(this)), Timer2(new VbTimer(this))
{
    Timer2->setInterval(1000);
    m_dnsPort = modDNS::DNSPort();
    connect(Winsock2, &QUdpSocket::readyRead, this, [this] { Winsock2_DataArrival(0); });
    connect(Winsock2, &QUdpSocket::errorOccurred, this, [this] { Winsock2_Error(); });
    connect(Timer2, &VbTimer::Timer, this, &frmDNS::Timer2_Timer);
}

frmDNS::~frmDNS() = default;

void frmDNS::Form_Load()
{
    ServerShown = modDNS::GetDNSServer();
}

QString frmDNS::MX_Query(const QString &DNSServer, const QString &Domain)
{
    if (m_waiting)
        return {};
    const QByteArray packet = modDNS::DNSQueryPacket(Domain);
    QHostAddress server;
    if (packet.isEmpty() || !server.setAddress(DNSServer))
        return {};
    const quint16 port = m_dnsPort;

    // Connected, so that the system reports a server that refuses the port
    // at once, and delivers nothing but that peer's datagrams.
    if (Winsock2->state() != QAbstractSocket::ConnectedState || m_server != server || m_port != port) {
        Winsock2->abort();
        Winsock2->connectToHost(server, port);
    }
    m_server = server;
    m_port = port;
    qint32 questionPos = 12;
    m_question.clear();
    modDNS::ParseName(packet, questionPos, m_question);
    DataReceived = false;
    m_errorState = false;
    m_waiting = true;
    if (Winsock2->write(packet) != packet.size())
        m_errorState = true;
    Timer2->setEnabled(true);
    TickCount = 0;

    QEventLoop wait;
    m_wait = &wait;
    while (!DataReceived && TickCount < 10 && !m_errorState) {
        m_woken = false;
        wait.exec();
        // Ended from outside (the program is quitting): the wait is over.
        if (!m_woken)
            break;
    }
    m_wait = nullptr;
    m_waiting = false;
    Timer2->setEnabled(false);
    if (m_errorState || !DataReceived)
        return {};

    const quint16 anCount =
        DNSReply.size() >= 8 ? quint16((uchar(DNSReply.at(6)) << 8) | uchar(DNSReply.at(7))) : 0;
    QStringList exchangers;
    const QString best = modDNS::GetMXName(DNSReply, 12, anCount, exchangers);
    if (ListExchanger) {
        for (const QString &name : std::as_const(exchangers))
            ListExchanger(name);
    }
    return AnsiText::TrimBlanks(best);
}

void frmDNS::Winsock2_DataArrival(qint32)
{
    QByteArray data(65536, Qt::Uninitialized);
    bool first = true;
    do {
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 size = Winsock2->readDatagram(data.data(), data.size(), &sender, &senderPort);
        if (size < 0) {
            // Readable with no datagram: the system reports an error for
            // the connected peer (its port refused the query).
            if (first)
                Winsock2_Error();
            return;
        }
        first = false;
        if (!m_waiting || DataReceived || size < 2)
            continue;
        if (!sender.isEqual(m_server, QHostAddress::TolerantConversion) || senderPort != m_port)
            continue;
        const QByteArray datagram = data.left(size);
        if (quint16((uchar(datagram.at(0)) << 8) | uchar(datagram.at(1))) != modDNS::QueryId)
            continue;
        // The same ID serves every query: the question tells this query's
        // reply from a late one. A question that cannot be read tells
        // nothing; such a reply still ends the wait, and its walk gives "".
        qint32 pos = 12;
        QString question;
        if (modDNS::ParseName(datagram, pos, question) &&
            question.compare(m_question, Qt::CaseInsensitive) != 0)
            continue;
        DNSReply = datagram;
        DataReceived = true;
        wake();
    } while (Winsock2->hasPendingDatagrams());
}

void frmDNS::Winsock2_Error()
{
    if (!m_waiting)
        return;
    m_errorState = true;
    wake();
}

void frmDNS::Timer2_Timer()
{
    ++TickCount;
    if (TickCount > 10)
        Timer2->setEnabled(false);
    wake();
}

void frmDNS::wake()
{
    if (m_wait) {
        m_woken = true;
        m_wait->quit();
    }
}
