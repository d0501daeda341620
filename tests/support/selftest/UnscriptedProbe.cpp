// Each case breaks one rule of the test support on purpose, then checks
// how the program was answered; tst_TestSupport reads the failures it logs.
#include "support/TestSupport.h"

#include "shell/frmMsgBox.h"

#include <QTest>

using namespace TestSupport;

class UnscriptedProbe : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { FreshProgram(); }

    void questionIsAnsweredNo()
    {
        QCOMPARE(MsgBox(QStringLiteral("Overwrite the list?"), Vb::YesNo), int(Vb::No));
    }

    void okCancelIsAnsweredCancel()
    {
        QCOMPARE(MsgBox(QStringLiteral("Stop the run?"), Vb::OKCancel, QStringLiteral("Harvester")),
                 int(Vb::Cancel));
    }

    void recorderAnswersThenTheRuleIsBack()
    {
        {
            MsgBoxRecorder recorded(Vb::Yes);
            QCOMPARE(MsgBox(QStringLiteral("Recorded"), Vb::YesNo), int(Vb::Yes));
        }
        QCOMPARE(MsgBox(QStringLiteral("After the recorder"), Vb::YesNoCancel), int(Vb::Cancel));
    }

    void modalDialogIsClosed()
    {
        frmMsgBox::Show(QStringLiteral("Nothing to save"));
        QVERIFY(!Forms::IsLoaded<frmMsgBox>());
    }

    void modalRecorderTakesItOver()
    {
        ModalRecorder modal;
        frmMsgBox::Show(QStringLiteral("Recorded"));
        QCOMPARE(modal.messages, QStringList{QStringLiteral("Recorded")});
    }

    void fileDialogIsCancelled()
    {
        Platform::FileDialogRequest request;
        request.title = QStringLiteral("Open URL List");
        QCOMPARE(Platform::GetFileName(request), QString());
    }

    void ourWarning() { qWarning("Leads file is locked"); }

    void thirdPartyNoise() { qWarning("This plugin does not support raise()"); }
};

QTEST_MAIN(UnscriptedProbe)
#include "UnscriptedProbe.moc"
