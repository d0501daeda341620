#include "support/TestSupport.h"

#include "leadscan/DirScanner.h"
#include "leadscan/LeadScan.h"
#include "leadscan/frmExtractor.h"
#include "parsing/ParsingPatterns.h"
#include "platform/Platform.h"
#include "runtime/NameBytes.h"
#include "runtime/ini.h"
#include "shell/DirListBox.h"
#include "shell/ListBox.h"
#include "shell/MEmailExtractor.h"
#include "shell/frmDel.h"
#include "shell/frmHelp.h"
#include "shell/frmViewer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TestSupport;
using namespace MEmailExtractor;

namespace
{

QList<bool> selection(const ListBox *list)
{
    QList<bool> out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->isSelected(i));
    return out;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeIni(const QStringList &lines)
{
    writeFile(ini::GetAppPath() + QStringLiteral("extractor.ini"),
              ("[lstExt]\r\n" + lines.join(QStringLiteral("\r\n")) + "\r\n").toLatin1());
}

QString iniValue(const QString &key)
{
    return ini::ReadINI(QStringLiteral("extractor.ini"), QStringLiteral("lstExt"), key,
                        QStringLiteral("<none>"));
}

// The file types: exactly these rows, all selected.
void setTypes(frmExtractor *w, const QStringList &types)
{
    w->lstExt->clear();
    for (const QString &t : types)
        w->lstExt->setSelected(w->lstExt->addItem(t), true);
}

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class tst_frmExtractor : public QObject
{
    Q_OBJECT
private:
    int m_beeps = 0;
    Platform::BeepHandler m_previousBeep;
    QTemporaryDir m_tmp;
    int m_folders = 0;

    // The window as a user finds it, with a filter list of the test's choice.
    frmExtractor *open(const QString &filter = QStringLiteral(".com#.org#"))
    {
        frmExtractor *w = Forms::Show<frmExtractor>();
        FilterList = filter;
        return w;
    }
    QString newFolder()
    {
        const QString path = m_tmp.filePath(QStringLiteral("tree%1").arg(++m_folders));
        QDir().mkpath(path);
        return path;
    }
    void scanFolder(frmExtractor *w, const QString &folder)
    {
        w->lblscanfoldertarget->setText(folder);
        Click(w, QStringLiteral("cmdScanFolder"));
    }
    void scanText(frmExtractor *w, const QByteArray &text)
    {
        const QString path = newFolder() + QStringLiteral("/page.txt");
        writeFile(path, text);
        w->lblscanfiletarget->setText(path);
        Click(w, QStringLiteral("cmdScanFile"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_previousBeep = Platform::SetBeepHandler([this] { ++m_beeps; });
    }
    void cleanupTestCase() { Platform::SetBeepHandler(std::move(m_previousBeep)); }
    void init()
    {
        FreshProgram();
        m_beeps = 0;
    }
    void cleanup() { Forms::UnloadAll(); }

    void controlsAndTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("optAction_0") << "optAction_0"
                                     << "Scan File";
        QTest::newRow("optAction_1") << "optAction_1"
                                     << "Scan Folder";
        QTest::newRow("cmdSelectFolder") << "cmdSelectFolder"
                                         << "Select Folder";
        QTest::newRow("cmdScanFolder") << "cmdScanFolder"
                                       << "Extract";
        QTest::newRow("cmdStopScanningFolder") << "cmdStopScanningFolder"
                                               << "Stop";
        QTest::newRow("cmdSelectFile") << "cmdSelectFile"
                                       << "Select File";
        QTest::newRow("cmdScanFile") << "cmdScanFile"
                                     << "Extract";
        QTest::newRow("cmdAddExt") << "cmdAddExt"
                                   << "Add";
        QTest::newRow("cmdRemoveExt") << "cmdRemoveExt"
                                      << "Remove";
        QTest::newRow("cmdremoveselectedemails") << "cmdremoveselectedemails"
                                                 << "Remove Selected Leads";
        QTest::newRow("cmdsavelist") << "cmdsavelist"
                                     << "Save Leads";
        QTest::newRow("cmdHelp") << "cmdHelp"
                                 << "";
        QTest::newRow("lbl1") << "lbl1"
                              << "File Formats";
        QTest::newRow("lblscanfoldertarget") << "lblscanfoldertarget"
                                             << "";
        QTest::newRow("lblscanfiletarget") << "lblscanfiletarget"
                                           << "";
        QTest::newRow("lbllistcount") << "lbllistcount"
                                      << "";
        QTest::newRow("lblscancount") << "lblscancount"
                                      << "";
    }
    void controlsAndTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        frmExtractor *w = open();
        if (auto *button = Child<QAbstractButton>(w, name))
            QCOMPARE(button->text(), caption);
        else if (auto *label = Child<QLabel>(w, name))
            QCOMPARE(label->text(), caption);
        else
            QFAIL("no such control");
    }

    // The folder panel is chosen at open; the options swap the panels.
    void panels()
    {
        frmExtractor *w = open();
        QVERIFY(w->optAction[1]->isChecked());
        QVERIFY(!w->pic1->isHidden() && w->pic2->isHidden());
        Click(w, QStringLiteral("optAction_0"));
        QVERIFY(w->pic1->isHidden() && !w->pic2->isHidden());
        Click(w, QStringLiteral("optAction_1"));
        QVERIFY(!w->pic1->isHidden() && w->pic2->isHidden());
        QVERIFY(Child<ListBox>(w, QStringLiteral("lstEmails")));
        QVERIFY(Child<QLineEdit>(w, QStringLiteral("txtext")));
    }

    void startupWindowOpensIt()
    {
        MsgBoxRecorder boxes;
        frmViewer *viewer = Forms::Show<frmViewer>();
        Click(viewer, QStringLiteral("cmdLeadsScan"));
        QVERIFY(Forms::Find<frmExtractor>() && Forms::Find<frmExtractor>()->isVisible());
    }

    void fileTypesOfExtractorIni_data()
    {
        QTest::addColumn<QStringList>("ini");
        QTest::addColumn<QStringList>("types");
        QTest::newRow("first start") << QStringList() << QStringList{".***"};
        QTest::newRow("ListCount=3, two keys")
            << QStringList{"ListCount=3", "0=.txt", "1=.htm"} << QStringList{".txt", ".htm", ".***"};
        QTest::newRow("ListCount no number")
            << QStringList{"ListCount=many", "0=.txt", "1=.htm"} << QStringList{".txt"};
        QTest::newRow("ListCount=0") << QStringList{"ListCount=0", "0=.txt"} << QStringList();
    }
    void fileTypesOfExtractorIni()
    {
        QFETCH(QStringList, ini);
        QFETCH(QStringList, types);
        if (!ini.isEmpty())
            writeIni(ini);
        frmExtractor *w = open();
        QCOMPARE(Rows(w->lstExt), types);
        QCOMPARE(selection(w->lstExt), QList<bool>(types.size(), true));
    }

    // Every type is written, selected or not; keys left over stay unread.
    void unloadWritesTheTypes()
    {
        frmExtractor *w = open();
        QCOMPARE(Rows(w->lstExt), QStringList{".***"});
        Forms::Unload<frmExtractor>();
        QCOMPARE(iniValue("ListCount"), QStringLiteral("1"));
        QCOMPARE(iniValue("0"), QStringLiteral(".***"));

        writeIni({"ListCount=1", "0=.txt", "1=.htm", "2=.doc"});
        w = open();
        w->txtext->setText(QStringLiteral(".rtf"));
        Click(w, QStringLiteral("cmdAddExt"));
        w->lstExt->setSelected(0, false);
        Forms::Unload<frmExtractor>();
        QCOMPARE(iniValue("ListCount"), QStringLiteral("2"));
        QCOMPARE(iniValue("0"), QStringLiteral(".txt"));
        QCOMPARE(iniValue("1"), QStringLiteral(".rtf"));
        QCOMPARE(iniValue("2"), QStringLiteral(".doc"));
    }

    void addType_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("messages");
        QTest::newRow("in capitals") << ".TXT" << QStringList{".txt", ".TXT"} << "" << 0;
        QTest::newRow("listed exactly") << ".txt" << QStringList{".txt"} << "" << 0;
        QTest::newRow("7 characters") << "abc.htm" << QStringList{".txt", ".htm"} << "" << 1;
        QTest::newRow("3 characters") << ".ht" << QStringList{".txt"} << ".ht" << 1;
        QTest::newRow("no dot") << "html" << QStringList{".txt", "html"} << "" << 0;
    }
    void addType()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, types);
        QFETCH(QString, left);
        QFETCH(int, messages);
        writeIni({"ListCount=1", "0=.txt"});
        ModalRecorder modal;
        frmExtractor *w = open();
        w->txtext->setText(typed);
        Click(w, QStringLiteral("cmdAddExt"));
        QCOMPARE(Rows(w->lstExt), types);
        QCOMPARE(w->txtext->text(), left);
        QCOMPARE(modal.messages,
                 QStringList(messages, QStringLiteral("Extension must be 4 characters long (including .).")));
        if (types.size() == 2)
            QVERIFY(!w->lstExt->isSelected(1));
    }

    void removeTypes()
    {
        writeIni({"ListCount=3", "0=.txt", "1=.htm", "2=.doc"});
        ModalRecorder modal;
        frmExtractor *w = open();
        for (int i = 0; i < 3; ++i)
            w->lstExt->setSelected(i, false);
        Click(w, QStringLiteral("cmdRemoveExt"));
        QCOMPARE(modal.messages, QStringList{"Please select a file type to remove."});
        QCOMPARE(w->lstExt->count(), 3);
        w->lstExt->setSelected(0, true);
        w->lstExt->setSelected(2, true);
        Click(w, QStringLiteral("cmdRemoveExt"));
        QCOMPARE(Rows(w->lstExt), QStringList{".htm"});
    }

    // The type is the last 4 characters of the path, case respected.
    void typeTest_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("leads");
        QTest::newRow("small letters, capital extension")
            << QStringList{".txt"} << QStringList{"a.txt", "B.TXT"} << QStringList{"a@a.com"};
        QTest::newRow(".*** takes every file") << QStringList{".***"} << QStringList{"a.txt", "B.TXT", "c"}
                                               << QStringList{"a@a.com", "B@B.com", "c@c.com"};
        QTest::newRow("four letters without dot")
            << QStringList{"html"} << QStringList{"x.html", "y.xhtml", "z.htm"}
            << QStringList{"x@x.com", "y@y.com"};
        QTest::newRow("a type listed twice")
            << QStringList{".txt", ".txt"} << QStringList{"a.txt"} << QStringList{"a@a.com"};
        QTest::newRow("two types") << QStringList{".htm", ".txt"} << QStringList{"x.htm", "y.txt", "z.doc"}
                                   << QStringList{"x@x.com", "y@y.com"};
    }
    void typeTest()
    {
        QFETCH(QStringList, types);
        QFETCH(QStringList, files);
        QFETCH(QStringList, leads);
        frmExtractor *w = open();
        setTypes(w, types);
        const QString folder = newFolder();
        for (const QString &f : files)
            writeFile(folder + "/sub/" + f,
                      (QFileInfo(f).baseName() + "@" + QFileInfo(f).baseName() + ".com").toLatin1());
        scanFolder(w, folder);
        QStringList listed = Rows(w->lstEmails);
        listed.sort();
        leads.sort();
        QCOMPARE(listed, leads);
        QCOMPARE(w->lblscancount->text(), QStringLiteral("%1 Files Scanned").arg(leads.size()));
        QCOMPARE(w->lbllistcount->text(), QStringLiteral("%1 Leads ").arg(leads.size()));
        QCOMPARE(m_beeps, 1);
    }

    void filterItems_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("listed");
        QTest::newRow("last label") << ".com#"
                                    << "a@b.com" << true;
        QTest::newRow("country label after it") << ".com#"
                                                << "a@b.com.au" << true;
        QTest::newRow("first two labels") << "mail.example#"
                                          << "a@mail.example.com" << false;
        QTest::newRow("last two labels") << "example.com#"
                                         << "a@mail.example.com" << true;
        QTest::newRow("first label holds it") << ".com#"
                                              << "a@com.example.org" << false;
        QTest::newRow("capitals") << ".COM#"
                                  << "a@b.com" << true;
        QTest::newRow("blanks and empty items") << " #  .org  ##"
                                                << "a@b.org" << true;
        QTest::newRow("empty list") << ""
                                    << "a@b.com" << false;
        QTest::newRow("not in the suffix") << ".net#.org#"
                                           << "a@b.com" << false;
    }
    void filterItems()
    {
        QFETCH(QString, filter);
        QFETCH(QString, address);
        QFETCH(bool, listed);
        MsgBoxRecorder boxes;
        frmExtractor *w = open(filter);
        scanText(w, ("Write to " + address + ". Thanks").toLatin1());
        QCOMPARE(Rows(w->lstEmails), listed ? QStringList{address} : QStringList());
        QCOMPARE(LeadCount, listed ? 1 : 0);
        QCOMPARE(w->lbllistcount->text(), QStringLiteral("%1 Leads ").arg(listed ? 1 : 0));
        QCOMPARE(w->lblscancount->text(), QStringLiteral("1 Files Scanned"));
        QVERIFY(boxes.requests.isEmpty());
    }

    // Text that no "#" closes fails the walk that reaches it: the rest of the
    // text is abandoned and not counted.
    void filterListWithoutClosingHash()
    {
        MsgBoxRecorder boxes;
        frmExtractor *w = open(QStringLiteral(".net#.com"));
        scanText(w, "a@b.net c@d.com e@f.net");
        QCOMPARE(Rows(w->lstEmails), QStringList{"a@b.net"});
        QCOMPARE(boxes.texts(), QStringList{"Extract Emails->Invalid procedure call or argument"});
        QCOMPARE(boxes.requests.first().style, int(Vb::Information));
        QCOMPARE(w->lblscancount->text(), QString());
    }

    void sameAddressTwiceAndInAnotherCase()
    {
        frmExtractor *w = open();
        scanText(w, "a@b.com, a@b.com; A@b.com");
        QCOMPARE(Rows(w->lstEmails), (QStringList{"a@b.com", "A@b.com"}));
        QCOMPARE(LeadCount, 2);
        QCOMPARE(w->lbllistcount->text(), QStringLiteral("2 Leads "));
    }

    // The window starts a dictionary of its own, which the harvester shares.
    void newDictionaryAtLoad()
    {
        EmailDictionary = std::make_shared<ScriptingDictionary>();
        EmailDictionary->Add("a@b.com", QByteArray("a@b.com"));
        const auto before = EmailDictionary;
        frmExtractor *w = open();
        QVERIFY(EmailDictionary != before);
        scanText(w, "a@b.com");
        QCOMPARE(Rows(w->lstEmails), QStringList{"a@b.com"});
        QVERIFY(EmailDictionary->Exists("a@b.com"));
    }

    void removedLeadIsNotListedAgain()
    {
        frmExtractor *w = open();
        scanText(w, "a@b.com c@d.com");
        w->lstEmails->setSelected(0, true);
        Click(w, QStringLiteral("cmdremoveselectedemails"));
        QCOMPARE(Rows(w->lstEmails), QStringList{"c@d.com"});
        QCOMPARE(w->lbllistcount->text(), QStringLiteral("2 Leads "));
        QCOMPARE(LeadCount, 2);
        scanText(w, "again a@b.com");
        QCOMPARE(Rows(w->lstEmails), QStringList{"c@d.com"});
        QCOMPARE(w->lbllistcount->text(), QStringLiteral("1 Leads "));
    }

    void saveLeadsToANewName()
    {
        FileDialogScript dialogs;
        frmExtractor *w = open();
        scanText(w, "x@a.com y@b.org z@c.com");
        const QString base = m_tmp.filePath(QStringLiteral("leads"));
        dialogs.queue(base);
        Click(w, QStringLiteral("cmdsavelist"));
        QCOMPARE(bytesOf(base + ".csv"), QByteArray("Email Id\r\nx@a.com\r\ny@b.org\r\nz@c.com\r\n"));
        QVERIFY(!QFile::exists(base));
        QCOMPARE(dialogs.requests.size(), 1);
        QVERIFY(dialogs.requests[0].save);
        QCOMPARE(dialogs.requests[0].title, QStringLiteral("Save Leads"));
        QCOMPARE(w->cdgSaveEmail.DialogTitle, QStringLiteral("Open File"));

        // A chosen name ending in ".csv" gets a second one.
        dialogs.queue(base + ".csv.x.csv");
        Click(w, QStringLiteral("cmdsavelist"));
        QVERIFY(QFile::exists(base + ".csv.x.csv.csv"));
    }

    void saveLeadsToAnExistingNameAnsweredNo()
    {
        FileDialogScript dialogs;
        frmExtractor *w = open();
        scanText(w, "x@a.com");
        const QString base = m_tmp.filePath(QStringLiteral("kept"));
        writeFile(base + ".csv", "old\r\n");
        dialogs.queue(base);
        Click(w, QStringLiteral("cmdsavelist"));
        frmDel *question = Forms::Find<frmDel>();
        QVERIFY(question && question->isVisible());
        QCOMPARE(ConfirmMode, qint16(9));
        QCOMPARE(question->lblDel->text(), QStringLiteral("File Exist. Do you wish to replace?"));
        Click(question, QStringLiteral("cmdNo"));
        QVERIFY(!Forms::IsLoaded<frmDel>());
        QCOMPARE(bytesOf(base + ".csv"), QByteArray("old\r\n"));
    }

    void saveLeadsRefusedOrFailing()
    {
        FileDialogScript dialogs;
        ModalRecorder modal;
        MsgBoxRecorder boxes;
        frmExtractor *w = open();
        Click(w, QStringLiteral("cmdsavelist"));
        QCOMPARE(modal.messages, QStringList{"Search didn't produce any Leads."});
        QVERIFY(dialogs.requests.isEmpty());

        scanText(w, "x@a.com");
        Click(w, QStringLiteral("cmdsavelist")); // cancelled
        QCOMPARE(dialogs.requests.size(), 1);
        QVERIFY(boxes.requests.isEmpty());

        dialogs.queue(m_tmp.filePath(QStringLiteral("no/such/folder/leads")));
        Click(w, QStringLiteral("cmdsavelist"));
        QCOMPARE(boxes.requests.size(), 1);
        QVERIFY(boxes.texts().first().startsWith(QStringLiteral("SaveClick->")));
    }

    void selectFile()
    {
        FileDialogScript dialogs;
        ModalRecorder modal;
        frmExtractor *w = open();
        w->lblscancount->setText(QStringLiteral("4 Files Scanned"));
        const QString path = newFolder() + QStringLiteral("/a.doc");
        writeFile(path, "x");
        dialogs.queue(m_tmp.filePath(QStringLiteral("missing.txt")));
        Click(w, QStringLiteral("cmdSelectFile"));
        QCOMPARE(modal.messages, QStringList{"Selected file doesn't exist."});
        QCOMPARE(w->lblscanfiletarget->text(), QString());
        QCOMPARE(w->lblscancount->text(), QStringLiteral("4 Files Scanned"));
        dialogs.queue(path);
        Click(w, QStringLiteral("cmdSelectFile"));
        QCOMPARE(w->lblscanfiletarget->text(), path);
        QCOMPARE(w->lblscancount->text(), QString());
        Click(w, QStringLiteral("cmdSelectFile")); // cancelled
        QCOMPARE(w->lblscanfiletarget->text(), path);
        QCOMPARE(dialogs.requests.size(), 3);
        QVERIFY(!dialogs.requests[0].save);
        QCOMPARE(dialogs.requests[0].title, QStringLiteral("Open File"));
        QVERIFY(dialogs.requests[0].filter.contains(QStringLiteral("Text Files(*.txt,*.rtf)")));
        QVERIFY(dialogs.requests[0].filter.contains(QStringLiteral("MS Office(*.doc,*.csv,*.xls)")));
    }

    void fileExtract_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("scanned");
        QTest::newRow("nothing chosen") << "  " << QByteArray() << "Please select a file to scan."
                                        << "9";
        QTest::newRow("gone since chosen") << "gone.txt" << QByteArray() << "Selected file doesn't exist."
                                           << "9";
        QTest::newRow("empty file") << "empty.txt" << QByteArray("") << ""
                                    << "1 Files Scanned";
        QTest::newRow("any type") << "page.xyz" << QByteArray("me@home.org") << ""
                                  << "1 Files Scanned";
    }
    void fileExtract()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QFETCH(QString, scanned);
        ModalRecorder modal;
        MsgBoxRecorder boxes;
        frmExtractor *w = open();
        setTypes(w, {".txt"});
        w->lblscancount->setText(QStringLiteral("9"));
        QString path = target;
        if (!target.trimmed().isEmpty()) {
            path = newFolder() + "/" + target;
            if (!content.isNull())
                writeFile(path, content);
        }
        w->lblscanfiletarget->setText(path);
        Click(w, QStringLiteral("cmdScanFile"));
        QCOMPARE(modal.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(w->lblscancount->text(), scanned);
        QCOMPARE(m_beeps, message.isEmpty() ? 1 : 0);
        QCOMPARE(w->lstEmails->count(), content.contains('@') ? 1 : 0);
        QVERIFY(boxes.requests.isEmpty());
    }

    void folderExtractRefused_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("typeSelected");
        QTest::addColumn<QString>("message");
        QTest::newRow("no folder") << "" << true << "Please select a folder to scan.";
        QTest::newRow("folder gone") << "gone" << true << "The folder you selected does not exist.";
        QTest::newRow("no type") << "." << false << "Please select atleast one file type.";
    }
    void folderExtractRefused()
    {
        QFETCH(QString, folder);
        QFETCH(bool, typeSelected);
        QFETCH(QString, message);
        ModalRecorder modal;
        frmExtractor *w = open();
        w->lstExt->setSelected(0, typeSelected);
        scanFolder(w, folder.isEmpty() ? folder : m_tmp.filePath(folder));
        QCOMPARE(modal.messages, QStringList{message});
        QCOMPARE(m_beeps, 0);
    }

    void selectFolder()
    {
        const QString folder = newFolder();
        auto previous = Platform::SetFolderPickerHandler([&](const QString &) { return folder; });
        frmExtractor *w = open();
        w->lblscancount->setText(QStringLiteral("3 Files Scanned"));
        Click(w, QStringLiteral("cmdSelectFolder"));
        QCOMPARE(w->lblscanfoldertarget->text(), folder);
        QCOMPARE(w->lblscancount->text(), QString());
        Platform::SetFolderPickerHandler([](const QString &) { return QString(); });
        Click(w, QStringLiteral("cmdSelectFolder"));
        QCOMPARE(w->lblscanfoldertarget->text(), QString());
        Platform::SetFolderPickerHandler(std::move(previous));
    }

    // The counts as the message loop finds them during a folder scan: the
    // leads listed and the files scanned so far. A folder chosen meanwhile
    // clears the files' count until the next file is counted.
    void countsDuringAFolderScan()
    {
        const QString folder = newFolder();
        for (int i = 0; i < 3; ++i)
            writeFile(folder + QStringLiteral("/%1.txt").arg(i),
                      QStringLiteral("a%1@x.com b%1@x.com").arg(i).toLatin1());
        auto previous = Platform::SetFolderPickerHandler([&](const QString &) { return folder; });
        frmExtractor *w = open();
        QStringList seen;
        connect(w->DirScan1, &DirScanner::newfile, this, [&] {
            if (seen.size() == 1)
                Click(w, QStringLiteral("cmdSelectFolder"));
            QCoreApplication::processEvents();
            seen.append(w->lbllistcount->text() + QLatin1Char('|') + w->lblscancount->text());
        });
        scanFolder(w, folder);
        Platform::SetFolderPickerHandler(std::move(previous));
        QCOMPARE(seen, (QStringList{"2 Leads |1 Files Scanned", "4 Leads |", "6 Leads |3 Files Scanned"}));
        QCOMPARE(w->lbllistcount->text(), QStringLiteral("6 Leads "));
        QCOMPARE(w->lblscancount->text(), QStringLiteral("3 Files Scanned"));
    }

    // The lead list draws the leads that come into the rows in view; leads
    // added below them only move its scroll bar.
    void leadListDrawsTheRowsInView()
    {
        frmExtractor *w = open(QStringLiteral(".#"));
        ListBox *list = w->lstEmails;
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        const PaintCounter counter(list->viewport());
        scanText(w, "a@x.com b@x.com");
        QTRY_VERIFY(counter.paints > 0);

        const int inView = list->viewport()->height() / list->rowHeight();
        QByteArray text;
        for (int i = 0; i < 3 * inView; ++i)
            text += QByteArray("m") + QByteArray::number(i) + "@x.com ";
        scanText(w, text);
        QTRY_COMPARE(list->verticalScrollBar()->maximum(), list->count() - inView);
        QCoreApplication::processEvents();
        const int before = counter.paints;
        scanText(w, text.replace('m', 'n'));
        QTRY_COMPARE(list->verticalScrollBar()->maximum(), list->count() - inView);
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, before);
        QCOMPARE(list->count(), 2 + 6 * inView);
    }

    // Stop: no further file is read, the beep sounds, the leads stay.
    void stopDuringAScan()
    {
        frmExtractor *w = open();
        const QString folder = newFolder();
        for (int i = 0; i < 5; ++i)
            writeFile(folder + QStringLiteral("/%1.txt").arg(i),
                      QStringLiteral("n%1@x.com").arg(i).toLatin1());
        connect(w->DirScan1, &DirScanner::newfile, this,
                [w] { Click(w, QStringLiteral("cmdStopScanningFolder")); });
        scanFolder(w, folder);
        QCOMPARE(w->lstEmails->count(), 1);
        QCOMPARE(w->lblscancount->text(), QStringLiteral("1 Files Scanned"));
        QCOMPARE(m_beeps, 1);
    }

    void noFileOfAChosenTypeKeepsTheCount()
    {
        frmExtractor *w = open();
        const QString folder = newFolder();
        writeFile(folder + "/a.txt", "a@b.com");
        scanFolder(w, folder);
        QCOMPARE(w->lblscancount->text(), QStringLiteral("1 Files Scanned"));
        setTypes(w, {".doc"});
        scanFolder(w, folder);
        QCOMPARE(w->lblscancount->text(), QStringLiteral("1 Files Scanned"));
        QCOMPARE(w->Scan().FilesScanned, 0);
        QCOMPARE(w->lstEmails->count(), 1);
        QCOMPARE(m_beeps, 2);
    }

    // A file of the walk that cannot be read: Abort skips it, Retry reads
    // it again, Ignore scans what was read (nothing here) and counts it.
    void unreadableFile_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("scanned");
        QTest::addColumn<QStringList>("leads");
        QTest::newRow("Abort") << int(Vb::Abort) << "1 Files Scanned" << QStringList{"ok@a.com"};
        QTest::newRow("Retry") << int(Vb::Retry) << "2 Files Scanned"
                               << QStringList{"back@a.com", "ok@a.com"};
        QTest::newRow("Ignore") << int(Vb::Ignore) << "2 Files Scanned" << QStringList{"ok@a.com"};
    }
    void unreadableFile()
    {
        QFETCH(int, answer);
        QFETCH(QString, scanned);
        QFETCH(QStringList, leads);
        frmExtractor *w = open();
        const QString folder = newFolder();
        writeFile(folder + "/ok.txt", "ok@a.com");
        const QString target = m_tmp.filePath(QStringLiteral("target%1.txt").arg(m_folders));
        QVERIFY(QFile::link(target, folder + "/gone.txt"));
        QList<MsgBoxRequest> asked;
        auto previous = SetMsgBoxHandler([&](const MsgBoxRequest &r) {
            asked.append(r);
            if (answer == Vb::Retry && asked.size() == 1)
                writeFile(target, "back@a.com");
            return answer;
        });
        scanFolder(w, folder);
        SetMsgBoxHandler(std::move(previous));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QStringLiteral("Error: 53 File not found"));
        QCOMPARE(asked[0].title, QStringLiteral("Error"));
        QCOMPARE(asked[0].style, int(Vb::AbortRetryIgnore));
        QStringList listed = Rows(w->lstEmails);
        listed.sort();
        QCOMPARE(listed, leads);
        QCOMPARE(w->lblscancount->text(), scanned);
        QCOMPARE(m_beeps, 1);
    }

    // A file that turns into a pipe after the folder was listed is reported
    // as no file, and the walk goes on; nothing waits for a writer.
    void fileTurnedIntoAPipe()
    {
        frmExtractor *w = open();
        const QString folder = newFolder();
        writeFile(folder + "/a.txt", "a@b.com");
        writeFile(folder + "/b.txt", "b@b.com");
        bool replaced = false;
        QList<MsgBoxRequest> asked;
        auto previous = SetMsgBoxHandler([&](const MsgBoxRequest &r) {
            asked.append(r);
            return int(Vb::Abort);
        });
        connect(w->DirScan1, &DirScanner::newfile, this, [&](const QString &path) {
            if (replaced)
                return;
            replaced = true;
            const QString other = folder + (path.endsWith("a.txt") ? "/b.txt" : "/a.txt");
            QVERIFY(QFile::remove(other));
            QVERIFY(mkfifo(QFile::encodeName(other).constData(), 0644) == 0);
        });
        scanFolder(w, folder);
        SetMsgBoxHandler(std::move(previous));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QStringLiteral("Error: 75 Path/File access error"));
        QCOMPARE(w->lstEmails->count(), 1);
        QCOMPARE(m_beeps, 1);
    }

    // File and folder names that are not UTF-8 are scanned like any other:
    // the leads are those that ripgrep finds in the same tree.
    void namesThatAreNotUtf8()
    {
        MsgBoxRecorder boxes;
        frmExtractor *w = open(QStringLiteral(".#"));
        const QString folder = newFolder();
        const QByteArray root = QFile::encodeName(folder) + '/';
        QVERIFY(mkdir(root + "dir\xff", 0755) == 0);
        const QList<QPair<QByteArray, QByteArray>> files = {
            {root + "caf\xe9.txt", "one@cafe.com"},
            {root + "dir\xff/r\xe9sum\xe9.txt", "two@cv.org"},
            {root + "dir\xff/bad\xc3\x28.txt", "three@x.net, four@y.de"},
            {root + "plain.txt", "five@z.com"}};
        for (const auto &[name, content] : files) {
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0644);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, content.constData(), size_t(content.size())), ssize_t(content.size()));
            ::close(fd);
        }
        const auto removeAll = qScopeGuard([&] {
            // Qt's own removal cannot name these.
            for (const auto &file : files)
                unlink(file.first.constData());
            rmdir(root + "dir\xff");
        });
        scanFolder(w, folder);
        QCOMPARE(boxes.texts(), QStringList());
        QStringList listed = Rows(w->lstEmails);
        listed.sort();
        const QStringList expected = {"five@z.com", "four@y.de", "one@cafe.com", "three@x.net", "two@cv.org"};
        QCOMPARE(listed, expected);
        QCOMPARE(w->lblscancount->text(), QStringLiteral("4 Files Scanned"));

        const QString rg = QStandardPaths::findExecutable(QStringLiteral("rg"));
        if (rg.isEmpty())
            QSKIP("no ripgrep to compare with");
        QProcess run;
        run.start(rg,
                  {"-o", "-a", "-N", "--no-filename", "-uuu", "-e", ParsingPatterns::EmailPattern, folder});
        QVERIFY(run.waitForFinished());
        QStringList found = QString::fromLatin1(run.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        found.sort();
        QCOMPARE(found, expected);
    }

    // A folder whose name is not UTF-8, opened in the folder list and picked
    // by the list's path, is walked; so is a file of such a name chosen alone.
    void pickedByNamesThatAreNotUtf8()
    {
        ModalRecorder modal;
        MsgBoxRecorder boxes;
        const QString parent = newFolder();
        const QByteArray folder = QFile::encodeName(parent) + "/caf\xe9";
        const QByteArray file = folder + "/r\xe9sum\xe9.txt";
        QVERIFY(mkdir(folder.constData(), 0755) == 0);
        const int fd = ::open(file.constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "pick@cafe.com", 13), ssize_t(13));
        ::close(fd);
        const auto removeAll = qScopeGuard([&] {
            unlink(file.constData());
            rmdir(folder.constData());
        });

        DirListBox list;
        list.setPath(parent);
        const int row = int(list.texts().indexOf(NameBytes::ToText(QByteArray("caf\xe9"))));
        QVERIFY(row > 0);
        list.setCurrentRow(row);
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(NameBytes::ToBytes(list.Path()), folder);

        auto previous = Platform::SetFolderPickerHandler([&](const QString &) { return list.Path(); });
        const auto restore = qScopeGuard([&] { Platform::SetFolderPickerHandler(std::move(previous)); });
        frmExtractor *w = open();
        Click(w, QStringLiteral("cmdSelectFolder"));
        QCOMPARE(w->lblscanfoldertarget->text(), list.Path());
        Click(w, QStringLiteral("cmdScanFolder"));
        QCOMPARE(modal.messages, QStringList());
        QCOMPARE(Rows(w->lstEmails), QStringList{"pick@cafe.com"});
        QCOMPARE(w->lblscancount->text(), QStringLiteral("1 Files Scanned"));

        // Afresh, so that the address is new to the window again.
        Forms::UnloadAll();
        w = open();
        FileDialogScript dialogs;
        dialogs.queue(NameBytes::ToText(file));
        Click(w, QStringLiteral("optAction_0"));
        Click(w, QStringLiteral("cmdSelectFile"));
        QCOMPARE(NameBytes::ToBytes(w->lblscanfiletarget->text()), file);
        Click(w, QStringLiteral("cmdScanFile"));
        QCOMPARE(modal.messages, QStringList());
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(Rows(w->lstEmails), QStringList{"pick@cafe.com"});
        QCOMPARE(m_beeps, 2);
    }

    // A folder that cannot be opened ends the scan with a report, no beep.
    void walkFailure()
    {
        MsgBoxRecorder boxes;
        frmExtractor *w = open();
        const QString folder = newFolder();
        writeFile(folder + "/a.txt", "a@b.com");
        writeFile(folder + "/sub/b.txt", "b@b.com");
        connect(w->DirScan1, &DirScanner::newdir, this,
                [](const QString &path) { QDir(path).removeRecursively(); });
        scanFolder(w, folder);
        QCOMPARE(boxes.texts(), QStringList{"cmdScanFolder->76-Path not found"});
        QCOMPARE(Rows(w->lstEmails), QStringList{"a@b.com"});
        QCOMPARE(m_beeps, 0);
    }

    // Closing the window during a scan ends the walk and keeps the types.
    void closingDuringAScan()
    {
        frmExtractor *w = open();
        const QString folder = newFolder();
        for (int i = 0; i < 3; ++i)
            writeFile(folder + QStringLiteral("/%1.txt").arg(i), "a@b.com");
        int files = 0;
        connect(w->DirScan1, &DirScanner::newfile, this, [&] {
            ++files;
            Forms::Unload<frmExtractor>();
        });
        const QPointer<frmExtractor> alive = w;
        scanFolder(w, folder);
        QCOMPARE(files, 1);
        QCOMPARE(iniValue("ListCount"), QStringLiteral("1"));
        QTRY_VERIFY(!alive);
        QVERIFY(!Forms::IsLoaded<frmExtractor>());
    }

    // Extract pressed again during a walk: the second walk runs to its end,
    // then the first goes on with the types chosen for the second.
    void extractPressedDuringAScan()
    {
        frmExtractor *w = open();
        const QString outer = newFolder();
        writeFile(outer + "/1.txt", "one@a.com");
        writeFile(outer + "/2.txt", "two@a.com");
        writeFile(outer + "/3.doc", "three@a.com");
        const QString inner = newFolder();
        writeFile(inner + "/i.doc", "inner@a.com");
        bool pressed = false;
        connect(w->DirScan1, &DirScanner::newfile, this, [&] {
            if (pressed)
                return;
            pressed = true;
            setTypes(w, {".doc"});
            scanFolder(w, inner);
        });
        setTypes(w, {".txt"});
        scanFolder(w, outer);
        QStringList listed = Rows(w->lstEmails);
        QVERIFY(listed.contains(QStringLiteral("inner@a.com")));
        QVERIFY(listed.contains(QStringLiteral("three@a.com")));
        QCOMPARE(listed.size(), 3);
        QCOMPARE(m_beeps, 2);
    }

    // A picture button: it shows the help picture, as the other windows' do.
    void helpButton()
    {
        frmExtractor *w = open();
        const QImage picture(ini::GetAppPath() + QStringLiteral("Images/img_Help.gif"));
        QVERIFY(!picture.isNull());
        QVERIFY(!w->cmdHelp->icon().isNull());
        QCOMPARE(w->cmdHelp->icon().pixmap(picture.size()).toImage().convertToFormat(QImage::Format_ARGB32),
                 picture.convertToFormat(QImage::Format_ARGB32));
        Click(w, QStringLiteral("cmdHelp"));
        QCOMPARE(HelpPage, ini::GetAppPath() + QStringLiteral("HelpFiles/leadsscan.htm"));
        QVERIFY(Forms::Find<frmHelp>());
    }
};

QTEST_MAIN(tst_frmExtractor)
#include "tst_frmExtractor.moc"
