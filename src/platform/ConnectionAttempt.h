#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class QSocketNotifier;

// One try to reach a web site: the host of the address is looked up on a
// worker thread, then a TCP connection is opened to its port (80 for http,
// 443 for https unless the address names one) without blocking, trying the
// host's addresses in turn. The socket is our own, so that a caller can
// wait on it alone. Finished
// comes once, from the event loop, at the latest when the deadline passes.
// An address without a usable host or port finishes at once, offline.
class ConnectionAttempt : public QObject
{
    Q_OBJECT
public:
    ConnectionAttempt(const QString &url, int timeoutMs, QObject *parent = nullptr);
    ~ConnectionAttempt() override;

    bool IsFinished() const { return m_finished; }
    bool Online() const { return m_online; }

    // Waits at most ms for the answer, watching only this attempt's lookup
    // and socket: no other event runs meanwhile. True when it finished.
    bool WaitBriefly(int ms);

    struct Lookup;

    // How a host name becomes addresses, on a worker thread (QHostInfo
    // unless a test puts another in place); the previous one comes back.
    using LookupHandler = std::function<QList<QHostAddress>(const QString &host)>;
    static LookupHandler SetLookupHandler(LookupHandler handler);
    // Waits at most ms for the lookups still running; true when none is.
    static bool WaitForLookups(int ms);

Q_SIGNALS:
    void Finished(bool online);

private:
    static std::shared_ptr<Lookup> StartLookup(const QString &host);
    void LookedUp(const QList<QHostAddress> &addresses);
    void ConnectNext();
    void Check();
    void CloseSocket();
    void Finish(bool online);

    quint16 m_port = 0;
    std::shared_ptr<Lookup> m_lookup;
    bool m_lookedUp = false;
    QList<QHostAddress> m_addresses;
    qsizetype m_next = 0;
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_deadline;
    bool m_finished = false;
    bool m_online = false;
};
