#include "harvester/HarvesterRunWindow.h"

#include "harvester/frmMain.h"
#include "runtime/VbTimer.h"
#include "shell/ListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

HarvesterRunWindow::HarvesterRunWindow(frmMain &window) : w(window) {}

QObject *HarvesterRunWindow::Owner()
{
    return &w;
}

bool HarvesterRunWindow::Loaded()
{
    return Forms::Find<frmMain>() == &w;
}

bool HarvesterRunWindow::ValidateAll()
{
    QPointer<frmMain> self = &w;
    w.ValidateAll();
    return self && w.ValidationOK;
}

qint16 HarvesterRunWindow::SearchType()
{
    return w.SearchType();
}

bool HarvesterRunWindow::ExcludeEmails()
{
    return w.chkEmail->isChecked();
}

bool HarvesterRunWindow::BuildKnowledgeBase()
{
    return w.chkKB->isChecked();
}

QString HarvesterRunWindow::KBPath()
{
    return w.txtPath->text();
}

void HarvesterRunWindow::GetDiskSpace(const QString &Root)
{
    w.GetDiskSpace(Root);
}

QString HarvesterRunWindow::PageTimeoutText()
{
    return w.cmbPage->currentText();
}

QString HarvesterRunWindow::StopAfterText()
{
    return w.cmbStop->currentText();
}

QString HarvesterRunWindow::PagesLimitText()
{
    return w.cmbSearched->currentText();
}

QString HarvesterRunWindow::LeadsLimitText()
{
    return w.cmbEmail->currentText();
}

qint32 &HarvesterRunWindow::PageTimeoutMs()
{
    return w.PageTimeoutMs;
}

bool &HarvesterRunWindow::SearchFinished()
{
    return w.SearchFinished;
}

VbTimer &HarvesterRunWindow::RunClock()
{
    return *w.tmrTimer;
}

VbTimer &HarvesterRunWindow::Scheduler()
{
    return *w.tmrExtractor;
}

void HarvesterRunWindow::EnableStart(bool enabled)
{
    w.cmdStart->setEnabled(enabled);
}

void HarvesterRunWindow::EnableStop(bool enabled)
{
    w.cmdStop->setEnabled(enabled);
}

void HarvesterRunWindow::EnableSaveLeads(bool enabled)
{
    w.cmdSaveEmail->setEnabled(enabled);
}

ListBox *HarvesterRunWindow::List(Queue queue) const
{
    return queue == Queue::LinkPages ? w.lstDetails : w.lstResult;
}

int HarvesterRunWindow::QueueCount(Queue queue)
{
    return List(queue)->count();
}

QString HarvesterRunWindow::QueueCurrentText(Queue queue)
{
    const ListBox *list = List(queue);
    return list->text(list->currentRow());
}

void HarvesterRunWindow::ClearQueue(Queue queue)
{
    List(queue)->clear();
}

QStringList HarvesterRunWindow::MailListRows()
{
    return w.lstMailList->texts();
}

void HarvesterRunWindow::ShowNoConnection(bool shown)
{
    w.lblInet->setVisible(shown);
}

void HarvesterRunWindow::ShowRunPicture(const QPixmap &picture)
{
    w.imgDisp->setPixmap(picture);
}

QLabel *HarvesterRunWindow::ClockLabel(Clock part) const
{
    switch (part) {
    case Clock::Hours:
        return w.lblHr;
    case Clock::Minutes:
        return w.lblMin;
    case Clock::Seconds:
        break;
    }
    return w.lblSec;
}

QString HarvesterRunWindow::ClockText(Clock part)
{
    return ClockLabel(part)->text();
}

void HarvesterRunWindow::SetClockText(Clock part, const QString &text)
{
    ClockLabel(part)->setText(text);
}

void HarvesterRunWindow::ShowKBCount(bool shown)
{
    w.lblKB->setVisible(shown);
    w.lblKBCount->setVisible(shown);
}

void HarvesterRunWindow::SetKBCountText(const QString &text)
{
    w.lblKBCount->setText(text);
}

CommonDialog &HarvesterRunWindow::SaveLeadsDialog()
{
    return w.cdgSaveEmail;
}
