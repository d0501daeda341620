#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class ConnectionAttempt;

// Keeps a recent answer to "can this address be reached?" for callers that
// need one at once (a timer tick, a button). The monitor of an address is
// made at the first ask; while it is asked it probes again every
// RefreshMs, and it goes quiet once nobody has asked for IdleAfterMs.
//
// The answer is the last finished probe's. When there is none yet, or it is
// older than MaxAgeMs, the ask starts a probe and waits up to FirstWaitMs
// for it on that probe's own socket (nothing else runs meanwhile); a probe
// that has not answered by then leaves the last known answer, which is
// offline for an address never reached. Offline is the answer that loses
// nothing: a run waits instead of fetching pages into a dead connection.
class ConnectionMonitor : public QObject
{
    Q_OBJECT
public:
    static constexpr int RefreshMs = 2000;
    static constexpr int MaxAgeMs = 6000;
    // Longer than the longest pause between a search run's scheduler ticks
    // (a 60 s page time-out and 1.5 s): a tick that found the monitor gone
    // quiet would wait on a new probe while the window stands still.
    static constexpr int IdleAfterMs = 65000;
    static constexpr int FirstWaitMs = 50;

    // The monitor of url (the address as written).
    static ConnectionMonitor &For(const QString &url);

    bool Online();

private:
    explicit ConnectionMonitor(const QString &url, QObject *parent);
    bool Fresh() const;
    void Probe();
    void Take(bool online);

    QString m_url;
    QPointer<ConnectionAttempt> m_attempt;
    bool m_waitedOnAttempt = false;
    bool m_online = false;
    QElapsedTimer m_answeredAt;
    QElapsedTimer m_askedAt;
    QTimer m_refresh;
};
