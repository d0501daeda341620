#include "support/TestSupport.h"

#include "harvester/frmMain.h"
#include "shell/MEmailExtractor.h"
#include "shell/frmInputBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QRadioButton>
#include <QTest>

using namespace TestSupport;
using namespace MEmailExtractor;

namespace
{
const QString UrlMessage = QStringLiteral("Please enter valid URL (like http://www.example.com)");

// The caller's side of the protocol: mode and position, load, show, prompt,
// empty-entry message.
frmInputBox *openBox(qint16 mode, const QString &emptyMessage = QStringLiteral("Please enter it"))
{
    InputMode = mode;
    frmInputBox *box = Forms::Load<frmInputBox>();
    Forms::Show<frmInputBox>();
    box->lblTitle->setText(QStringLiteral("Enter it"));
    MsgBoxText = emptyMessage;
    return box;
}

// The rows of the harvester's lists that the modes add to, by list name.
QMap<QString, QStringList> HarvesterRows(frmMain *m)
{
    QMap<QString, QStringList> rows;
    for (QListWidget *list :
         {m->lstURLList, m->lstKeyword, m->lstDomains, m->lstEmail, m->lstIncEmail, m->lstTaxonomy}) {
        QStringList &texts = rows[list->objectName()];
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
    }
    QStringList &groups = rows[m->cmbSearchList->objectName()];
    for (int i = 0; i < m->cmbSearchList->count(); ++i)
        groups.append(m->cmbSearchList->itemText(i));
    return rows;
}
} // namespace

class tst_frmInputBox : public QObject
{
    Q_OBJECT
private:
    frmMain *m_main = nullptr;

private Q_SLOTS:
    void init()
    {
        FreshProgram();
        m_main = Forms::Load<frmMain>();
        InputText = QStringLiteral("old text");
        MailGroupName = QStringLiteral("old group");
    }

    void okStoresAndAddsToTheModesList_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("inputText");
        QTest::addColumn<QString>("mailGroupName");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("added");
        const QString oldText = QStringLiteral("old text");
        const QString oldGroup = QStringLiteral("old group");
        QTest::newRow("1 url trimmed")
            << 1 << "  http://a.b  " << false << "http://a.b" << oldGroup << "lstURLList"
            << "http://a.b";
        QTest::newRow("2 keyword") << 2 << " sales " << false << "sales" << oldGroup << "lstKeyword"
                                   << "sales";
        QTest::newRow("2 keyword by Enter") << 2 << "sales" << true << "sales" << oldGroup << "lstKeyword"
                                            << "sales";
        QTest::newRow("3 mail group") << 3 << "  My KB " << false << oldText << "My KB"
                                      << "cmbSearchList"
                                      << "My KB";
        QTest::newRow("4 domain") << 4 << "example.org" << false << "example.org" << oldGroup << "lstDomains"
                                  << "example.org";
        QTest::newRow("5 exclude type") << 5 << "info" << false << "info" << oldGroup << "lstEmail"
                                        << "info";
        QTest::newRow("6 include type") << 6 << "sales" << true << "sales" << oldGroup << "lstIncEmail"
                                        << "sales";
        // A no-break space is no blank: it stays.
        const QString noBreak = QStringLiteral("\u00a0shoes");
        QTest::newRow("7 taxonomy") << 7 << noBreak << false << noBreak << oldGroup << "lstTaxonomy"
                                    << noBreak;
        QTest::newRow("0 outside") << 0 << "x" << false << oldText << oldGroup << ""
                                   << "";
        QTest::newRow("8 outside") << 8 << "x" << true << oldText << oldGroup << ""
                                   << "";
    }
    void okStoresAndAddsToTheModesList()
    {
        QFETCH(int, mode);
        QFETCH(QString, entry);
        QFETCH(bool, enter);
        QFETCH(QString, inputText);
        QFETCH(QString, mailGroupName);
        QFETCH(QString, list);
        QFETCH(QString, added);
        if (mode == 2) {
            // A keyword belongs to a mail group: here the one just made.
            m_main->optSearch[0]->click();
            QString group = QStringLiteral("Shoes");
            QVERIFY(m_main->AddMailGroup(group));
        }
        QMap<QString, QStringList> expected = HarvesterRows(m_main);
        if (!list.isEmpty())
            expected[list].append(added);
        ModalRecorder modal;
        frmInputBox *box = openBox(qint16(mode));
        box->txtInput->setText(entry);
        if (enter)
            QTest::keyClick(box->txtInput, Qt::Key_Return);
        else
            Click(box, QStringLiteral("cmdOK"));
        QCOMPARE(modal.messages, QStringList{});
        QCOMPARE(InputText, inputText);
        QCOMPARE(MailGroupName, mailGroupName);
        QCOMPARE(HarvesterRows(m_main), expected);
        QVERIFY(!Forms::IsLoaded<frmInputBox>());
    }

    void withoutHarvesterOkStoresAndCloses()
    {
        Forms::Unload<frmMain>();
        frmInputBox *box = openBox(2);
        box->txtInput->setText(QStringLiteral("kw"));
        Click(box, QStringLiteral("cmdOK"));
        QCOMPARE(InputText, QStringLiteral("kw"));
        QVERIFY(!Forms::IsLoaded<frmInputBox>());
    }

    void blanksOnlyShowTheEmptyMessageAndKeepTheBox_data()
    {
        QTest::addColumn<bool>("enter");
        QTest::newRow("OK") << false;
        QTest::newRow("Enter") << true;
    }
    void blanksOnlyShowTheEmptyMessageAndKeepTheBox()
    {
        QFETCH(bool, enter);
        const QMap<QString, QStringList> before = HarvesterRows(m_main);
        ModalRecorder modal;
        frmInputBox *box = openBox(2, QStringLiteral("Please enter Keyword"));
        box->txtInput->setText(QStringLiteral("   "));
        if (enter)
            QTest::keyClick(box->txtInput, Qt::Key_Return);
        else
            Click(box, QStringLiteral("cmdOK"));
        QCOMPARE(modal.messages, QStringList{QStringLiteral("Please enter Keyword")});
        QVERIFY(Forms::IsLoaded<frmInputBox>());
        QCOMPARE(box->txtInput->text(), QStringLiteral("   "));
        QCOMPARE(InputText, QStringLiteral("old text"));
        QCOMPARE(HarvesterRows(m_main), before);
    }

    void urlOtherThanHttpIsRefused_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("capitals") << "HTTP://a.b";
        QTest::newRow("mixed case") << "  Http://a.b";
        QTest::newRow("secure") << "https://a.b";
        QTest::newRow("no scheme") << "www.a.b";
    }
    void urlOtherThanHttpIsRefused()
    {
        QFETCH(QString, entry);
        const QMap<QString, QStringList> before = HarvesterRows(m_main);
        ModalRecorder modal;
        frmInputBox *box = openBox(1, QStringLiteral("Please enter URL"));
        box->txtInput->setText(entry);
        Click(box, QStringLiteral("cmdOK"));
        QCOMPARE(modal.messages, QStringList{UrlMessage});
        QVERIFY(Forms::IsLoaded<frmInputBox>());
        QCOMPARE(box->txtInput->text(), QStringLiteral("http://"));
        QCOMPARE(InputText, entry.trimmed());
        QCOMPARE(HarvesterRows(m_main), before);

        // The refusal's message is now the one for an empty entry too.
        box->txtInput->setText(QStringLiteral(" "));
        Click(box, QStringLiteral("cmdOK"));
        QCOMPARE(modal.messages, (QStringList{UrlMessage, UrlMessage}));
        QVERIFY(Forms::IsLoaded<frmInputBox>());

        box->txtInput->setText(QStringLiteral("http://a.b"));
        Click(box, QStringLiteral("cmdOK"));
        QCOMPARE(m_main->lstURLList->count(), 1);
        QCOMPARE(m_main->lstURLList->item(0)->text(), QStringLiteral("http://a.b"));
        QVERIFY(!Forms::IsLoaded<frmInputBox>());
    }

    void cancelStoresNothing()
    {
        const QMap<QString, QStringList> before = HarvesterRows(m_main);
        frmInputBox *box = openBox(3);
        box->txtInput->setText(QStringLiteral("filled"));
        Click(box, QStringLiteral("cmdCancel"));
        QCOMPARE(InputText, QStringLiteral("old text"));
        QCOMPARE(MailGroupName, QStringLiteral("old group"));
        QCOMPARE(HarvesterRows(m_main), before);
        QVERIFY(!Forms::IsLoaded<frmInputBox>());
    }

    // Placed from InputTop/InputLeft (twips) when it loads; a caller that
    // finds it open changes its mode, not its place.
    void placedOnLoadAndReusedWhereItIs()
    {
        InputTop = 3000;
        InputLeft = 1500;
        frmInputBox *box = openBox(4);
        QCOMPARE(box->pos(), QPoint(100, 200));

        InputTop = 600;
        InputLeft = 450;
        frmInputBox *again = openBox(7);
        QCOMPARE(again, box);
        QCOMPARE(box->pos(), QPoint(100, 200));

        QMap<QString, QStringList> expected = HarvesterRows(m_main);
        expected[QStringLiteral("lstTaxonomy")].append(QStringLiteral("term"));
        box->txtInput->setText(QStringLiteral("term"));
        Click(box, QStringLiteral("cmdOK"));
        QCOMPARE(HarvesterRows(m_main), expected);

        frmInputBox *fresh = openBox(4);
        QCOMPARE(fresh->pos(), QPoint(30, 40));
    }
};

QTEST_MAIN(tst_frmInputBox)
#include "tst_frmInputBox.moc"
