#pragma once

#include "crawl/CrawlState.h"
#include "crawl/RunControlWindow.h"

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QtGlobal>

class CrawlRun;

// A search run of the harvester window: Start and Stop, the scheduler's
// tick (probe, resume dialog, one crawl step), the run clock with its
// limits and the periodic clean-up, and the activation that carries out the
// resume dialog's answer.
class RunControl
{
public:
    RunControl(RunControlWindow &window, CrawlRun &crawl);
    ~RunControl();

    // The run control of the loaded harvester window, null when none is
    // loaded: the resume dialog and the queues' menus act on it.
    static RunControl *Find();
    RunControlWindow &Window() { return w; }

    void cmdStart_Click();
    void cmdStop_Click();
    void tmrExtractor_Timer();
    void tmrTimer_Timer();
    void Form_Activate();
    void cmdSaveEmail_Click();
    void DeleteLink();
    void ClearTempFiles();
    // Takes up the crawl's queued links again (the resume dialog's answer).
    void ProcessLinks();
    // Loads the hidden menu window and pops up the queue's menu ("Main
    // Pages" or "Link Pages") at a point of the screen.
    void PopUpQueueMenu(RunControlWindow::Queue queue, QPoint globalAt);

    // The run-state pictures: 1 offline, 2 to 4 the busy animation.
    static QPixmap imgComp(int index);

private:
    bool Online() const;
    // A new run's first step, once the connection is known to be up.
    void FirstStep();
    void EndRun(const QString &message);
    // Shows frmMsgBox modally unless it is already open.
    void ShowMessage(const QString &message);

    RunControlWindow &w;
    CrawlRun &m_crawl;
    CrawlState &m_state = CrawlState::Program();
    qint32 m_ElapsedMs = 0;
    // The busy animation's next frame, 1 to 3.
    qint16 m_AnimFrame = 1;
    // Set while the clean-up runs: a message box of it lets the clock tick,
    // and a clean-up begun then would stack boxes on it.
    bool m_cleaning = false;
};
