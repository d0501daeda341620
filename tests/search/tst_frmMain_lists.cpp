#include "support/TestSupport.h"

#include "search/frmDelMailGroup.h"
#include "search/frmMain.h"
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
};

QTEST_MAIN(tst_frmMain_lists)
#include "tst_frmMain_lists.moc"
