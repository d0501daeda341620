#pragma once

#include "crawl/RunControlWindow.h"

class frmMain;
class QLabel;
class QListWidget;

// The harvester window's settings, buttons, results tab and timers as the
// run control reads and drives them.
class HarvesterRunWindow : public RunControlWindow
{
public:
    explicit HarvesterRunWindow(frmMain &window);

    QObject *Owner() override;
    bool Loaded() override;
    bool ValidateAll() override;
    qint16 SearchType() override;
    bool ExcludeEmails() override;
    bool BuildKnowledgeBase() override;
    QString KBPath() override;
    void GetDiskSpace(const QString &Root) override;
    QString PageTimeoutText() override;
    QString StopAfterText() override;
    QString PagesLimitText() override;
    QString LeadsLimitText() override;
    qint32 &PageTimeoutMs() override;
    bool &SearchFinished() override;
    VbTimer &RunClock() override;
    VbTimer &Scheduler() override;
    void EnableStart(bool enabled) override;
    void EnableStop(bool enabled) override;
    void EnableSaveLeads(bool enabled) override;
    int QueueCount(Queue queue) override;
    QString QueueCurrentText(Queue queue) override;
    void ClearQueue(Queue queue) override;
    QStringList MailListRows() override;
    void ShowNoConnection(bool shown) override;
    void ShowRunPicture(const QPixmap &picture) override;
    QString ClockText(Clock part) override;
    void SetClockText(Clock part, const QString &text) override;
    void ShowKBCount(bool shown) override;
    void SetKBCountText(const QString &text) override;
    CommonDialog &SaveLeadsDialog() override;

private:
    QListWidget *List(Queue queue) const;
    QLabel *ClockLabel(Clock part) const;

    frmMain &w;
};
