#include "support/TestSupport.h"

#include "search/frmMain.h"
#include "shell/MEmailExtractor.h"
#include "shell/frmInputBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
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

    void okStoresAndCallsTheModesAdder_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("inputText");
        QTest::addColumn<QString>("mailGroupName");
        QTest::addColumn<QString>("adder");
        const QString oldText = QStringLiteral("old text");
        const QString oldGroup = QStringLiteral("old group");
        QTest::newRow("1 url trimmed")
            << 1 << "  http://a.b  " << false << "http://a.b" << oldGroup << "AddURL";
        QTest::newRow("2 keyword") << 2 << " sales " << false << "sales" << oldGroup << "AddKeyword";
        QTest::newRow("2 keyword by Enter") << 2 << "sales" << true << "sales" << oldGroup << "AddKeyword";
        QTest::newRow("3 mail group") << 3 << "  My KB " << false << oldText << "My KB"
                                      << "AddMailGroup";
        QTest::newRow("4 domain") << 4 << "example.org" << false << "example.org" << oldGroup << "AddDomains";
        QTest::newRow("5 exclude type")
            << 5 << "info" << false << "info" << oldGroup << "AddExcludeEmailType";
        QTest::newRow("6 include type")
            << 6 << "sales" << true << "sales" << oldGroup << "AddIncludeEmailType";
        QTest::newRow("7 taxonomy") << 7 << "\tshoes" << false << "\tshoes" << oldGroup << "AddTaxonomy";
        QTest::newRow("0 outside") << 0 << "x" << false << oldText << oldGroup << "";
        QTest::newRow("8 outside") << 8 << "x" << true << oldText << oldGroup << "";
    }
    void okStoresAndCallsTheModesAdder()
    {
        QFETCH(int, mode);
        QFETCH(QString, entry);
        QFETCH(bool, enter);
        QFETCH(QString, inputText);
        QFETCH(QString, mailGroupName);
        QFETCH(QString, adder);
        QSignalSpy adders(m_main, &frmMain::AdderCalled);
        ModalRecorder modal;
        frmInputBox *box = openBox(qint16(mode));
        box->txtInput->setText(entry);
        if (enter)
            QTest::keyClick(box->txtInput, Qt::Key_Return);
        else
            Click(box, QStringLiteral("cmdOK"));
        // The harvester has no mail group yet: its keyword adder says what to do.
        QCOMPARE(modal.messages,
                 mode == 2 ? QStringList{"Please add a mail group or choose one before adding a keyword."}
                           : QStringList{});
        QCOMPARE(InputText, inputText);
        QCOMPARE(MailGroupName, mailGroupName);
        QCOMPARE(adders.size(), adder.isEmpty() ? 0 : 1);
        if (!adder.isEmpty())
            QCOMPARE(adders.at(0).at(0).toString(), adder);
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
        QSignalSpy adders(m_main, &frmMain::AdderCalled);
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
        QCOMPARE(adders.size(), 0);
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
        QSignalSpy adders(m_main, &frmMain::AdderCalled);
        ModalRecorder modal;
        frmInputBox *box = openBox(1, QStringLiteral("Please enter URL"));
        box->txtInput->setText(entry);
        Click(box, QStringLiteral("cmdOK"));
        QCOMPARE(modal.messages, QStringList{UrlMessage});
        QVERIFY(Forms::IsLoaded<frmInputBox>());
        QCOMPARE(box->txtInput->text(), QStringLiteral("http://"));
        QCOMPARE(InputText, entry.trimmed());
        QCOMPARE(adders.size(), 0);

        // The refusal's message is now the one for an empty entry too.
        box->txtInput->setText(QStringLiteral(" "));
        Click(box, QStringLiteral("cmdOK"));
        QCOMPARE(modal.messages, (QStringList{UrlMessage, UrlMessage}));
        QVERIFY(Forms::IsLoaded<frmInputBox>());

        box->txtInput->setText(QStringLiteral("http://a.b"));
        Click(box, QStringLiteral("cmdOK"));
        QCOMPARE(adders.size(), 1);
        QVERIFY(!Forms::IsLoaded<frmInputBox>());
    }

    void cancelStoresNothing()
    {
        QSignalSpy adders(m_main, &frmMain::AdderCalled);
        frmInputBox *box = openBox(3);
        box->txtInput->setText(QStringLiteral("filled"));
        Click(box, QStringLiteral("cmdCancel"));
        QCOMPARE(InputText, QStringLiteral("old text"));
        QCOMPARE(MailGroupName, QStringLiteral("old group"));
        QCOMPARE(adders.size(), 0);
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

        QSignalSpy adders(m_main, &frmMain::AdderCalled);
        box->txtInput->setText(QStringLiteral("term"));
        Click(box, QStringLiteral("cmdOK"));
        QCOMPARE(adders.size(), 1);
        QCOMPARE(adders.at(0).at(0).toString(), QStringLiteral("AddTaxonomy"));

        frmInputBox *fresh = openBox(4);
        QCOMPARE(fresh->pos(), QPoint(30, 40));
    }
};

QTEST_MAIN(tst_frmInputBox)
#include "tst_frmInputBox.moc"
