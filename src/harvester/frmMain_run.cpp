// The harvester window's run control: Start, Stop, the scheduler and the
// run clock, the resume answer, Save Leads, and the queues' right-click
// menus. The work is done by the crawl's RunControl.
#include "harvester/frmMain.h"

#include "crawl/RunControl.h"
#include "harvester/HarvesterRunWindow.h"
#include "runtime/Handlers.h"
#include "runtime/VbTimer.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

namespace
{
// Raises a list's MouseDown with the pressed button (1 left, 2 right, 4
// middle) and the position in the list.
class MouseDownFilter : public QObject
{
public:
    using Handler = std::function<void(qint16 Button, QPoint at)>;
    MouseDownFilter(QListWidget *list, Handler handler) : QObject(list), m_handler(std::move(handler))
    {
        list->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const qint16 button = mouse->button() == Qt::LeftButton    ? 1
                                  : mouse->button() == Qt::RightButton ? 2
                                  : mouse->button() == Qt::MiddleButton ? 4
                                                                        : 0;
            m_handler(button, mouse->position().toPoint());
            // The right click leaves the selected row as it was.
            return button == 2;
        }
        return false;
    }

private:
    Handler m_handler;
};
} // namespace

void frmMain::ConnectRunControl()
{
    m_runWindow = std::make_unique<HarvesterRunWindow>(*this);
    m_run = std::make_unique<RunControl>(*m_runWindow, Crawl());
    Handlers::On(cmdStart, &QPushButton::clicked, this, QStringLiteral("cmdStart->"), [this] { cmdStart_Click(); });
    Handlers::On(cmdStop, &QPushButton::clicked, this, QStringLiteral("Stop->"), [this] { cmdStop_Click(); });
    Handlers::On(cmdSaveEmail, &QPushButton::clicked, this, QStringLiteral("SaveLeads->"),
                 [this] { cmdSaveEmail_Click(); });
    Handlers::On(tmrExtractor, &VbTimer::Timer, this, QStringLiteral("tmrExtractor->"),
                 [this] { tmrExtractor_Timer(); });
    Handlers::On(tmrTimer, &VbTimer::Timer, this, QStringLiteral("tmrTimer-->"), [this] { tmrTimer_Timer(); });
    new MouseDownFilter(lstResult, [this](qint16 button, QPoint at) {
        ResumeNext([&] { lstResult_MouseDown(button, 0, float(at.x()), float(at.y())); });
    });
    new MouseDownFilter(lstDetails, [this](qint16 button, QPoint at) {
        ResumeNext([&] { lstDetails_MouseDown(button, 0, float(at.x()), float(at.y())); });
    });
}

void frmMain::cmdStart_Click()
{
    m_run->cmdStart_Click();
}

void frmMain::cmdStop_Click()
{
    m_run->cmdStop_Click();
}

void frmMain::tmrExtractor_Timer()
{
    m_run->tmrExtractor_Timer();
}

void frmMain::tmrTimer_Timer()
{
    m_run->tmrTimer_Timer();
}

void frmMain::Form_Activate()
{
    m_run->Form_Activate();
}

void frmMain::cmdSaveEmail_Click()
{
    m_run->cmdSaveEmail_Click();
}

void frmMain::DeleteLink()
{
    m_run->DeleteLink();
}

void frmMain::ClearTempFiles()
{
    m_run->ClearTempFiles();
}

void frmMain::lstResult_MouseDown(qint16 Button, qint16, float X, float Y)
{
    if (Button != 2)
        return;
    m_run->PopUpQueueMenu(RunControlWindow::Queue::MainPages,
                          lstResult->viewport()->mapToGlobal(QPoint(int(X), int(Y))));
}

void frmMain::lstDetails_MouseDown(qint16 Button, qint16, float X, float Y)
{
    if (Button != 2)
        return;
    m_run->PopUpQueueMenu(RunControlWindow::Queue::LinkPages,
                          lstDetails->viewport()->mapToGlobal(QPoint(int(X), int(Y))));
}
