#include "platform/ConnectionAttempt.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QHostInfo>
#include <QMutex>
#include <QSocketNotifier>
#include <QThreadPool>
#include <QUrl>
#include <QWaitCondition>

#include <utility>

#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// A host name lookup on a worker thread. Attempts that ask for a host whose
// lookup still runs share it, so a resolver that never answers ties up one
// worker per host, not one per attempt.
struct ConnectionAttempt::Lookup {
    QMutex mutex;
    QWaitCondition done;
    bool finished = false;                      // under mutex
    QList<QHostAddress> addresses;              // under mutex
    QList<QPointer<ConnectionAttempt>> waiting; // window thread only

    bool Wait(QDeadlineTimer deadline)
    {
        QMutexLocker lock(&mutex);
        while (!finished)
            if (!done.wait(&mutex, deadline))
                break;
        return finished;
    }
    QList<QHostAddress> Addresses()
    {
        QMutexLocker lock(&mutex);
        return addresses;
    }
};

namespace
{
QHash<QString, std::weak_ptr<ConnectionAttempt::Lookup>> &runningLookups()
{
    static QHash<QString, std::weak_ptr<ConnectionAttempt::Lookup>> lookups;
    return lookups;
}

// Never destroyed: a lookup that hangs must not hold up the program's end.
QThreadPool &lookupThreads()
{
    static QThreadPool *pool = new QThreadPool;
    return *pool;
}

ConnectionAttempt::LookupHandler &lookupHandler()
{
    static ConnectionAttempt::LookupHandler handler;
    return handler;
}

// Where the workers hand their answers to the window thread. A worker may
// outlive the application object (a lookup that never answers), so it posts
// only to this receiver and only under the lock; the application's
// destruction takes the receiver away under the same lock before anything
// else of it goes. Never destroyed, like the workers' pool.
struct Mailbox {
    QMutex mutex;
    QObject *receiver = nullptr; // under mutex
};

Mailbox &mailbox()
{
    static Mailbox *box = new Mailbox;
    return *box;
}

void CloseMailbox()
{
    QObject *receiver = nullptr;
    {
        QMutexLocker lock(&mailbox().mutex);
        receiver = std::exchange(mailbox().receiver, nullptr);
    }
    // Answers posted and not yet delivered go with it.
    delete receiver;
}

// On the window thread, while the application object exists.
void OpenMailbox()
{
    QMutexLocker lock(&mailbox().mutex);
    if (mailbox().receiver || !QCoreApplication::instance())
        return;
    mailbox().receiver = new QObject;
    // Called first thing when the application object is destroyed.
    qAddPostRoutine(CloseMailbox);
}

template <typename Functor> void Post(Functor &&functor)
{
    QMutexLocker lock(&mailbox().mutex);
    if (mailbox().receiver)
        QMetaObject::invokeMethod(mailbox().receiver, std::forward<Functor>(functor), Qt::QueuedConnection);
}
} // namespace

ConnectionAttempt::LookupHandler ConnectionAttempt::SetLookupHandler(LookupHandler handler)
{
    return std::exchange(lookupHandler(), std::move(handler));
}

bool ConnectionAttempt::WaitForLookups(int ms)
{
    return lookupThreads().waitForDone(ms);
}

std::shared_ptr<ConnectionAttempt::Lookup> ConnectionAttempt::StartLookup(const QString &host)
{
    if (auto running = runningLookups().value(host).lock(); running && !running->Wait(QDeadlineTimer(0)))
        return running;
    auto lookup = std::make_shared<Lookup>();
    runningLookups().insert(host, lookup);
    OpenMailbox();
    lookupThreads().start([lookup, host, handler = lookupHandler()] {
        const QList<QHostAddress> addresses = handler ? handler(host) : QHostInfo::fromName(host).addresses();
        {
            QMutexLocker lock(&lookup->mutex);
            lookup->addresses = addresses;
            lookup->finished = true;
        }
        lookup->done.wakeAll();
        Post([lookup, addresses] {
            for (const QPointer<ConnectionAttempt> &attempt : std::exchange(lookup->waiting, {}))
                if (attempt)
                    attempt->LookedUp(addresses);
        });
    });
    return lookup;
}

ConnectionAttempt::ConnectionAttempt(const QString &url, int timeoutMs, QObject *parent) : QObject(parent)
{
    const QUrl address(url.trimmed());
    const QString scheme = address.scheme().toLower();
    int defaultPort = -1;
    if (scheme == QLatin1String("http"))
        defaultPort = 80;
    else if (scheme == QLatin1String("https"))
        defaultPort = 443;
    const int port = address.port(defaultPort);
    const QString host = address.host();
    if (!address.isValid() || host.isEmpty() || port <= 0) {
        Finish(false);
        return;
    }
    m_port = quint16(port);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { Finish(false); });
    m_deadline.start(timeoutMs);
    if (const QHostAddress literal(host); !literal.isNull()) {
        LookedUp({literal});
        return;
    }
    m_lookup = StartLookup(host);
    m_lookup->waiting.append(this);
}

ConnectionAttempt::~ConnectionAttempt()
{
    CloseSocket();
}

bool ConnectionAttempt::WaitBriefly(int ms)
{
    const QDeadlineTimer deadline(ms);
    if (!m_finished && !m_lookedUp && m_lookup) {
        if (!m_lookup->Wait(deadline))
            return false;
        LookedUp(m_lookup->Addresses());
    }
    while (!m_finished && m_fd >= 0) {
        pollfd watched{m_fd, POLLOUT, 0};
        if (::poll(&watched, 1, int(deadline.remainingTime())) <= 0)
            break;
        Check();
    }
    return m_finished;
}

void ConnectionAttempt::LookedUp(const QList<QHostAddress> &addresses)
{
    if (m_lookedUp || m_finished)
        return;
    m_lookedUp = true;
    m_addresses = addresses;
    ConnectNext();
}

void ConnectionAttempt::ConnectNext()
{
    CloseSocket();
    while (!m_finished && m_next < m_addresses.size()) {
        const QHostAddress &address = m_addresses.at(m_next++);
        sockaddr_storage storage{};
        socklen_t length = 0;
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            auto *in = reinterpret_cast<sockaddr_in *>(&storage);
            in->sin_family = AF_INET;
            in->sin_port = htons(m_port);
            in->sin_addr.s_addr = htonl(address.toIPv4Address());
            length = sizeof(sockaddr_in);
        } else if (address.protocol() == QAbstractSocket::IPv6Protocol) {
            auto *in6 = reinterpret_cast<sockaddr_in6 *>(&storage);
            in6->sin6_family = AF_INET6;
            in6->sin6_port = htons(m_port);
            const Q_IPV6ADDR bytes = address.toIPv6Address();
            memcpy(&in6->sin6_addr, &bytes, sizeof bytes);
            in6->sin6_scope_id = address.scopeId().toUInt();
            length = sizeof(sockaddr_in6);
        } else {
            continue;
        }
        m_fd = ::socket(storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            continue;
        if (::connect(m_fd, reinterpret_cast<const sockaddr *>(&storage), length) == 0) {
            Finish(true);
            return;
        }
        if (errno != EINPROGRESS) {
            CloseSocket();
            continue;
        }
        m_notifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Write, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &ConnectionAttempt::Check);
        return;
    }
    Finish(false);
}

void ConnectionAttempt::Check()
{
    if (m_finished || m_fd < 0)
        return;
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
        Finish(true);
    else
        ConnectNext();
}

void ConnectionAttempt::CloseSocket()
{
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

void ConnectionAttempt::Finish(bool online)
{
    if (m_finished)
        return;
    m_finished = true;
    m_online = online;
    m_deadline.stop();
    CloseSocket();
    QMetaObject::invokeMethod(
        this, [this, online] { emit Finished(online); }, Qt::QueuedConnection);
}
