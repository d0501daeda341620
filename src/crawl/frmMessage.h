#pragma once

#include "shell/Forms.h"

#include <QDialog>

class QLabel;
class QPushButton;
class VbTimer;
class ctrl_SkinableForm;

// The resume dialog shown when a run finds the connection lost: "Resume
// Mode" waits for the connection silently, "Cancel" pauses the run, and
// every 10 s it probes by itself and resumes the run when the connection
// is back.
class frmMessage : public QDialog, public FormHooks
{
    Q_OBJECT
public:
    frmMessage();

    void Form_Load() override;
    void cmdResume_Click();
    void cmdCancel_Click();
    void tmrResume_Timer();

    ctrl_SkinableForm *objSkinable;
    QLabel *lblTitle;
    QLabel *lblOK;
    QLabel *lblCancel;
    QPushButton *cmdResume;
    QPushButton *cmdCancel;
    VbTimer *tmrResume;
};
