#include "verifier/frmVerifyEmails.h"

#include "runtime/AnsiText.h"
#include "runtime/Handlers.h"
#include "runtime/MessageLoop.h"
#include "runtime/RuntimeError.h"
#include "runtime/SystemMessageBox.h"
#include "runtime/VbTimer.h"
#include "runtime/ini.h"
#include "shell/Controls.h"
#include "shell/MEmailExtractor.h"
#include "shell/ctrl_SkinableForm.h"
#include "shell/frmHelp.h"
#include "shell/frmMsgBox.h"
#include "shell/modReadExcel.h"
#include "verifier/RowSizeDelegate.h"
#include "verifier/frmDNS.h"
#include "verifier/modDNS.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <limits>

using namespace Controls;

frmVerifyEmails::frmVerifyEmails()
{
    objSkinable = Window(this, QStringLiteral("frmVerifyEmails"), 9300, 7200);
    objSkinable->setCaption(QStringLiteral("Dized Ezovozer"));
    // The path row sits just below the frame's caption strip (720 twips high).
    txtPath = TextBox(this, QStringLiteral("txtPath"), 300, 780, 5700);
    cmdBrowse = Button(this, QStringLiteral("cmdBrowse"), QStringLiteral("&Browse"), 6150, 765, 1300);
    cmdFetch = Button(this, QStringLiteral("cmdFetch"), QStringLiteral("&Fetch"), 7600, 765, 1300);
    lstEmail = List(this, QStringLiteral("lstEmail"), 300, 1300, 4200, 3900);
    lstValid = List(this, QStringLiteral("lstValid"), 4700, 1300, 4200, 3900);
    lblLeads = Label(this, QStringLiteral("lblLeads"), QStringLiteral("Total Leads:"), 300, 5350, 1300);
    lblTotLeads = Label(this, QStringLiteral("lblTotLeads"), QStringLiteral("0"), 1650, 5350, 1500);
    lblVLead = Label(this, QStringLiteral("lblVLead"), QStringLiteral("Valid Leads:"), 4700, 5350, 1300);
    lblVLeads = Label(this, QStringLiteral("lblVLeads"), QStringLiteral("0"), 6050, 5350, 1500);
    lblDisp = Label(this, QStringLiteral("lblDisp"), QStringLiteral("Time Taken:"), 300, 5850, 1300);
    lblHr = Label(this, QStringLiteral("lblHr"), QStringLiteral("0"), 1650, 5850, 400);
    Label(this, QString(), QStringLiteral(":"), 2050, 5850, 150);
    lblMin = Label(this, QStringLiteral("lblMin"), QStringLiteral("0"), 2200, 5850, 400);
    Label(this, QString(), QStringLiteral(":"), 2600, 5850, 150);
    lblSec = Label(this, QStringLiteral("lblSec"), QStringLiteral("0"), 2750, 5850, 400);
    cmdVerify = Button(this, QStringLiteral("cmdVerify"), QStringLiteral("&Verify"), 4700, 5800, 1300);
    cmdStop = Button(this, QStringLiteral("cmdStop"), QStringLiteral("&Stop"), 6150, 5800, 1300);
    cmdHelp = Place(new QToolButton(this), QStringLiteral("cmdHelp"), 8400, 5800, 500, 390);
    cmdHelp->setAutoRaise(true);
    lblStatus = Label(this, QStringLiteral("lblStatus"), QString(), 300, 6450, 8600);
    txtDNS = TextBox(this, QStringLiteral("txtDNS"), 300, 6450, 2000);
    txtDNS->hide();
    lstDNS = List(this, QStringLiteral("lstDNS"), 2400, 6450, 2000, 400);
    lstDNS->hide();
    // One line of text a row: the views need not measure every row again
    // each time the first one leaves, and lay out a few rows at a time.
    for (QListWidget *list : {lstEmail, lstValid, lstDNS}) {
        list->setUniformItemSizes(true);
        list->setLayoutMode(QListView::Batched);
        list->setBatchSize(10);
        list->setItemDelegate(new RowSizeDelegate(list));
    }
    Timer = new VbTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    tmrDisp = new VbTimer(this);
    tmrDisp->setObjectName(QStringLiteral("tmrDisp"));
    tmrDisp->setInterval(1000);
    m_redraw = new QTimer(this);
    m_redraw->setInterval(100);
    connect(m_redraw, &QTimer::timeout, this, &frmVerifyEmails::Redraw);
    cdgOpen.DialogTitle = QStringLiteral("Select workbook");
    cdgOpen.Filter = QStringLiteral("Workbooks (*.xls *.xlsx *.csv);;All files (*)");

    Handlers::On(cmdBrowse, &QPushButton::clicked, this, QStringLiteral("cmdBrowse->"),
                 [this](bool) { cmdBrowse_Click(); });
    Handlers::On(cmdFetch, &QPushButton::clicked, this, QStringLiteral("cmdFetch->"),
                 [this](bool) { cmdFetch_Click(); });
    Handlers::On(cmdVerify, &QPushButton::clicked, this, QStringLiteral("cmdVerify->"),
                 [this](bool) { cmdVerify_Click(); });
    Handlers::On(cmdStop, &QPushButton::clicked, this, QStringLiteral("cmdStop->"),
                 [this](bool) { cmdStop_Click(); });
    Handlers::On(cmdHelp, &QToolButton::clicked, this, QStringLiteral("cmdHelp->"),
                 [this](bool) { cmdHelp_Click(); });
    Handlers::On(Timer, &VbTimer::Timer, this, QStringLiteral("Timer->"), [this] { Timer_Timer(); });
    Handlers::On(tmrDisp, &VbTimer::Timer, this, QStringLiteral("tmrDisp->"), [this] { tmrDisp_Timer(); });
}

void frmVerifyEmails::Form_Load()
{
    Skin(objSkinable, this, 8);
    cmdHelp->setIcon(QIcon(QPixmap(ini::GetAppPath() + QStringLiteral("Images/img_Help.gif"))));
    modDNS::LoadDNSForm();
    QPointer<frmVerifyEmails> self = this;
    modDNS::DNSForm->ListExchanger = [self](const QString &name) {
        if (self)
            self->lstDNS->addItem(name);
    };
    txtDNS->setText(modDNS::GetDNSServer());
    Timer->setInterval(10000);
    Timer->setEnabled(false);
    tmrDisp->setEnabled(false);
    const QString home = ini::GetAppPath();
    for (const char *folder : {"VerifiedSCV", "UnVerifiedSCV"}) {
        if (!QDir(home + QLatin1String(folder)).exists())
            QDir().mkpath(home + QLatin1String(folder));
    }
    lblSec->setText(QStringLiteral("0"));
    lblMin->setText(QStringLiteral("0"));
    lblHr->setText(QStringLiteral("0"));
    lblStatus->hide();
    modReadExcel::SetTarget(2, this,
                            {[self] { return self ? self->txtPath->text() : QString(); },
                             [self](const QString &email) {
                                 if (self)
                                     self->lstEmail->addItem(email);
                             },
                             [self] {
                                 if (self)
                                     self->txtPath->setFocus();
                             }});
}

void frmVerifyEmails::Form_Unload()
{
    ThrottleDrawing(false);
    m_runActive = false;
    Timer->setEnabled(false);
    tmrDisp->setEnabled(false);
    modReadExcel::WithdrawTarget(this);
}

void frmVerifyEmails::cmdBrowse_Click()
{
    cdgOpen.ShowOpen();
    if (!cdgOpen.FileName.isEmpty())
        txtPath->setText(cdgOpen.FileName);
}

void frmVerifyEmails::cmdFetch_Click()
{
    if (AnsiText::TrimBlanks(txtPath->text()).isEmpty())
        return;
    // A path that names no readable file gets the reader's own report.
    QFile probe(txtPath->text());
    if (!probe.open(QIODevice::ReadOnly)) {
        MsgBox(QStringLiteral("File does not exists"), Vb::Information);
        txtPath->setFocus();
        return;
    }
    probe.close();
    MEmailExtractor::ExcelTarget = 2;
    QPointer<frmVerifyEmails> self = this;
    modReadExcel::ReadExcel();
    if (self)
        lblTotLeads->setText(QString::number(lstEmail->count()));
}

void frmVerifyEmails::cmdVerify_Click()
{
    if (lstEmail->count() == 0) {
        frmMsgBox::Show(QStringLiteral("Please enter EmailIDs to verify."));
        return;
    }
    if (m_runActive)
        return;
    m_runActive = true;
    Timer->setEnabled(true);
    tmrDisp->setEnabled(true);
    RunSteps();
}

void frmVerifyEmails::cmdStop_Click()
{
    // The clock stops with the run, so that it shows the time the runs took.
    m_runActive = false;
    Timer->setEnabled(false);
    tmrDisp->setEnabled(false);
}

void frmVerifyEmails::Timer_Timer()
{
    if (m_runActive && !m_stepUnderWay)
        RunSteps();
}

void frmVerifyEmails::RunSteps()
{
    if (m_stepUnderWay)
        return;
    QPointer<frmVerifyEmails> self = this;
    ThrottleDrawing(true);
    while (self && m_runActive && !m_stepUnderWay) {
        if (lstEmail->count() == 0) {
            EndRun();
            break;
        }
        VerifyNextEmail();
    }
    if (self && !m_stepUnderWay)
        ThrottleDrawing(false);
}

void frmVerifyEmails::ThrottleDrawing(bool on)
{
    for (QWidget *w : {static_cast<QWidget *>(lstEmail), static_cast<QWidget *>(lstValid),
                       static_cast<QWidget *>(lblVLeads)})
        w->setUpdatesEnabled(!on);
    if (on)
        m_redraw->start();
    else
        m_redraw->stop();
}

void frmVerifyEmails::Redraw()
{
    for (QWidget *w : {static_cast<QWidget *>(lstEmail), static_cast<QWidget *>(lstValid),
                       static_cast<QWidget *>(lblVLeads)}) {
        w->setUpdatesEnabled(true);
        w->repaint();
        w->setUpdatesEnabled(false);
    }
}

void frmVerifyEmails::VerifyNextEmail()
{
    QPointer<frmVerifyEmails> self = this;
    m_stepUnderWay = true;
    ResumeNext([&] { lstDNS->clear(); });
    if (lstEmail->count() > 0 && lstEmail->item(0)->text() == mLastEmail) {
        ResumeNext([&] { delete lstEmail->takeItem(0); });
        YieldToMessageLoop();
        if (!self)
            return;
        if (lstEmail->count() == 0) {
            m_stepUnderWay = false;
            EndRun();
            return;
        }
    }
    if (lstEmail->count() == 0) {
        m_stepUnderWay = false;
        return;
    }
    mLastEmail = lstEmail->item(0)->text();
    const QString domain = AnsiText::Mid(mLastEmail, AnsiText::InStr(1, mLastEmail, QStringLiteral("@")) + 1);
    // The caller's reference keeps the resolver alive through its wait,
    // even when the window closes and a new one replaces it.
    const std::shared_ptr<frmDNS> resolver = modDNS::DNSForm;
    const QString server = txtDNS->text();
    if (resolver)
        ResumeNext([&] { resolver->MX_Query(server, domain); });
    if (!self)
        return;
    if (lstDNS->count() > 0) {
        ResumeNext([&] { lstValid->addItem(mLastEmail); });
        ResumeNext([&] {
            if (mValidCount == std::numeric_limits<qint16>::max())
                Raise(6);
            ++mValidCount;
        });
        lblVLeads->setText(QString::number(mValidCount));
    }
    ResumeNext([&] {
        if (lstEmail->count() > 0)
            delete lstEmail->takeItem(0);
    });
    m_stepUnderWay = false;
}

void frmVerifyEmails::EndRun()
{
    tmrDisp->setEnabled(false);
    Timer->setEnabled(false);
    m_runActive = false;
    lblStatus->setText(QStringLiteral("Vantrel has completed Email-ID verification."));
    lblStatus->show();
}

void frmVerifyEmails::tmrDisp_Timer()
{
    mElapsedMs += tmrDisp->Interval();
    lblSec->setText(QString::number(mElapsedMs / 1000));
    if (mElapsedMs >= 60000) {
        lblSec->setText(QStringLiteral("0"));
        const qint32 minutes = lblMin->text().toInt() + 1;
        lblMin->setText(QString::number(minutes));
        mElapsedMs = 0;
        if (minutes >= 60) {
            lblHr->setText(QString::number(lblHr->text().toInt() + 1));
            lblMin->setText(QStringLiteral("0"));
        }
    }
}

void frmVerifyEmails::cmdHelp_Click()
{
    MEmailExtractor::HelpPage = ini::GetAppPath() + QStringLiteral("HelpFiles/leadsverifier.htm");
    Forms::Show<frmHelp>();
}
