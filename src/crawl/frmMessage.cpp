#include "crawl/frmMessage.h"

#include "crawl/CrawlState.h"
#include "crawl/RunControl.h"
#include "platform/ConnectionProbe.h"
#include "runtime/Handlers.h"
#include "runtime/Settings.h"
#include "runtime/VbTimer.h"
#include "shell/Controls.h"
#include "shell/ctrl_SkinableForm.h"

#include <QLabel>
#include <QPushButton>

frmMessage::frmMessage()
{
    objSkinable = Controls::Window(this, QStringLiteral("frmMessage"), 6600, 3300);
    setWindowTitle(QStringLiteral("Resume Support"));
    objSkinable->setCaption(QStringLiteral("Resume Support"));
    lblTitle = Controls::Label(this, QStringLiteral("lblTitle"),
                               QStringLiteral("Internet connetion is not available, however the application is "
                                              "resume supported."),
                               300, 700, 6000, 600);
    lblOK = Controls::Label(this, QStringLiteral("lblOK"),
                            QStringLiteral("Click \"Resume Mode\" to automaticaly resume the process, once the "
                                           "connection is available"),
                            300, 1350, 6000, 600);
    lblCancel = Controls::Label(this, QStringLiteral("lblCancel"),
                                QStringLiteral("Click \"Cancel\" to terminate the process and save the results."),
                                300, 2000, 6000, 400);
    for (QLabel *label : {lblTitle, lblOK, lblCancel}) {
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
    }
    cmdResume = Controls::Button(this, QStringLiteral("cmdResume"), QStringLiteral("&Resume Mode"), 1500, 2600,
                                 1700);
    cmdCancel = Controls::Button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), 3500, 2600, 1500);
    tmrResume = new VbTimer(this);
    tmrResume->setObjectName(QStringLiteral("tmrResume"));
    tmrResume->setInterval(10000);

    Handlers::On(cmdResume, &QPushButton::clicked, this, QStringLiteral("cmdResume->"), [this] { cmdResume_Click(); });
    Handlers::On(cmdCancel, &QPushButton::clicked, this, QStringLiteral("cmdCancel->"), [this] { cmdCancel_Click(); });
    Handlers::On(tmrResume, &VbTimer::Timer, this, QStringLiteral("tmrResume->"), [this] { tmrResume_Timer(); });
}

void frmMessage::Form_Load()
{
    Controls::Skin(objSkinable, this, 9);
    tmrResume->setEnabled(true);
}

void frmMessage::cmdResume_Click()
{
    CrawlState::Program().MessageStatus = QStringLiteral("ok");
    CrawlState::Program().ResumeMode = true;
    close();
}

void frmMessage::cmdCancel_Click()
{
    CrawlState::Program().ResumeMode = false;
    if (RunControl *run = RunControl::Find())
        run->cmdStop_Click();
    close();
}

void frmMessage::tmrResume_Timer()
{
    if (!ConnectionProbe::InternetCheckConnection(Settings::ConnectionProbeURL()))
        return;
    CrawlState::Program().MessageStatus = QStringLiteral("ok");
    CrawlState::Program().ResumeMode = false;
    if (RunControl *run = RunControl::Find())
        run->ProcessLinks();
    close();
}
