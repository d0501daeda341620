#include "crawl/RunControl.h"

#include "crawl/CrawlRun.h"
#include "crawl/frmMessage.h"
#include "crawl/frmTest.h"
#include "knowledgebase/KBFolder.h"
#include "platform/CommonDialog.h"
#include "platform/ConnectionMonitor.h"
#include "platform/ConnectionProbe.h"
#include "platform/ListProvider.h"
#include "runtime/AnsiText.h"
#include "runtime/MessageLoop.h"
#include "runtime/RuntimeError.h"
#include "runtime/Settings.h"
#include "runtime/VbTimer.h"
#include "shell/LeadsCsv.h"
#include "shell/MEmailExtractor.h"
#include "shell/frmDel.h"
#include "shell/frmMsgBox.h"

#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>

using namespace MEmailExtractor;

using Clock = RunControlWindow::Clock;

namespace
{
RunControl *g_harvesterRun = nullptr;

qint32 WholeNumber(const QString &text)
{
    return AnsiText::ToInt32(AnsiText::TrimBlanks(text));
}

// Drawn here: a crossed plug for offline, a turning wheel for busy.
QPixmap Draw(int index)
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    if (index == 1) {
        p.setPen(QPen(QColor(90, 90, 90), 3));
        p.drawLine(8, 16, 24, 16);
        p.drawLine(20, 10, 20, 22);
        p.setPen(QPen(QColor(200, 30, 30), 3));
        p.drawLine(6, 6, 26, 26);
        p.drawLine(26, 6, 6, 26);
        return picture;
    }
    for (int dot = 0; dot < 3; ++dot) {
        const bool lit = dot == index - 2;
        p.setBrush(lit ? QColor(30, 110, 200) : QColor(190, 200, 215));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(8 + dot * 8, 16), 3.5, 3.5);
    }
    return picture;
}
} // namespace

RunControl::RunControl(RunControlWindow &window, CrawlRun &crawl) : w(window), m_crawl(crawl)
{
    g_harvesterRun = this;
}

RunControl::~RunControl()
{
    if (g_harvesterRun == this)
        g_harvesterRun = nullptr;
}

RunControl *RunControl::Find()
{
    return g_harvesterRun && g_harvesterRun->w.Loaded() ? g_harvesterRun : nullptr;
}

QPixmap RunControl::imgComp(int index)
{
    static const QList<QPixmap> pictures = {Draw(1), Draw(2), Draw(3), Draw(4)};
    return pictures.value(index - 1);
}

bool RunControl::Online() const
{
    return ConnectionProbe::InternetCheckConnection(Settings::ConnectionProbeURL());
}

void RunControl::cmdStart_Click()
{
    QPointer<QObject> self = w.Owner();
    const bool valid = w.ValidateAll();
    if (!self || !valid)
        return;
    w.RunClock().setEnabled(true);
    w.EnableStop(true);
    w.EnableStart(false);
    w.EnableSaveLeads(false);

    m_state.PageTimeoutSeconds = WholeNumber(w.PageTimeoutText());
    w.PageTimeoutMs() = m_state.PageTimeoutSeconds * 1000;
    w.Scheduler().setInterval(w.PageTimeoutMs() + 1500);
    // Each tick asks the probe; it must find a fresh answer, not wait for one.
    static_assert(ConnectionMonitor::IdleAfterMs > 60 * 1000 + 1500);
    w.Scheduler().setEnabled(true);

    if (m_state.SearchPaused) {
        tmrExtractor_Timer();
        return;
    }
    m_crawl.BeginRun();
    if (!w.ExcludeEmails()) {
        ListProvider provider;
        FilterList = provider.GetFilterList();
        if (AnsiText::TrimBlanks(FilterList).isEmpty()) {
            provider.RefreshFilterList();
            YieldToMessageLoop();
            if (!self)
                return;
            FilterList = provider.GetFilterList();
        }
    }
    // The monitor's answer, which also wakes it for the ticks to come; while
    // it knows none yet (a host still being looked up), a probe of its own
    // decides, and the first step follows its answer unless the run has been
    // stopped or started anew meanwhile.
    if (Online()) {
        FirstStep();
        return;
    }
    const quint32 run = m_crawl.RunMark();
    ConnectionProbe::Probe(Settings::ConnectionProbeURL(), w.Owner(), [this, run](bool online) {
        if (online && run == m_crawl.RunMark() && w.Scheduler().Enabled() && !m_state.SearchPaused)
            TrapErrors(QStringLiteral("cmdStart->"), [&] { FirstStep(); });
    });
}

void RunControl::FirstStep()
{
    QPointer<QObject> self = w.Owner();
    const qint16 type = w.SearchType();
    m_crawl.Step();
    if (!self)
        return;
    if (type == 0)
        EmptyPageWaited = true;
    if (w.QueueCount(RunControlWindow::Queue::MainPages) == 0)
        w.ShowNoConnection(true);
}

void RunControl::cmdStop_Click()
{
    m_crawl.RunEnded();
    if (!w.SearchFinished()) {
        w.RunClock().setEnabled(false);
        w.Scheduler().setEnabled(false);
        w.EnableSaveLeads(true);
        w.EnableStart(true);
        m_state.SearchPaused = true;
    } else {
        w.EnableSaveLeads(true);
        w.RunClock().setEnabled(false);
        w.Scheduler().setEnabled(false);
        m_state.SearchPaused = false;
    }
}

void RunControl::tmrExtractor_Timer()
{
    QPointer<QObject> self = w.Owner();
    if (!Online()) {
        w.ShowRunPicture(imgComp(1));
        w.RunClock().setEnabled(false);
        w.Scheduler().setEnabled(true);
        // A tick that comes while the dialog is open does not open it again.
        if (!m_state.ResumeMode && !Forms::Find<frmMessage>())
            Forms::ExecModal(Forms::Load<frmMessage>());
        return;
    }
    if (m_state.ResumeMode) {
        m_state.ResumeMode = false;
        w.Scheduler().setEnabled(true);
        m_crawl.ProcessLinks();
        if (!self)
            return;
    }
    if (w.BuildKnowledgeBase()) {
        // The folder the writer stores into stands for its file system.
        w.GetDiskSpace(KBFolder::BaseFolder(w.KBPath()));
        if (!self)
            return;
    }
    if (w.QueueCount(RunControlWindow::Queue::MainPages) > 0)
        w.ShowNoConnection(false);
    m_crawl.Step();
}

void RunControl::EndRun(const QString &message)
{
    w.SearchFinished() = true;
    cmdStop_Click();
    w.RunClock().setEnabled(false);
    w.Scheduler().setEnabled(false);
    w.EnableStart(false);
    ShowMessage(message);
}

void RunControl::ShowMessage(const QString &message)
{
    if (Forms::Find<frmMsgBox>())
        return;
    MsgBoxText = message;
    frmMsgBox::ShowCurrent();
}

void RunControl::tmrTimer_Timer()
{
    static const int frames[4] = {0, 4, 2, 3};
    const int frame = qBound(1, int(m_AnimFrame), 3);
    w.ShowRunPicture(imgComp(frames[frame]));
    m_AnimFrame = qint16(frame % 3 + 1);

    const qint16 hours = AnsiText::ToInt16(AnsiText::TrimBlanks(w.ClockText(Clock::Hours)));
    const qint16 minutes = AnsiText::ToInt16(AnsiText::TrimBlanks(w.ClockText(Clock::Minutes)));
    if (AnsiText::RoundToInt16(hours * 60.0 + minutes) >=
        AnsiText::ToInt16(AnsiText::TrimBlanks(w.StopAfterText()))) {
        EndRun(QStringLiteral("Vantrel has scanned for specified time."));
        return;
    }
    if (PagesScanned >= WholeNumber(w.PagesLimitText())) {
        EndRun(QStringLiteral("Vantrel has scanned specified number of pages."));
        return;
    }
    if (LeadCount >= WholeNumber(w.LeadsLimitText())) {
        EndRun(QStringLiteral("Vantrel has fetched specified number of Leads."));
        return;
    }

    m_ElapsedMs += w.RunClock().Interval();
    w.SetClockText(Clock::Seconds, QString::number(m_ElapsedMs / 1000));
    static const qint16 cleanupMinutes[] = {59, 50, 40, 30, 20, 10};
    if (!m_cleaning && std::find(std::begin(cleanupMinutes), std::end(cleanupMinutes), minutes) !=
                           std::end(cleanupMinutes)) {
        const QScopedValueRollback<bool> cleaning(m_cleaning, true);
        // A failing purge must not hold the clock in its minute: the error
        // is reported and the clock still advances.
        TrapErrors(QStringLiteral("tmrTimer-->"), [&] {
            Forms::Load<frmTest>()->DeleteInetTempFiles();
            ClearTempFiles();
        });
    }
    qint16 minute = minutes;
    if (m_ElapsedMs >= 60000) {
        w.SetClockText(Clock::Seconds, QStringLiteral("0"));
        minute = qint16(minute + 1);
        w.SetClockText(Clock::Minutes, QString::number(minute));
        m_ElapsedMs = 0;
    }
    if (minute >= 60) {
        w.SetClockText(Clock::Hours, QString::number(hours + 1));
        w.SetClockText(Clock::Minutes, QStringLiteral("0"));
        w.SetClockText(Clock::Seconds, QStringLiteral("0"));
    }
    const bool kb = w.BuildKnowledgeBase();
    w.ShowKBCount(kb);
    if (kb)
        w.SetKBCountText(QString::number(KBPageCount));
}

void RunControl::Form_Activate()
{
    if (m_state.MessageStatus != QLatin1String("ok"))
        return;
    m_state.MessageStatus.clear();
    w.RunClock().setEnabled(true);
    w.Scheduler().setEnabled(true);
    if (m_state.ResumeMode)
        m_crawl.ProcessLinks();
}

void RunControl::cmdSaveEmail_Click()
{
    w.SaveLeadsDialog().DialogTitle = QStringLiteral("Save Leads");
    w.SaveLeadsDialog().Filter = QStringLiteral("Leads (*.csv)");
    w.SaveLeadsDialog().ShowSave();
    QString chosen = w.SaveLeadsDialog().FileName;
    if (chosen.isEmpty())
        return;
    // The writer adds ".csv" itself; a name chosen with it is not doubled.
    if (chosen.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        chosen.chop(4);
    w.SaveLeadsDialog().FileName = chosen;
    if (QFileInfo::exists(LeadsCsv::FileNameFor(chosen))) {
        ConfirmMode = 8;
        ConfirmText = QStringLiteral("File Exist. Do you wish to replace?");
        frmDel::Ask();
        return;
    }
    LeadsCsv::Write(LeadsCsv::FileNameFor(chosen), w.MailListRows());
}

void RunControl::DeleteLink()
{
    QPointer<QObject> self = w.Owner();
    YieldToMessageLoop();
    if (!self)
        return;
    w.Scheduler().setEnabled(true);
    m_crawl.DownloadMainPages();
}

void RunControl::ClearTempFiles()
{
    ResumeNext([] { Forms::Load<frmTest>()->DeleteTempFiles(); });
}

void RunControl::ProcessLinks()
{
    m_crawl.ProcessLinks();
}

void RunControl::PopUpQueueMenu(RunControlWindow::Queue queue, QPoint globalAt)
{
    frmTest *test = Forms::Load<frmTest>();
    QMenu *menu = queue == RunControlWindow::Queue::LinkPages ? test->mnuPopUp1 : test->mnuPopUp;
    menu->popup(globalAt);
}
