#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class CommonDialog;
class QObject;
class QPixmap;
class VbTimer;

// The harvester window as the run control reads and drives it: the search
// settings, the Start, Stop and Save Leads buttons, the results tab's
// queues, clock and labels, the run clock and the scheduler. Every call
// reads the window afresh. The window's adapter implements it.
class RunControlWindow
{
public:
    virtual ~RunControlWindow() = default;

    // The object whose destruction ends every run-control call that yields.
    virtual QObject *Owner() = 0;
    // True while the window is loaded; an unloaded window is deleted later.
    virtual bool Loaded() = 0;

    // The complete check of the search definition; false when it fails or
    // the window closed meanwhile. It traps nothing.
    virtual bool ValidateAll() = 0;
    // 0 search engines, 1 URL list, 2 single URL, -1 none chosen.
    virtual qint16 SearchType() = 0;
    // "Exclude Email Extraction" and "Build Knowledge Base" are ticked.
    virtual bool ExcludeEmails() = 0;
    virtual bool BuildKnowledgeBase() = 0;
    // The knowledge base's folder box and the free-space warning for a root.
    virtual QString KBPath() = 0;
    virtual void GetDiskSpace(const QString &Root) = 0;

    // The search settings as typed: page time-out (s), run time (min),
    // pages to scan and leads to fetch.
    virtual QString PageTimeoutText() = 0;
    virtual QString StopAfterText() = 0;
    virtual QString PagesLimitText() = 0;
    virtual QString LeadsLimitText() = 0;
    // The page time-out that every request carries, in ms.
    virtual qint32 &PageTimeoutMs() = 0;
    // Set once a limit has ended the run.
    virtual bool &SearchFinished() = 0;

    // The run clock (tmrTimer) and the crawl scheduler (tmrExtractor).
    virtual VbTimer &RunClock() = 0;
    virtual VbTimer &Scheduler() = 0;

    virtual void EnableStart(bool enabled) = 0;
    virtual void EnableStop(bool enabled) = 0;
    virtual void EnableSaveLeads(bool enabled) = 0;

    // "Main Pages" and "Link Pages".
    enum class Queue { MainPages, LinkPages };
    virtual int QueueCount(Queue queue) = 0;
    // The text of the queue's current row, "" when it has none.
    virtual QString QueueCurrentText(Queue queue) = 0;
    virtual void ClearQueue(Queue queue) = 0;
    // Every row of the leads list, as shown.
    virtual QStringList MailListRows() = 0;

    // The "no connection" note and the run-state picture.
    virtual void ShowNoConnection(bool shown) = 0;
    virtual void ShowRunPicture(const QPixmap &picture) = 0;
    // The elapsed-time labels.
    enum class Clock { Hours, Minutes, Seconds };
    virtual QString ClockText(Clock part) = 0;
    virtual void SetClockText(Clock part, const QString &text) = 0;
    // The knowledge base's page-count label and its caption.
    virtual void ShowKBCount(bool shown) = 0;
    virtual void SetKBCountText(const QString &text) = 0;

    // The save dialog of "Save Leads".
    virtual CommonDialog &SaveLeadsDialog() = 0;
};
