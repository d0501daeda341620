#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <functional>

class QEventLoop;
class QUdpSocket;
class VbTimer;

// The resolver: one UDP socket and a one-second timer on the window thread.
// It is no window, so it never keeps the program running.
class frmDNS : public QObject
{
    Q_OBJECT
public:
    frmDNS();
    ~frmDNS() override;

    void Form_Load();

    // Sends one MX query for Domain to DNSServer and waits about 10 s at
    // most, letting the message loop run; the exchanger of the lowest
    // preference, or "". Every exchanger read goes to ListExchanger. Not
    // entered again while it waits: such a call returns "".
    QString MX_Query(const QString &DNSServer, const QString &Domain);

    // Where the exchanger names of a reply are listed (the verifier's lstDNS).
    std::function<void(const QString &)> ListExchanger;

    void Winsock2_DataArrival(qint32 bytesTotal);
    void Winsock2_Error();
    void Timer2_Timer();

    QUdpSocket *Winsock2;
    VbTimer *Timer2;
    bool DataReceived = false;
    qint32 TickCount = 0;
    QByteArray DNSReply;
    // The server shown by the load; nothing else reads it.
    QString ServerShown;

private:
    void wake();

    bool m_waiting = false;
    bool m_errorState = false;
    bool m_woken = false;
    QEventLoop *m_wait = nullptr;
    QHostAddress m_server;
    quint16 m_port = 0;
    // The port queries go to, read once when the resolver is made.
    quint16 m_dnsPort = 53;
    QString m_question;
};
