#pragma once

#include "crawl/CrawlState.h"
#include "crawl/PageIntake.h"

#include <QString>
#include <functional>
#include <memory>

class CrawlWindow;
class Hauler;

// One harvester window's crawl: the three senders that hand URLs to the
// downloader, the intake of the pages that come back, and the drivers of
// the three search types, each of which runs one crawl step per call.
class CrawlRun
{
public:
    // Requests go to downloader; its pages are handed to Intake() by the
    // window's handler.
    CrawlRun(CrawlWindow &window, Hauler &downloader);
    ~CrawlRun();

    // Senders.
    void DownloadNextPage(QString &URL);
    void DownloadMainPages();
    void DownloadPages();

    // Drivers: one crawl step each.
    void SearchEngines();
    void FromURLList();
    void FromURL();
    // One step of the driver of the chosen search type; none chosen: nothing.
    void Step();
    void ProcessLinks();

    // A new run begins; it reports an unusable proxy again.
    void BeginRun()
    {
        m_proxyReported = false;
        ++m_runMark;
    }
    // The run was stopped, finished by a limit or completed.
    void RunEnded() { ++m_runMark; }
    // Moves on whenever a run begins or ends, so that code which yielded or
    // waited (a link batch, a late probe answer) can tell whether the run it
    // began under still goes on.
    quint32 RunMark() const { return m_runMark; }
    // No request is on its way and no page waits in or goes through the
    // intake, so the queues say all there is to crawl.
    bool Idle() const;

    PageIntake &Intake() { return m_intake; }

    static const QString CompletedMessage;
    static const QString ScannedURLMessage;
    static const QString EnterURLMessage;
    static const QString Socks4Message;

private:
    // One of the two queues as a batch sends from it.
    struct Queue {
        std::function<int()> count;
        std::function<QString()> top;
        std::function<void()> removeTop;
    };
    bool SendBatch(const Queue &queue, int most, qint32 firstIndex);
    // One request through the proxy the window shows now: the downloader's
    // number for it, 0 when the window went away first.
    quint64 Send(const QString &URL, qint32 index);
    // Link pages before main pages; false when both queues are empty.
    bool QueueService();
    // The query address of keyword row k; an empty one moves the cursor on.
    void AskProvider(int k);
    bool Alive() const { return *m_alive; }
    // Stops the timers and shows the completion message.
    void Complete();

    CrawlWindow &m_window;
    CrawlState &m_state = CrawlState::Program();
    Hauler &m_hauler;
    PageIntake m_intake;
    bool m_proxyReported = false;
    quint32 m_runMark = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
