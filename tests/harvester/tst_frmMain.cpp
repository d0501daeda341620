#include "support/TestSupport.h"

#include "harvester/frmMain.h"
#include "parsing/ExtractorLists.h"
#include "parsing/Import_Bookmark.h"
#include "platform/ListProvider.h"
#include "runtime/ScriptingDictionary.h"
#include "runtime/TextFiles.h"
#include "runtime/VbTimer.h"
#include "shell/ListBox.h"
#include "shell/MEmailExtractor.h"
#include "shell/frmHelp.h"
#include "shell/frmInputBox.h"

#include "shell/CatalogueLine.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include <QTest>

using namespace TestSupport;
using namespace MEmailExtractor;

namespace
{
void WriteCatalogue(const char *name, const QList<QByteArray> &plainLines)
{
    QList<QByteArray> lines;
    for (const QByteArray &line : plainLines)
        lines.append(ScrambleBytes(line));
    TextFiles::WriteAtomically(Catalogue::PathOf(name), TextFiles::JoinLines(lines));
}

QList<QByteArray> ReadCatalogue(const char *name)
{
    QList<QByteArray> out;
    for (const QByteArray &line : TextFiles::ReadLines(Catalogue::PathOf(name)))
        out.append(ScrambleBytes(line));
    return out;
}

QList<int> Data(const ListBox *list)
{
    QList<int> out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->itemData(i));
    return out;
}

QStringList SelectedRows(const ListBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->isSelected(i))
            out.append(list->text(i));
    return out;
}

void Select(ListBox *list, int row)
{
    list->setSelected(row, true);
}

void WriteEngines(const QByteArray &records)
{
    QByteArray ini = "[Engines]\r\n";
    int n = 1;
    for (const QByteArray &r : records.split('|'))
        ini += "Engine" + QByteArray::number(n++) + "=" + r + "\r\n";
    TextFiles::WriteAtomically(ListProvider::DataFile(), ini);
}
} // namespace

class tst_frmMain : public QObject
{
    Q_OBJECT
private:
    frmMain *m = nullptr;

    frmMain *Open()
    {
        m = Forms::Show<frmMain>();
        return m;
    }

private Q_SLOTS:
    void init()
    {
        FreshProgram();
        WriteEngines("Alpha$http://127.0.0.1/a/|Beta$http://127.0.0.1/b/");
    }

    void opensOnTheEngineSearchWithItsDefaults()
    {
        MsgBoxRecorder boxes;
        Open();
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(m->stabEmailExt->count(), 5);
        QCOMPARE(m->stabEmailExt->currentIndex(), 0);
        QVERIFY(m->optSearchType[0]->isChecked());
        QVERIFY(m->optSearch[1]->isChecked());
        QVERIFY(m->optExclude[0]->isChecked());
        QCOMPARE(m->cmbStop->currentText(), QStringLiteral("60"));
        QCOMPARE(m->cmbSearched->currentText(), QStringLiteral("100000"));
        QCOMPARE(m->cmbSearched->count(), 1);
        QCOMPARE(m->cmbEmail->currentText(), QStringLiteral("10000"));
        QCOMPARE(m->cmbPage->currentText(), QStringLiteral("30"));
        QVERIFY(!m->cmbPage->isEditable());
        QCOMPARE(m->cmbType->currentText(), QStringLiteral("Normal Proxy"));
        QVERIFY(m->Frame4->isHidden());
        QCOMPARE(m->txtPassword->echoMode(), QLineEdit::Password);
        for (QLabel *l : {m->lblHr, m->lblMin, m->lblSec})
            QCOMPARE(l->text(), QStringLiteral("0"));
        for (QWidget *w : {static_cast<QWidget *>(m->lblInet), static_cast<QWidget *>(m->lblKB),
                           static_cast<QWidget *>(m->lblKBCount), static_cast<QWidget *>(m->lblURLCount),
                           static_cast<QWidget *>(m->picKeyword), static_cast<QWidget *>(m->txtMailGrName)})
            QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
        for (QWidget *w : {static_cast<QWidget *>(m->lstURLList), static_cast<QWidget *>(m->txtURL),
                           static_cast<QWidget *>(m->cmdImport), static_cast<QWidget *>(m->txtPath),
                           static_cast<QWidget *>(m->lstTaxonomy), static_cast<QWidget *>(m->cmdDelGroup),
                           static_cast<QWidget *>(m->lstIncEmail), static_cast<QWidget *>(m->cmdAddEmail1)})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(m->lstEmail->isEnabled());
        QVERIFY(!m->tmrTimer->Enabled());
        QVERIFY(HrefRegex && EmailRegex && LinkDictionary && EmailDictionary);
        QCOMPARE(EmailRegex->Execute("mail: a.b-c@x-y.example.org now").value(0).Value,
                 QByteArray("a.b-c@x-y.example.org"));
        QCOMPARE(HrefRegex->Execute("<a href=\"x.htm#top\">").value(0).Value, QByteArray("href=\"x.htm"));
        for (const char *name :
             {"optSearchType_2", "cmdHelp_4", "lstResult", "lstDetails", "lstMailList", "lblNumMails",
              "lblNoPages", "cmdStart", "cmdStop", "cmdSaveEmail", "imgDisp"})
            QVERIFY2(m->findChild<QWidget *>(QLatin1String(name)), name);
        // The two type lists keep their place in twips.
        QCOMPARE(m->lstEmail->pos(), QPoint(248, 48));
        QCOMPARE(m->lstIncEmail->pos(), QPoint(248, 208));
    }

    void engineListFromTheProvider()
    {
        Open();
        QCOMPARE(Rows(m->lstEngines),
                 (QStringList{QStringLiteral("Alpha") + QString(50, ' ') + "$http://127.0.0.1/a/",
                              QStringLiteral("Beta") + QString(50, ' ') + "$http://127.0.0.1/b/"}));
        QCOMPARE(Data(m->lstEngines), (QList<int>{1, 2}));
        // The address after the padding stays out of sight: no sideways scrolling, no ellipsis.
        QCOMPARE(m->lstEngines->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(m->lstEngines->textElideMode(), Qt::ElideNone);
        QCOMPARE(m->lstEngines->hiddenTail(), QString(50, QLatin1Char(' ')));
    }

    void brokenEngineListKeepsTheRowsBefore_data()
    {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("reported");
        QTest::newRow("record without $") << QByteArray("Alpha$one|Beta") << 1 << true;
        QTest::newRow("empty after refresh") << QByteArray() << 0 << false;
    }
    void brokenEngineListKeepsTheRowsBefore()
    {
        QFETCH(QByteArray, records);
        QFETCH(int, rows);
        QFETCH(bool, reported);
        if (records.isEmpty())
            TextFiles::WriteAtomically(ListProvider::DataFile(), "[Engines]\r\n");
        else
            WriteEngines(records);
        MsgBoxRecorder boxes;
        Open();
        QCOMPARE(m->lstEngines->count(), rows);
        QCOMPARE(boxes.texts(),
                 reported
                     ? QStringList{QStringLiteral("GetSearchEngineList->Invalid procedure call or argument")}
                     : QStringList{});
        // The load went on.
        QVERIFY(m->lblInet->isHidden());
    }

    void taxonomyCatalogue_data()
    {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QStringList>("terms"); // sorted, as listed
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("nextId");
        QTest::newRow("missing file") << QList<QByteArray>{} << QStringList{} << QList<int>{} << 1;
        QTest::newRow("blank lines") << QList<QByteArray>{"", "1@b", "   ", "2@a", ""}
                                     << QStringList{"a", "b"} << QList<int>{2, 1} << 3;
        QTest::newRow("ids 1 2 7") << QList<QByteArray>{"1@x", "2@y", "7@z"} << QStringList{"x", "y", "z"}
                                   << QList<int>{1, 2, 7} << 8;
        QTest::newRow("last id smaller")
            << QList<QByteArray>{"9@p", "3@q"} << QStringList{"p", "q"} << QList<int>{9, 3} << 4;
        QTest::newRow("@ inside, case-insensitive order")
            << QList<QByteArray>{"1@sales@shop", "2@Apple"} << QStringList{"Apple", "sales@shop"}
            << QList<int>{2, 1} << 3;
    }
    void taxonomyCatalogue()
    {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QStringList, terms);
        QFETCH(QList<int>, ids);
        QFETCH(int, nextId);
        if (!lines.isEmpty())
            WriteCatalogue("Taxonomy.qxr", lines);
        Open();
        QVERIFY(QFile::exists(Catalogue::PathOf("Taxonomy.qxr")));
        QCOMPARE(Rows(m->lstTaxonomy), terms);
        QCOMPARE(Data(m->lstTaxonomy), ids);
        QCOMPARE(m->NextTaxonomyId, nextId);
        QVERIFY(SelectedRows(m->lstTaxonomy).isEmpty());
    }

    void mailGroupsAndTheirKeywords()
    {
        WriteCatalogue("MailGroup.qxr", {"1@shoes", "", "4@bags@home"});
        WriteCatalogue("Keyword.qxr", {"1@4@tote", "2@1@boot", "", "5@4@a@b"});
        Open();
        QCOMPARE(m->cmbSearchList->count(), 2);
        QCOMPARE(m->cmbSearchList->itemText(0), QStringLiteral("bags@home"));
        QCOMPARE(m->cmbSearchList->currentIndex(), 0);
        QCOMPARE(Rows(m->lstKeyword), (QStringList{"tote", "a@b"}));
        QCOMPARE(Data(m->lstKeyword), (QList<int>{1, 5}));
        QCOMPARE(Rows(m->lstKey), (QStringList{"4@tote", "1@boot", "4@a@b"}));
        QCOMPARE(m->NextKeywordId, 6);
        QCOMPARE(NextMailGroupId, 5);
        QCOMPARE(m->NextGroupId, 5);
        QVERIFY(m->cmdDelGroup->isEnabled());

        // Choosing the other group lists only its keywords; lstKey holds every row once.
        m->cmbSearchList->setCurrentIndex(1);
        m->cmbSearchList_Click();
        QCOMPARE(Rows(m->lstKeyword), QStringList{"boot"});
        QCOMPARE(m->lstKey->count(), 3);

        // "Add New Mail Group" chooses no group.
        Click(m, QStringLiteral("optSearch_0"));
        QVERIFY(m->lstKeyword->count() == 0);
        QVERIFY(!m->txtMailGrName->isHidden() && m->cmbSearchList->isHidden());
        QVERIFY(!m->cmdDelGroup->isEnabled());
    }

    void badLineStopsTheLoad_data()
    {
        QTest::addColumn<QByteArray>("bad");
        QTest::addColumn<QString>("description");
        QTest::newRow("no @") << QByteArray("no separator") << "Invalid procedure call or argument";
        QTest::newRow("id no number") << QByteArray("x@term") << "Type mismatch";
    }
    void badLineStopsTheLoad()
    {
        QFETCH(QByteArray, bad);
        QFETCH(QString, description);
        WriteCatalogue("Taxonomy.qxr", {"1@first", bad, "3@third"});
        MsgBoxRecorder boxes;
        Open();
        QCOMPARE(boxes.texts(), QStringList{"MainFormLoad->" + description});
        QCOMPARE(Rows(m->lstTaxonomy), QStringList{"first"});
        QCOMPARE(m->NextTaxonomyId, 1);
    }

    void badKeywordLineIsReportedByTheGroupChoice()
    {
        WriteCatalogue("MailGroup.qxr", {"1@shoes"});
        WriteCatalogue("Keyword.qxr", {"1@1@boot", "2@nogroup", "3@1@heel"});
        MsgBoxRecorder boxes;
        Open();
        // Reported once, although the load both fills and then chooses the group.
        QCOMPARE(boxes.texts(), QStringList{"cmbSearchList->Invalid procedure call or argument"});
        QCOMPARE(Rows(m->lstKeyword), QStringList{"boot"});
    }

    void missingCatalogueFolderIsReported()
    {
        QDir(ProgramFolder() + QStringLiteral("IOFiles")).removeRecursively();
        MsgBoxRecorder boxes;
        Open();
        QCOMPARE(boxes.texts().value(0), QStringLiteral("MainFormLoad->Path not found"));
        QVERIFY(!QDir(ProgramFolder() + QStringLiteral("IOFiles")).exists());
    }

    void taxonomyAdder()
    {
        Open();
        for (const char *term : {"shoe", "Bag", "belt"}) {
            InputText = QLatin1String(term);
            m->AddTaxonomy();
        }
        QCOMPARE(Rows(m->lstTaxonomy), (QStringList{"Bag", "belt", "shoe"}));
        QCOMPARE(Data(m->lstTaxonomy), (QList<int>{2, 3, 1}));
        QCOMPARE(SelectedRows(m->lstTaxonomy).size(), 3);
        QCOMPARE(ReadCatalogue("Taxonomy.qxr"), (QList<QByteArray>{"1@shoe", "2@Bag", "3@belt"}));

        m->lstTaxonomy->clearSelection();
        InputText = QStringLiteral("shoe");
        m->AddTaxonomy();
        QCOMPARE(m->lstTaxonomy->count(), 3);
        QVERIFY(SelectedRows(m->lstTaxonomy).isEmpty());
        InputText = QStringLiteral("Shoe");
        m->AddTaxonomy();
        QCOMPARE(SelectedRows(m->lstTaxonomy), QStringList{"Shoe"});
        QCOMPARE(ReadCatalogue("Taxonomy.qxr").size(), 4);
        QCOMPARE(m->NextTaxonomyId, 5);

        // A term the file cannot keep is refused: its pages would be stored
        // where no catalogue row lists them.
        ModalRecorder modal;
        InputText = QString::fromUtf8("pi\u00f2");
        m->AddTaxonomy();
        QCOMPARE(
            modal.messages,
            QStringList{"A taxonomy term cannot hold this character. Please enter it with other letters."});
        QCOMPARE(m->lstTaxonomy->count(), 4);
        QCOMPARE(ReadCatalogue("Taxonomy.qxr").size(), 4);
        QCOMPARE(m->NextTaxonomyId, 5);
    }

    void ordinalsAfterARemoval()
    {
        Open();
        for (const char *d : {"a.com", "b.com", "c.com"}) {
            InputText = QLatin1String(d);
            m->AddDomains();
        }
        QCOMPARE(Data(m->lstDomains), (QList<int>{1, 2, 3}));
        m->lstDomains->clearSelection();
        m->lstDomains->removeItem(1);
        InputText = QStringLiteral("d.com");
        m->AddDomains();
        QCOMPARE(Rows(m->lstDomains), (QStringList{"a.com", "c.com", "d.com"}));
        QCOMPARE(Data(m->lstDomains), (QList<int>{1, 3, 3}));
        QCOMPARE(SelectedRows(m->lstDomains), (QStringList{"c.com", "d.com"}));

        InputText = QStringLiteral("info");
        m->AddExcludeEmailType();
        InputText = QStringLiteral("sales");
        m->AddIncludeEmailType();
        QCOMPARE(Data(m->lstEmail), QList<int>{1});
        QCOMPARE(SelectedRows(m->lstIncEmail), QStringList{"sales"});

        InputText = QStringLiteral("http://127.0.0.1/a");
        m->AddURL();
        m->AddURL();
        QCOMPARE(m->lstURLList->count(), 2);
        QCOMPARE(SelectedRows(m->lstURLList).size(), 2);
    }

    void mailGroupAndKeywordAdders()
    {
        WriteCatalogue("Keyword.qxr", {"1@9@old"});
        Open();
        NextMailGroupId = 0;
        QString name = QStringLiteral(" new group ");
        QVERIFY(m->AddMailGroup(name));
        QCOMPARE(ReadCatalogue("MailGroup.qxr"), QList<QByteArray>{"1@new group"});
        QCOMPARE(m->cmbSearchList->itemText(0), QStringLiteral("new group"));
        QCOMPARE(NextMailGroupId, 2);

        // A keyword of the new group: every stored keyword is read back first.
        m->optSearch[0]->setChecked(true);
        m->optSearch_Click(0);
        for (const char *kw : {"boot", "boot"}) {
            InputText = QLatin1String(kw);
            m->AddKeyword();
        }
        QCOMPARE(ReadCatalogue("Keyword.qxr"), (QList<QByteArray>{"1@9@old", "2@1@boot", "3@1@boot"}));
        QCOMPARE(Rows(m->lstKeyword), (QStringList{"boot", "boot"}));
        QCOMPARE(SelectedRows(m->lstKeyword).size(), 2);
        QCOMPARE(Rows(m->lstKey), (QStringList{"9@old", "1@boot", "1@boot"}));
        QCOMPARE(Data(m->lstKey), (QList<int>{1, 2, 3}));
        QCOMPARE(m->NextKeywordId, 4);
    }

    // A keyword that cannot be stored is reported and listed nowhere, and the
    // lists stay as they were, so that a later rewrite from lstKey loses no line.
    void failedKeywordLeavesListsAsTheyWere_data()
    {
        QTest::addColumn<bool>("newGroup");
        QTest::addColumn<QString>("report");
        QTest::newRow("file removed") << false << "AddKeyword->File not found";
        QTest::newRow("bad line met by the reload")
            << true << "AddKeyword->Invalid procedure call or argument";
    }
    void failedKeywordLeavesListsAsTheyWere()
    {
        QFETCH(bool, newGroup);
        QFETCH(QString, report);
        WriteCatalogue("MailGroup.qxr", {"1@shoes", "2@bags"});
        WriteCatalogue("Keyword.qxr", {"1@2@tote", "2@1@boot"});
        Open();
        if (newGroup) {
            Click(m, QStringLiteral("optSearch_0"));
            WriteCatalogue("Keyword.qxr", {"1@2@tote", "damaged", "2@1@boot"});
        } else {
            QFile::remove(Catalogue::PathOf("Keyword.qxr"));
        }
        const QStringList keywords = Rows(m->lstKeyword);
        const QStringList all = Rows(m->lstKey);
        const qint32 next = m->NextKeywordId;
        MsgBoxRecorder boxes;
        InputText = QStringLiteral("heel");
        m->AddKeyword();
        QCOMPARE(boxes.texts(), QStringList{report});
        QCOMPARE(Rows(m->lstKeyword), keywords);
        QCOMPARE(Rows(m->lstKey), all);
        QCOMPARE(Data(m->lstKey), (QList<int>{1, 2}));
        QCOMPARE(m->NextKeywordId, next);
        if (newGroup)
            QCOMPARE(ReadCatalogue("Keyword.qxr").size(), 3);
        else
            QVERIFY(!QFile::exists(Catalogue::PathOf("Keyword.qxr")));
    }

    // Bad input is told in the program's own words, not as an error report.
    void keywordWithoutAGroupIsRefused()
    {
        Open();
        MsgBoxRecorder boxes;
        ModalRecorder modal;
        InputText = QStringLiteral("boot");
        m->AddKeyword();
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(modal.messages,
                 QStringList{"Please add a mail group or choose one before adding a keyword."});
        QVERIFY(m->lstKeyword->count() == 0);
        QVERIFY(!QFile::exists(Catalogue::PathOf("Keyword.qxr")));
    }

    void unstorableMailGroupIsRefusedAndNotListed()
    {
        Open();
        MsgBoxRecorder boxes;
        ModalRecorder modal;
        QString name = QString::fromUtf8("caff\u00e8 \u00f2");
        const qint32 next = NextMailGroupId;
        QVERIFY(!m->AddMailGroup(name));
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(modal.dialogs, QStringList{"frmMsgBox"});
        QVERIFY(modal.messages.value(0).startsWith(QStringLiteral("A mail group name cannot hold")));
        QCOMPARE(m->cmbSearchList->count(), 0);
        QCOMPARE(NextMailGroupId, next);
        QVERIFY(ReadCatalogue("MailGroup.qxr").isEmpty());
    }

    // Names that would shift the fields of the knowledge-base catalogue or
    // become a folder outside the knowledge base are refused as they are entered.
    void namesThatBreakRecordsOrFoldersAreRefused_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString atGroup =
            QStringLiteral("A mail group name cannot contain \"@\". Please enter it without \"@\".");
        const QString slash = QStringLiteral(" cannot contain \"/\". Please enter it without \"/\".");
        const QString dots = QStringLiteral(" cannot be \".\" or \"..\". Please enter another one.");
        QTest::newRow("group typed with Add Keyword, @") << "addKey"
                                                         << "a@b" << atGroup;
        QTest::newRow("group typed with Add Keyword, /") << "addKey"
                                                         << "../x"
                                                         << "A mail group name" + slash;
        QTest::newRow("group typed with Add Keyword, ..") << "addKey"
                                                          << " .. "
                                                          << "A mail group name" + dots;
        QTest::newRow("knowledge base, @") << "kb"
                                           << "my@kb"
                                           << "A knowledge base name cannot contain \"@\". Please enter it "
                                              "without \"@\".";
        QTest::newRow("knowledge base, .") << "kb"
                                           << "."
                                           << "A knowledge base name" + dots;
        QTest::newRow("taxonomy, NUL") << "tax" << QStringLiteral("a") + QChar(0) + QStringLiteral("b")
                                       << "A taxonomy term cannot contain a null character. Please "
                                          "enter it without one.";
        const QString control = QStringLiteral(
            " cannot contain a control character (a line end or a tab). Please enter it without one.");
        QTest::newRow("taxonomy, line end")
            << "tax" << QStringLiteral("shoes\r\nboots") << "A taxonomy term" + control;
        QTest::newRow("knowledge base, line feed")
            << "kb" << QStringLiteral("my\nkb") << "A knowledge base name" + control;
        QTest::newRow("group typed with Add Keyword, tab")
            << "addKey" << QStringLiteral("a\tb") << "A mail group name" + control;
        QTest::newRow("taxonomy, /") << "tax"
                                     << "shoes/boots"
                                     << "A taxonomy term" + slash;
        QTest::newRow("taxonomy, ..") << "tax"
                                      << ".."
                                      << "A taxonomy term" + dots;
        // Characters that the catalogue lines cannot hold: outside windows-1252,
        // or ò, õ and ÿ, which scramble into CR, LF and NUL.
        const QString character =
            QStringLiteral(" cannot hold this character. Please enter it with other letters.");
        QTest::newRow("knowledge base, Cyrillic")
            << "kb" << QStringLiteral("Документы") << "A knowledge base name" + character;
        QTest::newRow("knowledge base, ò")
            << "kb" << QStringLiteral("Giòrgio") << "A knowledge base name" + character;
        QTest::newRow("group typed with Add Keyword, õ")
            << "addKey" << QStringLiteral("Bõa") << "A mail group name" + character;
        QTest::newRow("taxonomy, ÿ") << "taxBox" << QStringLiteral("ÿes") << "A taxonomy term" + character;
        QTest::newRow("taxonomy, Cyrillic")
            << "taxBox" << QStringLiteral("Документы") << "A taxonomy term" + character;
        // A knowledge base's folder is its name, "-", the date and time: 14
        // more bytes; a term's folder is the term.
        const QString tooLong = QStringLiteral(
            " is too long to name a folder of the Knowledge Base. Please enter a shorter one.");
        QTest::newRow("knowledge base, 245 letters")
            << "kb" << QString(245, QLatin1Char('k')) << "A knowledge base name" + tooLong;
        QTest::newRow("knowledge base, 242 letters")
            << "kb" << QString(242, QLatin1Char('k')) << "A knowledge base name" + tooLong;
        QTest::newRow("taxonomy, 256 letters")
            << "taxBox" << QString(256, QLatin1Char('t')) << "A taxonomy term" + tooLong;
        QTest::newRow("taxonomy, 128 two-byte letters")
            << "taxBox" << QString(128, QChar(0xe9)) << "A taxonomy term" + tooLong;
    }
    void namesThatBreakRecordsOrFoldersAreRefused()
    {
        QFETCH(QString, how);
        QFETCH(QString, name);
        QFETCH(QString, message);
        Open();
        MsgBoxRecorder boxes;
        ModalRecorder modal;
        if (how == QLatin1String("addKey")) {
            Click(m, QStringLiteral("optSearch_0"));
            m->txtMailGrName->setText(name);
            Click(m, QStringLiteral("cmdAddKey"));
            QVERIFY(!Forms::IsLoaded<frmInputBox>());
        } else if (how == QLatin1String("kb")) {
            Click(m, QStringLiteral("optSearchType_1"));
            Click(m, QStringLiteral("chkKB"));
            AnswerInputBox(name);
            QVERIFY(MailGroupName.isEmpty());
        } else {
            if (how == QLatin1String("taxBox")) {
                // In the engine search no name is asked.
                Click(m, QStringLiteral("chkKB"));
                Click(m, QStringLiteral("cmdAddTax"));
                AnswerInputBox(name);
                QVERIFY(!Forms::IsLoaded<frmInputBox>());
            } else {
                InputText = name;
                m->AddTaxonomy();
            }
            QCOMPARE(m->lstTaxonomy->count(), 0);
            QVERIFY(ReadCatalogue("Taxonomy.qxr").isEmpty());
        }
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(modal.messages, QStringList{message});
        QCOMPARE(m->cmbSearchList->count(), 0);
        QVERIFY(ReadCatalogue("MailGroup.qxr").isEmpty());
    }

    void searchTypeStates_data()
    {
        QTest::addColumn<int>("type");
        // import, picKeyword shown, engines, URL list, txtURL, keyword tab, favorites
        QTest::addColumn<QList<bool>>("states");
        QTest::newRow("engines") << 0 << QList<bool>{false, false, true, false, false, true, true};
        QTest::newRow("url list") << 1 << QList<bool>{true, true, false, true, false, false, false};
        QTest::newRow("one url") << 2 << QList<bool>{false, true, false, false, true, false, false};
    }
    void searchTypeStates()
    {
        QFETCH(int, type);
        QFETCH(QList<bool>, states);
        Open();
        m->txtURL->setText(QStringLiteral("kept"));
        m->chkFavorites->setChecked(true);
        Click(m, QStringLiteral("optSearchType_1"));
        Click(m, QStringLiteral("optSearchType_%1").arg(type));
        QCOMPARE(m->cmdImport->isEnabled(), states[0]);
        QCOMPARE(!m->picKeyword->isHidden(), states[1]);
        for (QWidget *w : {static_cast<QWidget *>(m->lstEngines), static_cast<QWidget *>(m->cmdSelect),
                           static_cast<QWidget *>(m->cmdClear)})
            QCOMPARE(w->isEnabled(), states[2]);
        for (QWidget *w : {static_cast<QWidget *>(m->lstURLList), static_cast<QWidget *>(m->cmdAddURL),
                           static_cast<QWidget *>(m->cmdDelURL)})
            QCOMPARE(w->isEnabled(), states[3]);
        QCOMPARE(m->txtURL->isEnabled(), states[4]);
        QCOMPARE(m->txtURL->text(), states[4] ? QStringLiteral("http://") : QStringLiteral("kept"));
        if (states[4])
            QCOMPARE(m->txtURL->cursorPosition(), 7);
        QCOMPARE(m->stabEmailExt->isTabEnabled(1), states[5]);
        QCOMPARE(m->chkFavorites->isEnabled(), states[6]);
        QVERIFY(m->chkFavorites->isChecked());
    }

    void knowledgeBaseBox()
    {
        Open();
        m->txtPath->setText(QStringLiteral("typed"));
        Click(m, QStringLiteral("chkKB"));
        QString folder = ProgramFolder();
        folder.chop(1);
        QCOMPARE(m->txtPath->text(), folder);
        for (QWidget *w : {static_cast<QWidget *>(m->txtPath), static_cast<QWidget *>(m->cmdBrowse),
                           static_cast<QWidget *>(m->lstTaxonomy), static_cast<QWidget *>(m->cmdAddTax),
                           static_cast<QWidget *>(m->cmdDelTax)})
            QVERIFY(w->isEnabled());
        QVERIFY(!Forms::IsLoaded<frmInputBox>()); // the engine search names no knowledge base

        // The URL search types switch the taxonomy off; the way back does not switch it on.
        Click(m, QStringLiteral("optSearchType_1"));
        QVERIFY(m->chkKB->isChecked());
        QVERIFY(!m->lstTaxonomy->isEnabled());
        Click(m, QStringLiteral("optSearchType_0"));
        QVERIFY(!m->lstTaxonomy->isEnabled() && !m->cmdAddTax->isEnabled());

        m->txtPath->setText(QStringLiteral("kept"));
        Click(m, QStringLiteral("chkKB"));
        QCOMPARE(m->txtPath->text(), QStringLiteral("kept"));
        QVERIFY(!m->txtPath->isEnabled() && !m->cmdBrowse->isEnabled());
    }

    void knowledgeBaseNameAskedForUrlSearches()
    {
        WriteCatalogue("MailGroup.qxr", {"3@shoes"});
        Open();
        Click(m, QStringLiteral("optSearchType_2"));
        NextMailGroupId = 0;
        Click(m, QStringLiteral("chkKB"));
        QCOMPARE(InputMode, qint16(3));
        QCOMPARE(NextMailGroupId, 4);
        QCOMPARE(MsgBoxText, QStringLiteral("Please enter Knowledgebase name"));
        auto *box = Forms::Find<frmInputBox>();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->lblTitle->text(), QStringLiteral("Enter Knowledgebase name"));
        QCOMPARE(InputTop, qint16(Twips::FromPx(m->txtPath->y() + m->txtPath->height()) + 1200));
        QCOMPARE(InputLeft, qint16(Twips::FromPx(m->x()) + 2000));

        box->txtInput->setText(QStringLiteral(" My KB "));
        Click(box, QStringLiteral("cmdOK"));
        QCOMPARE(ReadCatalogue("MailGroup.qxr"), (QList<QByteArray>{"3@shoes", "4@My KB"}));
    }

    void browseTakesTheChosenFolder()
    {
        Open();
        Click(m, QStringLiteral("chkKB"));
        m->txtPath->setText(QStringLiteral("typed"));
        SelectedKBPath.clear();
        // The chooser has no cancel: closing it returns its current folder.
        ModalRecorder modal([](QDialog *dialog) { dialog->close(); });
        Click(m, QStringLiteral("cmdBrowse"));
        QCOMPARE(modal.dialogs, QStringList{"frmPath"});
        QVERIFY(!SelectedKBPath.isEmpty());
        QCOMPARE(m->txtPath->text(), SelectedKBPath);
    }

    void excludeEmailAsksEveryTime()
    {
        Open();
        for (int i = 0; i < 2; ++i) {
            ConfirmMode = 0;
            ConfirmText.clear();
            Click(m, QStringLiteral("chkEmail"));
            QCOMPARE(ConfirmMode, qint16(7));
            QCOMPARE(ConfirmText, QStringLiteral("Do you really wish to skip Email-ID extraction?"));
        }
    }

    void nextButtons()
    {
        Open();
        ModalRecorder modal;
        Click(m, QStringLiteral("cmdNext1"));
        QCOMPARE(modal.messages.value(0), QStringLiteral("Select atleast one search engine from the list."));
        QCOMPARE(m->stabEmailExt->currentIndex(), 0);
        Select(m->lstEngines, 1);
        Click(m, QStringLiteral("cmdNext1"));
        QCOMPARE(m->stabEmailExt->currentIndex(), 1);

        Click(m, QStringLiteral("cmdNext2"));
        QCOMPARE(modal.messages.value(1), QStringLiteral("Please select desired keywords."));
        QCOMPARE(m->stabEmailExt->currentIndex(), 1);

        // A URL search skips the keyword tab.
        Click(m, QStringLiteral("optSearchType_2"));
        m->stabEmailExt->setCurrentIndex(0);
        Click(m, QStringLiteral("cmdNext1"));
        QCOMPARE(m->stabEmailExt->currentIndex(), 2);

        m->cmbSearched->setEditText(QStringLiteral("abc"));
        m->cmbStop->setFocus();
        Click(m, QStringLiteral("cmdNext3"));
        QCOMPARE(modal.messages.value(2), QStringLiteral("Please enter numeric maximum page count."));
        QVERIFY(m->focusWidget() == m->cmbSearched || m->focusWidget() == m->cmbSearched->lineEdit());
        QCOMPARE(m->stabEmailExt->currentIndex(), 2);
        m->cmbSearched->setEditText(QStringLiteral("0"));
        Click(m, QStringLiteral("cmdNext3"));
        QCOMPARE(m->stabEmailExt->currentIndex(), 3);
        Click(m, QStringLiteral("cmdNext4"));
        QCOMPARE(m->stabEmailExt->currentIndex(), 4);
        QCOMPARE(modal.messages.size(), 3);
    }

    void startValidation()
    {
        Open();
        ModalRecorder modal;
        Click(m, QStringLiteral("optSearchType_2"));
        m->stabEmailExt->setCurrentIndex(3);
        m->cmbStop->setEditText(QStringLiteral("0.4"));
        m->ValidateAll();
        QVERIFY(!m->ValidationOK);
        QCOMPARE(modal.messages,
                 QStringList{"The Search duration should be greater than zero, under settings tab."});
        QCOMPARE(m->stabEmailExt->currentIndex(), 3);
        m->cmbStop->setEditText(QStringLiteral("0.6"));
        m->ValidateAll();
        QVERIFY(m->ValidationOK);
        QCOMPARE(modal.messages.size(), 1);
    }

    void helpAnchors_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("anchor");
        QTest::newRow("0") << 0 << "#search";
        QTest::newRow("1") << 1 << "#Setting";
        QTest::newRow("2") << 2 << "#keyword";
        QTest::newRow("3") << 3 << "#filter";
        QTest::newRow("4") << 4 << "#result";
    }
    void helpAnchors()
    {
        QFETCH(int, index);
        QFETCH(QString, anchor);
        Open();
        HelpPage = QStringLiteral("before");
        m->cmdHelp_Click(qint16(index));
        QCOMPARE(HelpPage, ProgramFolder() + "HelpFiles/Vantrel.htm" + anchor);
        QVERIFY(Forms::Find<frmHelp>());
        m->cmdHelp_Click(5);
        QCOMPARE(HelpPage, ProgramFolder() + "HelpFiles/Vantrel.htm" + anchor);
    }

    void tabPictures()
    {
        Open();
        const auto shows = [this](int tab, const QString &file) -> bool {
            const QImage expected =
                QImage(ProgramFolder() + "Images/" + file).convertToFormat(QImage::Format_ARGB32);
            if (expected.isNull())
                return false;
            const QImage shown = m->stabEmailExt->tabIcon(tab).pixmap(expected.size()).toImage();
            return shown.convertToFormat(QImage::Format_ARGB32) == expected;
        };
        QVERIFY(shows(0, "Search2.gif"));
        QVERIFY(shows(2, "Settings1.gif"));
        // A press gives the tab that is current then its set 1 picture, the
        // tab it makes current gets set 2.
        QTabBar *bar = m->stabEmailExt->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        QCOMPARE(m->stabEmailExt->currentIndex(), 2);
        QVERIFY(shows(0, "Search1.gif"));
        QVERIFY(shows(2, "Settings2.gif"));
        // A missing picture leaves the old one.
        QVERIFY(QFile::remove(ProgramFolder() + "Images/Result2.gif"));
        m->stabEmailExt->setCurrentIndex(4);
        QVERIFY(shows(4, "Result1.gif"));
    }

    void advancedShowsTheProxyFrame()
    {
        Open();
        m->stabEmailExt->setCurrentIndex(2);
        Click(m, QStringLiteral("cmdAdv"));
        QVERIFY(m->Frame4->isVisible());
    }

    // A dialog whose load fails (its skin pictures are gone) is reported by
    // the button's own trap, and no half-loaded dialog stays behind.
    void listButtonsTrapTheirDialogsFailure_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("picture");
        for (const char *button :
             {"cmdDelURL", "cmdRemoveKey", "cmdDelTax", "cmdDelDomains", "cmdDelEmail", "cmdDelEmail1"})
            QTest::newRow(button) << QString::fromLatin1(button) << QStringLiteral("img_Caption_Left8.gif");
        QTest::newRow("cmdImport") << QStringLiteral("cmdImport") << QStringLiteral("img_Caption_Left2.gif");
    }
    void listButtonsTrapTheirDialogsFailure()
    {
        QFETCH(QString, button);
        QFETCH(QString, picture);
        Open();
        if (button == QLatin1String("cmdDelURL") || button == QLatin1String("cmdImport"))
            Click(m, QStringLiteral("optSearchType_1"));
        m->cmdDelTax->setEnabled(true);
        m->optExclude_Click(button == QLatin1String("cmdDelEmail1") ? 1 : 0);
        QVERIFY(QFile::remove(ProgramFolder() + QStringLiteral("Images/") + picture));
        MsgBoxRecorder boxes;
        ModalRecorder modal;
        Click(m, button);
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY2(boxes.texts().at(0).startsWith(button + QStringLiteral("_Click->")),
                 qPrintable(boxes.texts().at(0)));
        QVERIFY(modal.dialogs.isEmpty());
        QVERIFY(QApplication::topLevelWidgets().size() > 0);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!w->isVisible() || w == m || w->objectName() == QLatin1String("frmInputBox"));
    }

    // A closed window is deleted only later: its timers stop at once, and a
    // scan that still holds its lists files nothing more.
    void unloadStopsTimersAndScans()
    {
        Open();
        Click(m, QStringLiteral("optSearchType_1"));
        m->tmrTimer->setEnabled(true);
        m->tmrExtractor->setInterval(1000);
        m->tmrExtractor->setEnabled(true);
        QPointer<frmMain> closed = m;
        ExtractorLists &lists = m->Lists();
        QVERIFY(lists.ListsLoaded());
        m->close();
        QVERIFY(closed);
        QVERIFY(!closed->tmrTimer->Enabled());
        QVERIFY(!closed->tmrExtractor->Enabled());
        QVERIFY(!lists.ListsLoaded());
        Import_Bookmark::GetLinks(lists, "<a href=\"http://127.0.0.1/a\">a</a>");
        if (closed)
            QCOMPARE(closed->lstURLList->count(), 0);
    }

    void reopenedWindowStartsAfresh()
    {
        Open();
        LeadCount = 12;
        PagesScanned = 40;
        KBPageCount = 3;
        EmailDictionary->Add("a@b.c");
        LinkDictionary->Add("http://127.0.0.1/");
        InputText = QStringLiteral("http://127.0.0.1/x");
        m->AddURL();
        m->close();
        QTRY_VERIFY(!Forms::IsLoaded<frmMain>());
        Open();
        QCOMPARE(LeadCount, 0);
        QCOMPARE(PagesScanned, 0);
        QCOMPARE(KBPageCount, 0);
        QCOMPARE(EmailDictionary->Count(), 0);
        QCOMPARE(LinkDictionary->Count(), 0);
        QCOMPARE(m->lstURLList->count(), 0);
        QCOMPARE(m->lstEngines->count(), 2);
    }
};

QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
