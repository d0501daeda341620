#include "support/DnsTestSupport.h"
#include "support/TestSupport.h"

#include "runtime/VbTimer.h"
#include "runtime/ini.h"
#include "shell/MEmailExtractor.h"
#include "shell/ctrl_SkinableForm.h"
#include "shell/frmHelp.h"
#include "shell/frmViewer.h"
#include "verifier/frmDNS.h"
#include "verifier/frmVerifyEmails.h"
#include "verifier/modDNS.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace TestSupport;
using namespace DnsTest;

namespace
{

QByteArray MxReply(const QByteArray &query)
{
    return ReplyTo(query, 1, Answer(Pointer(12), 15, MxRData(1, Name("mx.test"))));
}

} // namespace

class tst_frmVerifyEmails : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { FreshProgram(); }
    void cleanup() { Forms::UnloadAll(); }

    void loadShowsTheWindowAsBuilt()
    {
        UseServer(QStringLiteral("127.0.0.9"), 5353);
        auto *viewer = Forms::Show<frmViewer>();
        Click(viewer, QStringLiteral("cmdEmailVerify"));
        auto *w = Forms::Find<frmVerifyEmails>();
        QVERIFY(w);
        QCOMPARE(w->objectName(), QStringLiteral("frmVerifyEmails"));
        QCOMPARE(w->cmdBrowse->text(), QStringLiteral("&Browse"));
        QCOMPARE(w->cmdFetch->text(), QStringLiteral("&Fetch"));
        QCOMPARE(w->cmdVerify->text(), QStringLiteral("&Verify"));
        QCOMPARE(w->cmdStop->text(), QStringLiteral("&Stop"));
        QCOMPARE(w->lblLeads->text(), QStringLiteral("Total Leads:"));
        QCOMPARE(w->lblVLead->text(), QStringLiteral("Valid Leads:"));
        QCOMPARE(w->lblDisp->text(), QStringLiteral("Time Taken:"));
        for (QLabel *clock : {w->lblHr, w->lblMin, w->lblSec})
            QCOMPARE(clock->text(), QStringLiteral("0"));
        QVERIFY(w->lblStatus->isHidden());
        QVERIFY(w->txtDNS->isHidden());
        QVERIFY(w->lstDNS->isHidden());
        QCOMPARE(w->txtDNS->text(), QStringLiteral("127.0.0.9"));
        QCOMPARE(w->Timer->Interval(), 10000);
        QVERIFY(!w->Timer->Enabled());
        QCOMPARE(w->tmrDisp->Interval(), 1000);
        QVERIFY(!w->tmrDisp->Enabled());
        QVERIFY(QDir(ProgramFolder() + QStringLiteral("VerifiedSCV")).exists());
        QVERIFY(QDir(ProgramFolder() + QStringLiteral("UnVerifiedSCV")).exists());
        QVERIFY(modDNS::DNSForm);
        // The resolver is no window, so it cannot keep the program running.
        QVERIFY(!modDNS::DNSForm->isWidgetType());
    }

    void verifyWithAnEmptyList()
    {
        auto *w = Forms::Show<frmVerifyEmails>();
        ModalRecorder modal;
        Click(w, QStringLiteral("cmdVerify"));
        QCOMPARE(modal.messages, QStringList{QStringLiteral("Please enter EmailIDs to verify.")});
        QVERIFY(!w->RunActive());
        QVERIFY(!w->tmrDisp->Enabled());
    }

    void fetchTwiceAndTheFetchErrors()
    {
        auto *w = Forms::Show<frmVerifyEmails>();
        MsgBoxRecorder boxes;
        w->txtPath->setText(QStringLiteral("   "));
        Click(w, QStringLiteral("cmdFetch"));
        QCOMPARE(w->lstEmail->count(), 0);
        QVERIFY(boxes.requests.isEmpty());

        w->txtPath->setText(QStringLiteral(VANTREL_FIXTURES "/workbooks/leads.csv"));
        Click(w, QStringLiteral("cmdFetch"));
        Click(w, QStringLiteral("cmdFetch"));
        QCOMPARE(w->lstEmail->count(), 6);
        QCOMPARE(Rows(w->lstEmail).mid(3), Rows(w->lstEmail).mid(0, 3));
        QCOMPARE(w->lblTotLeads->text(), QStringLiteral("6"));

        for (const QString &path : {ProgramFolder() + QStringLiteral("missing.xlsx"),
                                    QStringLiteral(VANTREL_FIXTURES "/workbooks/notes.txt")}) {
            w->txtPath->setText(path);
            Click(w, QStringLiteral("cmdFetch"));
        }
        QCOMPARE(boxes.texts(), QStringList(2, QStringLiteral("File does not exists")));
        QCOMPARE(w->lstEmail->count(), 6);
    }

    void browsePutsTheChosenPath()
    {
        auto *w = Forms::Show<frmVerifyEmails>();
        FileDialogScript files;
        files.queue(QStringLiteral("/data/leads.xlsx"));
        Click(w, QStringLiteral("cmdBrowse"));
        QCOMPARE(w->txtPath->text(), QStringLiteral("/data/leads.xlsx"));
        Click(w, QStringLiteral("cmdBrowse")); // cancelled: the path stays
        QCOMPARE(w->txtPath->text(), QStringLiteral("/data/leads.xlsx"));
        QVERIFY(!files.requests.at(0).save);
    }

    // A real DNS server: the repeat right after itself is dropped unverified,
    // a repeat further down is verified again, a domain without MX is listed
    // nowhere.
    void runAgainstARealServer()
    {
        Dnsmasq server({QStringLiteral("has-mx.test,mx1.has-mx.test,10"),
                        QStringLiteral("has-mx.test,mx2.has-mx.test,20"),
                        QStringLiteral("other.test,mx.other.test,5")});
        QVERIFY2(server.started(), qPrintable(server.error()));
        UseServer(QStringLiteral("127.0.0.1"), server.port());
        auto *w = Forms::Show<frmVerifyEmails>();
        w->lstEmail->addItems({QStringLiteral("a@has-mx.test"), QStringLiteral("a@has-mx.test"),
                               QStringLiteral("b@no-mx.test"), QStringLiteral("c@other.test"),
                               QStringLiteral("a@has-mx.test")});
        Click(w, QStringLiteral("cmdVerify"));
        QTRY_VERIFY(!w->RunActive());
        QCOMPARE(Rows(w->lstValid),
                 (QStringList{QStringLiteral("a@has-mx.test"), QStringLiteral("c@other.test"),
                              QStringLiteral("a@has-mx.test")}));
        QCOMPARE(w->lblVLeads->text(), QStringLiteral("3"));
        QCOMPARE(w->mValidCount, qint16(3));
        QCOMPARE(w->lstEmail->count(), 0);
        QCOMPARE(w->mLastEmail, QStringLiteral("a@has-mx.test"));
        QCOMPARE(w->lstDNS->count(), 2);
        QVERIFY(!w->lblStatus->isHidden());
        QCOMPARE(w->lblStatus->text(), QStringLiteral("Vantrel has completed Email-ID verification."));
        QVERIFY(!w->Timer->Enabled());
        QVERIFY(!w->tmrDisp->Enabled());
    }

    // Stop during the second of five: the second is finished, three stay,
    // and Verify goes on with them. A Verify click or a Timer tick during a
    // step starts nothing.
    void stopDuringTheSecondOfFive()
    {
        frmVerifyEmails *w = nullptr;
        ScriptedResponder responder([&](const QByteArray &query) {
            if (responder.queries() == 1) {
                Click(w, QStringLiteral("cmdVerify"));
                w->Timer_Timer();
            }
            if (responder.queries() == 2)
                Click(w, QStringLiteral("cmdStop"));
            return QList<QByteArray>{MxReply(query)};
        });
        UseServer(QStringLiteral("127.0.0.1"), responder.port());
        w = Forms::Show<frmVerifyEmails>();
        for (int i = 1; i <= 5; ++i)
            w->lstEmail->addItem(QStringLiteral("user%1@example.com").arg(i));
        Click(w, QStringLiteral("cmdVerify"));
        QTRY_VERIFY(!w->StepUnderWay());
        QVERIFY(!w->RunActive());
        QCOMPARE(responder.queries(), 2);
        QCOMPARE(w->lstValid->count(), 2);
        QCOMPARE(Rows(w->lstEmail),
                 (QStringList{QStringLiteral("user3@example.com"), QStringLiteral("user4@example.com"),
                              QStringLiteral("user5@example.com")}));
        QVERIFY(!w->Timer->Enabled());
        QVERIFY(!w->tmrDisp->Enabled());
        QVERIFY(w->lblStatus->isHidden());

        Click(w, QStringLiteral("cmdVerify"));
        QTRY_VERIFY(!w->RunActive());
        QCOMPARE(responder.queries(), 5);
        QCOMPARE(w->lstValid->count(), 5);
        QCOMPARE(w->lstEmail->count(), 0);
        QVERIFY(!w->lblStatus->isHidden());
    }

    void closingTheWindowDuringAStep()
    {
        ScriptedResponder responder([&](const QByteArray &query) {
            Forms::Unload<frmVerifyEmails>();
            return QList<QByteArray>{MxReply(query)};
        });
        UseServer(QStringLiteral("127.0.0.1"), responder.port());
        QPointer<frmVerifyEmails> w = Forms::Show<frmVerifyEmails>();
        w->lstEmail->addItems({QStringLiteral("a@example.com"), QStringLiteral("b@example.com")});
        const std::shared_ptr<frmDNS> first = modDNS::DNSForm;
        Click(w, QStringLiteral("cmdVerify"));
        QTRY_VERIFY(w.isNull());
        QCOMPARE(responder.queries(), 1);
        // A new window makes a new resolver.
        Forms::Show<frmVerifyEmails>();
        QVERIFY(modDNS::DNSForm != first);
    }

    void noServerMakesEveryAddressInvalid()
    {
        UseServer(QStringLiteral("no server"), 53);
        auto *w = Forms::Show<frmVerifyEmails>();
        QCOMPARE(w->txtDNS->text(), QString());
        w->lstEmail->addItems({QStringLiteral("a@example.com"), QStringLiteral("b@example.com")});
        Click(w, QStringLiteral("cmdVerify"));
        QTRY_VERIFY(!w->RunActive());
        QCOMPARE(w->lstValid->count(), 0);
        QCOMPARE(w->lstEmail->count(), 0);
        QCOMPARE(w->lblVLeads->text(), QStringLiteral("0"));
    }

    void clockOfHoursMinutesSeconds()
    {
        auto *w = Forms::Show<frmVerifyEmails>();
        for (int i = 0; i < 59 * 60 + 59; ++i)
            w->tmrDisp_Timer();
        QCOMPARE(w->lblHr->text() + QLatin1Char(':') + w->lblMin->text() + QLatin1Char(':') +
                     w->lblSec->text(),
                 QStringLiteral("0:59:59"));
        w->tmrDisp_Timer();
        QCOMPARE(w->lblHr->text() + QLatin1Char(':') + w->lblMin->text() + QLatin1Char(':') +
                     w->lblSec->text(),
                 QStringLiteral("1:0:0"));
        QCOMPARE(w->mElapsedMs, 0);
    }

    // The path row lies wholly below the frame's caption strip and above the lists.
    void pathRowClearsTheCaption()
    {
        auto *w = Forms::Show<frmVerifyEmails>();
        const ctrl_SkinableForm *frame = w->objSkinable;
        int captionBottom = 0;
        for (const QWidget *piece : {frame->pic_LeftCaption, frame->pic_CenterCaption, frame->pic_RightCaption})
            captionBottom = qMax(captionBottom, frame->mapTo(w, piece->geometry().bottomLeft()).y());
        QVERIFY(captionBottom > 0);
        for (const QWidget *control : {static_cast<QWidget *>(w->txtPath), static_cast<QWidget *>(w->cmdBrowse),
                                       static_cast<QWidget *>(w->cmdFetch)}) {
            QVERIFY2(control->y() > captionBottom + 1, qPrintable(control->objectName()));
            QVERIFY2(control->geometry().bottom() < w->lstEmail->y(), qPrintable(control->objectName()));
        }
    }

    void helpButton()
    {
        auto *w = Forms::Show<frmVerifyEmails>();
        Click(w, QStringLiteral("cmdHelp"));
        QCOMPARE(MEmailExtractor::HelpPage, ProgramFolder() + QStringLiteral("HelpFiles/leadsverifier.htm"));
        QVERIFY(Forms::Find<frmHelp>());
    }
};

QTEST_MAIN(tst_frmVerifyEmails)
#include "tst_frmVerifyEmails.moc"
