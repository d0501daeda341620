#include "platform/ConnectionMonitor.h"

#include "platform/ConnectionAttempt.h"
#include "platform/ConnectionProbe.h"

#include <QCoreApplication>
#include <QHash>

ConnectionMonitor &ConnectionMonitor::For(const QString &url)
{
    static QHash<QString, QPointer<ConnectionMonitor>> monitors;
    QPointer<ConnectionMonitor> &monitor = monitors[url];
    if (!monitor)
        monitor = new ConnectionMonitor(url, QCoreApplication::instance());
    return *monitor;
}

ConnectionMonitor::ConnectionMonitor(const QString &url, QObject *parent) : QObject(parent), m_url(url)
{
    m_refresh.setInterval(RefreshMs);
    connect(&m_refresh, &QTimer::timeout, this, [this] {
        if (m_askedAt.elapsed() > IdleAfterMs)
            m_refresh.stop();
        else
            Probe();
    });
}

bool ConnectionMonitor::Online()
{
    m_askedAt.start();
    if (!m_refresh.isActive())
        m_refresh.start();
    if (!Fresh()) {
        Probe();
        if (m_attempt && !m_waitedOnAttempt) {
            m_waitedOnAttempt = true;
            if (m_attempt->WaitBriefly(FirstWaitMs))
                Take(m_attempt->Online());
        }
    }
    return m_online;
}

bool ConnectionMonitor::Fresh() const
{
    return m_answeredAt.isValid() && m_answeredAt.elapsed() <= MaxAgeMs;
}

void ConnectionMonitor::Probe()
{
    if (m_attempt)
        return;
    m_attempt = new ConnectionAttempt(m_url, ConnectionProbe::DefaultTimeoutMs, this);
    m_waitedOnAttempt = false;
    connect(m_attempt, &ConnectionAttempt::Finished, this, &ConnectionMonitor::Take);
}

void ConnectionMonitor::Take(bool online)
{
    m_online = online;
    m_answeredAt.start();
    if (m_attempt) {
        m_attempt->disconnect(this);
        m_attempt->deleteLater();
        m_attempt = nullptr;
    }
}
