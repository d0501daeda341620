#include "support/TestSupport.h"

#include "harvester/frmMain.h"
#include "parsing/clsExtractor.h"
#include "shell/ListBox.h"
#include "shell/MEmailExtractor.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace TestSupport;
namespace S = MEmailExtractor;

namespace
{
void AddRow(ListBox *list, const QString &text, bool selected)
{
    const int row = list->addItem(text);
    list->setSelected(row, selected);
}
} // namespace

// The harvester window as the page parser's lists.
class tst_HarvesterLists : public QObject
{
    Q_OBJECT

    frmMain *m = nullptr;

private Q_SLOTS:
    void init()
    {
        FreshProgram();
        m = Forms::Show<frmMain>();
        S::FilterList = QStringLiteral(".com#");
    }

    void linksGoToTheQueuesUnderTheSelectedDomains()
    {
        AddRow(m->lstDomains, QStringLiteral("Blocked"), true);
        AddRow(m->lstDomains, QStringLiteral("other"), false);
        clsExtractor extractor(m->Lists());
        extractor.FetchLinks(
            "<a href=\"http://www.blocked.com/\">1</a><a href=\"http://www.other.com/\">2</a>"
            "<a href=\"http://www.\xE9t\xE9.com/\">3</a>",
            {});
        QCOMPARE(Rows(m->lstResult),
                 (QStringList{"http://www.other.com/", QStringLiteral("http://www.\u00e9t\u00e9.com/")}));
        QCOMPARE(S::MainLinksFound, 2);

        m->optSearchType[1]->click();
        QByteArray url("http://www.other.com/a");
        extractor.FetchDetails("<a href=\"http://www.other.com/b.htm\">b</a>", url);
        QCOMPARE(Rows(m->lstDetails), QStringList{}); // URL modes list it instead
        QCOMPARE(Rows(m->lstURLList), QStringList{"http://www.other.com/b.htm"});
    }

    void addressesGoToTheResultList()
    {
        AddRow(m->lstEmail, QStringLiteral("info"), true);
        AddRow(m->lstEmail, QStringLiteral("sales"), false);
        m->cmbEmail->setEditText(QStringLiteral("3"));
        clsExtractor extractor(m->Lists());
        extractor.ExtractEmails("INFO@a.com sales@a.com b@a.com sales@a.com c@a.com d@a.com");
        QCOMPARE(Rows(m->lstMailList), (QStringList{"sales@a.com", "b@a.com", "c@a.com"}));
        QCOMPARE(m->lblNumMails->text(), QStringLiteral("3"));

        // The dictionary starts afresh (as the local-file scanner's load does);
        // the list keeps out what it shows, and no more than that.
        S::EmailDictionary = std::make_shared<ScriptingDictionary>();
        m->lstMailList->removeItem(1);
        m->lstMailList->setText(0, QStringLiteral("x@a.com"));
        extractor.ExtractEmails("sales@a.com b@a.com c@a.com x@a.com");
        QCOMPARE(Rows(m->lstMailList), (QStringList{"x@a.com", "c@a.com", "sales@a.com", "b@a.com"}));
        QCOMPARE(S::LeadCount, 5);

        m->optExclude[1]->click();
        AddRow(m->lstIncEmail, QStringLiteral("Sales"), true);
        S::EmailDictionary = std::make_shared<ScriptingDictionary>();
        extractor.ExtractEmails("e@a.com SALES@a.com");
        QCOMPARE(m->lstMailList->count(), 5);
        QCOMPARE(m->lstMailList->text(4), QStringLiteral("SALES@a.com"));
    }

    void windowClosedDuringAPage()
    {
        clsExtractor extractor(m->Lists());
        QTimer::singleShot(0, m, [this] { m->close(); });
        QByteArray url("http://www.a.com/");
        extractor.FetchDetails("<a href=\"1.htm\">1</a><a href=\"2.htm\">2</a>", url);
        QTRY_VERIFY(!Forms::Find<frmMain>());
    }
};

QTEST_MAIN(tst_HarvesterLists)
#include "tst_HarvesterLists.moc"
