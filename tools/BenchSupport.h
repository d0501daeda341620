// Pieces the benchmarks share: a loopback HTTP site, a stall meter for the
// message loop and the resident memory of the process.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <unistd.h>

// A loopback HTTP site: start() listens on a free port of 127.0.0.1, reads
// each request up to its blank line and hands its path to answer(), which
// writes the reply.
class LoopbackSite : public QObject
{
public:
    void start()
    {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server->nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    if (!buffer->contains("\r\n\r\n"))
                        return;
                    const QByteArray path = buffer->split(' ').value(1);
                    buffer->clear();
                    answer(socket, path);
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_server->listen(QHostAddress::LocalHost, 0);
        port = m_server->serverPort();
    }

    std::atomic<quint16> port{0};

protected:
    virtual void answer(QTcpSocket *socket, const QByteArray &path) = 0;

private:
    QTcpServer *m_server = nullptr;
};

// The message loop's pulse: the largest gap between two ticks of a
// zero-interval timer, with the number of gaps over 16, 50 and 100 ms.
// With BENCH_GAPS set, each gap over gapsOverMs (0: none) goes to stderr
// with the time it ended, in seconds or in milliseconds, and state().
class Pulse
{
public:
    enum class EndIn { Seconds, Milliseconds };

    explicit Pulse(int gapsOverMs = 0, EndIn endIn = EndIn::Seconds)
    {
        const bool print = gapsOverMs > 0 && qEnvironmentVariableIsSet("BENCH_GAPS");
        const qint64 printOver = qint64(gapsOverMs) * 1'000'000;
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this, print, printOver, endIn] {
            const qint64 now = m_clock.nsecsElapsed();
            const qint64 gap = now - m_last;
            longest = qMax(longest, gap);
            over16 += gap > 16'000'000 ? 1 : 0;
            over50 += gap > 50'000'000 ? 1 : 0;
            over100 += gap > 100'000'000 ? 1 : 0;
            if (print && gap > printOver) {
                const QString at = endIn == EndIn::Seconds ? QString::asprintf("%.2f s", now / 1e9)
                                                           : QString::asprintf("%.1f ms", now / 1e6);
                std::fprintf(stderr, "gap %.1f ms ending at %s%s\n", gap / 1e6, qPrintable(at),
                             state ? qPrintable(state()) : "");
            }
            m_last = now;
        });
    }
    void start()
    {
        longest = 0;
        over16 = 0;
        over50 = 0;
        over100 = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    double longestMs() const { return longest / 1e6; }

    qint64 longest = 0;
    int over16 = 0;
    int over50 = 0;
    int over100 = 0;
    // Printed right after each gap's time.
    std::function<QString()> state;

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
};

// The process's resident memory in bytes after malloc hands back what it
// can; -1 if it cannot be read.
inline qint64 ResidentBytes()
{
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}
