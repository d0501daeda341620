#include "support/TestSupport.h"

#include "search/frmDelMailGroup.h"
#include "harvester/frmMain.h"
#include "shell/CatalogueLine.h"
#include "shell/MEmailExtractor.h"
#include "shell/frmDel.h"
#include "shell/frmInputBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace TestSupport;
using namespace MEmailExtractor;

class tst_frmMain_lists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { FreshProgram(); }

    void addKeywordMakesTheNewGroupFirst()
    {
        MsgBoxRecorder system;
        ModalRecorder modal;
        Catalogue::EnsureFolder();
        Catalogue::Rewrite(Catalogue::PathOf(QStringLiteral("MailGroup.qxr")),
                           {"1@One", "2@Two", "3@Three", "4@Four"});
        frmMain *main = Forms::Show<frmMain>();
        main->optSearch[0]->click();
        main->txtMailGrName->setText(QStringLiteral("  four  "));
        Click(main, QStringLiteral("cmdAddKey"));
        QVERIFY(modal.dialogs.isEmpty());
        const QStringList groups =
            Catalogue::ReadPlainLines(Catalogue::PathOf(QStringLiteral("MailGroup.qxr")));
        QCOMPARE(groups.last(), QStringLiteral("5@four"));
        QVERIFY(main->cmbSearchList->findText(QStringLiteral("four")) >= 0);
        frmInputBox *box = Forms::Find<frmInputBox>();
        QVERIFY(box);
        QCOMPARE(InputMode, qint16(2));
        QCOMPARE(box->lblTitle->text(), QStringLiteral("Enter Keyword"));
        QCOMPARE(MsgBoxText, QStringLiteral("Please enter Keyword"));
        box->txtInput->setText(QStringLiteral("shoes"));
        Click(box, QStringLiteral("cmdOK"));
        const QStringList keywords =
            Catalogue::ReadPlainLines(Catalogue::PathOf(QStringLiteral("Keyword.qxr")));
        QVERIFY(!keywords.isEmpty());
        QVERIFY(keywords.last().endsWith(QStringLiteral("@5@shoes")));

        // The group has its keyword: the name is not looked at again.
        main->txtMailGrName->setText(QString());
        Click(main, QStringLiteral("cmdAddKey"));
        QVERIFY(modal.dialogs.isEmpty());
        QCOMPARE(Catalogue::ReadPlainLines(Catalogue::PathOf(QStringLiteral("MailGroup.qxr"))), groups);
        QVERIFY(system.requests.isEmpty());
    }

    void addKeywordRefusesBlankOrKnownName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank") << "   "
                               << "Please enter Mail Group name";
        QTest::newRow("known") << " One "
                               << "Mail Group already exist";
    }
    void addKeywordRefusesBlankOrKnownName()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        MsgBoxRecorder system;
        ModalRecorder modal;
        Catalogue::EnsureFolder();
        Catalogue::Rewrite(Catalogue::PathOf(QStringLiteral("MailGroup.qxr")), {"1@One"});
        frmMain *main = Forms::Show<frmMain>();
        main->optSearch[0]->click();
        main->txtMailGrName->setText(name);
        Click(main, QStringLiteral("cmdAddKey"));
        QCOMPARE(modal.messages, QStringList{message});
        QVERIFY(!Forms::IsLoaded<frmInputBox>());
        QCOMPARE(Catalogue::ReadPlainLines(Catalogue::PathOf(QStringLiteral("MailGroup.qxr"))),
                 QStringList{"1@One"});
    }

    void addUrlTypesTheScheme()
    {
        MsgBoxRecorder system;
        frmMain *main = Forms::Show<frmMain>();
        main->optSearchType[1]->click();
        Click(main, QStringLiteral("cmdAddURL"));
        frmInputBox *box = Forms::Find<frmInputBox>();
        QVERIFY(box);
        QCOMPARE(box->txtInput->text(), QStringLiteral("http://"));
        QCOMPARE(box->lblTitle->text(), QStringLiteral("Enter URL (like http://www.example.com)"));
        QCOMPARE(MsgBoxText, QStringLiteral("Please enter URL"));
        const int top = Twips::FromPx(main->cmdAddURL->y()) + Twips::FromPx(main->cmdAddURL->height()) + 1300;
        QCOMPARE(box->pos(),
                 QPoint(Twips::ToPx(Twips::FromPx(main->cmdAddURL->x()) + 2000), Twips::ToPx(top)));
    }

    // Each list's Add and Delete button: the modes, the shared place, the
    // prompt, the empty-entry message and the question.
    void buttonsOpenAtTheirPlace_data()
    {
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("del");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("topControl");
        QTest::addColumn<bool>("plusHeight");
        QTest::addColumn<int>("topAdd");
        QTest::addColumn<QString>("leftControl"); // empty: the window's left edge
        QTest::addColumn<int>("leftAdd");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("question");
        QTest::newRow("URLs") << "cmdAddURL"
                              << "cmdDelURL" << 1 << "cmdAddURL" << true << 1300 << "cmdAddURL" << 2000
                              << "Enter URL (like http://www.example.com)"
                              << "Please enter URL"
                              << "Do you wish to permanently delete selected URLs";
        QTest::newRow("keywords") << "cmdAddKey"
                                  << "cmdRemoveKey" << 2 << "Frame2" << false << 2000 << "" << 2000
                                  << "Enter Keyword"
                                  << "Please enter Keyword"
                                  << "Do you wish to permanently delete selected keywords";
        QTest::newRow("domains") << "cmdAddDomain"
                                 << "cmdDelDomains" << 4 << "lstDomains" << false << 1500 << "" << 1500
                                 << "Enter Domain name to exclude"
                                 << "Please enter Domian name"
                                 << "Do you wish to permanently delete selected domains";
        QTest::newRow("exclude types") << "cmdAddEmail"
                                       << "cmdDelEmail" << 5 << "lstIncEmail" << false << 1000
                                       << "lstIncEmail" << 0 << "Enter Email-ID types to exclude"
                                       << "Please enter Email-ID types to exclude"
                                       << "Do you wish to permanently delete selected exclude Email-ID types";
        QTest::newRow("include types") << "cmdAddEmail1"
                                       << "cmdDelEmail1" << 6 << "lstEmail" << false << 1000 << "lstIncEmail"
                                       << 0 << "Enter Email-ID type to include"
                                       << "Please enter Email-ID types to include"
                                       << "Do you wish to permanently delete selected include Email-ID types";
        QTest::newRow("taxonomy") << "cmdAddTax"
                                  << "cmdDelTax" << 7 << "cmdAddTax" << true << 1300 << "cmdAddTax" << -500
                                  << "Please enter taxonomy"
                                  << "Please enter Taxonomy"
                                  << "Do you wish to permanently delete selected taxonomy";
    }
    void buttonsOpenAtTheirPlace()
    {
        QFETCH(QString, add);
        QFETCH(QString, del);
        QFETCH(int, mode);
        QFETCH(QString, topControl);
        QFETCH(bool, plusHeight);
        QFETCH(int, topAdd);
        QFETCH(QString, leftControl);
        QFETCH(int, leftAdd);
        QFETCH(QString, prompt);
        QFETCH(QString, message);
        QFETCH(QString, question);
        MsgBoxRecorder system;
        ModalRecorder modal;
        frmMain *main = Forms::Show<frmMain>();
        main->move(40, 30);
        main->optSearch[1]->click();
        auto *topWidget = main->findChild<QWidget *>(topControl);
        QVERIFY(topWidget);
        const int top =
            Twips::FromPx(topWidget->y()) + (plusHeight ? Twips::FromPx(topWidget->height()) : 0) + topAdd;
        const int left =
            (leftControl.isEmpty() ? Twips::FromPx(main->x())
                                   : Twips::FromPx(main->findChild<QWidget *>(leftControl)->x())) +
            leftAdd;
        const QPoint place(Twips::ToPx(left), Twips::ToPx(top));

        for (const QString &name : {add, del})
            main->findChild<QPushButton *>(name)->setEnabled(true);
        main->findChild<QPushButton *>(add)->click();
        frmInputBox *box = Forms::Find<frmInputBox>();
        QVERIFY(box);
        QCOMPARE(InputMode, qint16(mode));
        QCOMPARE(InputTop, qint16(top));
        QCOMPARE(InputLeft, qint16(left));
        QCOMPARE(box->pos(), place);
        QCOMPARE(box->lblTitle->text(), prompt);
        QCOMPARE(MsgBoxText, message);

        main->findChild<QPushButton *>(del)->click();
        frmDel *dialog = Forms::Find<frmDel>();
        QVERIFY(dialog);
        QCOMPARE(ConfirmMode, qint16(mode == 7 ? 3 : mode)); // the taxonomy question is mode 3
        QCOMPARE(dialog->pos(), place);
        QCOMPARE(dialog->lblDel->text(), question);
        QVERIFY(modal.dialogs.isEmpty());
        QVERIFY(system.requests.isEmpty());
    }

    // Choosing groups one after another, then removing a keyword: every
    // stored keyword is written back exactly once.
    void keywordRemovalAfterSwitchingGroups()
    {
        MsgBoxRecorder system;
        Catalogue::EnsureFolder();
        Catalogue::Rewrite(Catalogue::PathOf(QStringLiteral("MailGroup.qxr")), {"1@One", "2@Two"});
        Catalogue::Rewrite(Catalogue::PathOf(QStringLiteral("Keyword.qxr")),
                           {"1@1@a", "2@2@b", "3@1@c", "4@2@d"});
        frmMain *main = Forms::Show<frmMain>();
        main->optSearch[1]->click();
        for (int group : {1, 0, 1}) {
            main->cmbSearchList->setCurrentIndex(group);
            main->cmbSearchList_Click();
        }
        QCOMPARE(main->cmbSearchList->currentText(), QStringLiteral("Two"));
        QCOMPARE(main->lstKeyword->count(), 2);
        main->lstKeyword->item(0)->setSelected(true);
        Click(main, QStringLiteral("cmdRemoveKey"));
        Click(Forms::Find<frmDel>(), QStringLiteral("cmdOK"));
        QCOMPARE(Catalogue::ReadPlainLines(Catalogue::PathOf(QStringLiteral("Keyword.qxr"))),
                 (QStringList{"1@1@a", "2@1@c", "3@2@d"}));
    }

    void deleteAsksEvenWithNothingSelected()
    {
        MsgBoxRecorder system;
        frmMain *main = Forms::Show<frmMain>();
        Click(main, QStringLiteral("cmdDelDomains"));
        frmDel *dialog = Forms::Find<frmDel>();
        QVERIFY(dialog);
        QCOMPARE(ConfirmMode, qint16(4));
        QCOMPARE(dialog->lblDel->text(),
                 QStringLiteral("Do you wish to permanently delete selected domains"));
    }

    void deleteMailGroupWithNoGroupOpensNothing()
    {
        MsgBoxRecorder system;
        frmMain *main = Forms::Show<frmMain>();
        main->cmbSearchList->clear();
        main->cmdDelGroup_Click();
        QVERIFY(!Forms::IsLoaded<frmDelMailGroup>());
        QVERIFY(system.requests.isEmpty());
    }

    // "Import Bookmark" is wide enough for its caption, and growing for it
    // keeps it off its neighbour and inside the window's frame.
    void importBookmarkFitsItsCaption()
    {
        frmMain *main = Forms::Show<frmMain>();
        const QPushButton *button = main->cmdImport;
        QVERIFY(button->width() >= button->sizeHint().width());
        QCOMPARE(button->parentWidget(), main->tabPage[0]);
        QVERIFY(button->x() > main->cmdDelURL->geometry().right());
        QVERIFY(button->geometry().right() < main->tabPage[0]->width() - 4);
        const int border = qRound(150 / 15.0);
        const QRect inWindow(button->mapTo(main, QPoint()), button->size());
        QVERIFY(inWindow.right() < main->width() - border - 4);
    }
};

QTEST_MAIN(tst_frmMain_lists)
#include "tst_frmMain_lists.moc"
