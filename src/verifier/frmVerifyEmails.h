#pragma once

#include "platform/CommonDialog.h"
#include "shell/Forms.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class ListBox;
class QPushButton;
class QTimer;
class QToolButton;
class VbTimer;
class ctrl_SkinableForm;

// The address verifier: fetches addresses from a workbook and keeps those
// whose domain has a mail exchanger in the DNS.
class frmVerifyEmails : public QWidget, public FormHooks
{
    Q_OBJECT
public:
    frmVerifyEmails();

    void Form_Load() override;
    void Form_Unload() override;

    void cmdBrowse_Click();
    void cmdFetch_Click();
    void cmdVerify_Click();
    void cmdStop_Click();
    void cmdHelp_Click();
    void Timer_Timer();
    void tmrDisp_Timer();
    // One step of a run: the first address of lstEmail.
    void VerifyNextEmail();

    bool RunActive() const { return m_runActive; }
    bool StepUnderWay() const { return m_stepUnderWay; }

    ctrl_SkinableForm *objSkinable;
    QLineEdit *txtPath;
    QPushButton *cmdBrowse;
    CommonDialog cdgOpen;
    QPushButton *cmdFetch;
    ListBox *lstEmail;
    QLabel *lblLeads;
    QLabel *lblTotLeads;
    QPushButton *cmdVerify;
    QPushButton *cmdStop;
    ListBox *lstValid;
    QLabel *lblVLead;
    QLabel *lblVLeads;
    QLabel *lblDisp;
    QLabel *lblHr;
    QLabel *lblMin;
    QLabel *lblSec;
    QLabel *lblStatus;
    QLineEdit *txtDNS;
    ListBox *lstDNS;
    VbTimer *Timer;
    VbTimer *tmrDisp;
    QToolButton *cmdHelp;

    QString mLastEmail;
    qint16 mValidCount = 0;
    qint32 mElapsedMs = 0;

private:
    // Runs steps one after another while the run is active; the loop, not
    // nested calls, so that a list of any length keeps the stack flat.
    void RunSteps();
    void EndRun();
    // During a run the lists and the count are drawn a few times a second
    // rather than after every address, which would cost more than the
    // queries themselves.
    void ThrottleDrawing(bool on);
    void Redraw();

    bool m_runActive = false;
    bool m_stepUnderWay = false;
    QTimer *m_redraw;
};
