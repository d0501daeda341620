#include "support/TestSupport.h"

#include "shell/MEmailExtractor.h"
#include "shell/frmMsgBox.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace TestSupport;

class tst_frmMsgBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { FreshProgram(); }

    void showsTextAndOkCloses()
    {
        QPointer<QDialog> shown;
        ModalRecorder modal([&](QDialog *box) {
            shown = box;
            auto *ok = Child<QPushButton>(box, QStringLiteral("cmdOK"));
            QVERIFY(ok);
            QCOMPARE(ok->text(), QStringLiteral("OK"));
            QVERIFY(Child<QLabel>(box, QStringLiteral("lblMessage"))->wordWrap());
            Click(box, QStringLiteral("cmdOK"));
            QVERIFY(!box->isVisible());
        });
        frmMsgBox::Show(QStringLiteral("Please enter Keyword"));
        QCOMPARE(modal.dialogs, QStringList{QStringLiteral("frmMsgBox")});
        QCOMPARE(modal.messages, QStringList{QStringLiteral("Please enter Keyword")});
        QCOMPARE(MEmailExtractor::MsgBoxText, QStringLiteral("Please enter Keyword"));
        QVERIFY(!Forms::IsLoaded<frmMsgBox>());
    }

    void enterClosesLikeOk()
    {
        ModalRecorder modal([&](QDialog *box) {
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(!box->isVisible());
        });
        frmMsgBox::Show(QStringLiteral("done"));
        QCOMPARE(modal.dialogs.size(), 1);
    }

    void longTextIsWrappedInsideTheBox()
    {
        const QString text = QStringLiteral("word ").repeated(120).trimmed();
        ModalRecorder modal([&](QDialog *box) {
            auto *label = Child<QLabel>(box, QStringLiteral("lblMessage"));
            auto *ok = Child<QPushButton>(box, QStringLiteral("cmdOK"));
            QVERIFY(label->height() >= label->heightForWidth(label->width()));
            QVERIFY(label->geometry().bottom() < ok->geometry().top());
            QVERIFY(box->rect().contains(ok->mapTo(box, ok->rect().bottomRight())));
        });
        frmMsgBox::Show(text);
        QCOMPARE(modal.messages, QStringList{text});
    }

    // A second message while the first waits for OK gets its own box; the
    // first keeps its text.
    void secondRequestGetsItsOwnBox()
    {
        int depth = 0;
        QString firstTextAfter;
        ModalRecorder modal([&](QDialog *box) {
            if (++depth == 1) {
                frmMsgBox::Show(QStringLiteral("second"));
                firstTextAfter = Child<QLabel>(box, QStringLiteral("lblMessage"))->text();
            }
        });
        frmMsgBox::Show(QStringLiteral("first"));
        QCOMPARE(modal.messages, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        QCOMPARE(firstTextAfter, QStringLiteral("first"));
        QVERIFY(!Forms::IsLoaded<frmMsgBox>());
    }
};

QTEST_MAIN(tst_frmMsgBox)
#include "tst_frmMsgBox.moc"
