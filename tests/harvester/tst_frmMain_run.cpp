#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include "crawl/CrawlRun.h"
#include "crawl/CrawlState.h"
#include "crawl/TempFolderPurge.h"
#include "crawl/frmMessage.h"
#include "crawl/frmTest.h"
#include "harvester/frmMain.h"
#include "knowledgebase/KBFolder.h"
#include "platform/DiskSpace.h"
#include "platform/Hauler.h"
#include "platform/ListProvider.h"
#include "platform/TempPath.h"
#include "platform/WebBrowser.h"
#include "runtime/NameBytes.h"
#include "runtime/SystemMessageBox.h"
#include "runtime/TextFiles.h"
#include "runtime/VbTimer.h"
#include "shell/CatalogueLine.h"
#include "shell/GuiServices.h"
#include "shell/ListBox.h"
#include "shell/MEmailExtractor.h"
#include "shell/frmDel.h"
#include "shell/frmInputBox.h"
#include "shell/frmViewer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

#include <cerrno>
#include <sys/stat.h>

using namespace TestSupport;
namespace S = MEmailExtractor;

namespace
{
const QString TimeMessage = QStringLiteral("Vantrel has scanned for specified time.");
const QString PagesMessage = QStringLiteral("Vantrel has scanned specified number of pages.");

void OldFile(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

// The folder box's text for one kind of folder, made under the program folder.
QString FolderOfKind(const QString &kind)
{
    const QString kb = ProgramFolder() + QStringLiteral("kb");
    QDir().mkpath(kb);
    if (kind == QLatin1String("program folder"))
        return ProgramFolder().chopped(1);
    if (kind == QLatin1String("a file")) {
        QFile file(kb + QStringLiteral("/notes.txt"));
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
        return file.fileName();
    }
    if (kind == QLatin1String("not writable")) {
        // Permission bits stop a user; root only a file system that takes
        // no folders.
        const QString locked = kb + QStringLiteral("/locked");
        QDir().mkpath(locked);
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (!QDir().mkdir(locked + QStringLiteral("/probe")))
            return locked;
        QDir().rmdir(locked + QStringLiteral("/probe"));
        return QStringLiteral("/proc");
    }
    if (kind == QLatin1String("not UTF-8")) {
        // As the folder dialog lists a name of windows-1252 bytes.
        const QByteArray bytes = QFile::encodeName(kb) + "/caf\xe9";
        ::mkdir(bytes.constData(), 0755);
        return NameBytes::ToText(bytes);
    }
    if (kind == QLatin1String("relative")) {
        QDir().mkpath(QStringLiteral("kb"));
        return QStringLiteral("kb");
    }
    // A folder of that name (missing: none).
    const QString folder = kb + QLatin1Char('/') + kind;
    if (kind != QLatin1String("missing"))
        QDir().mkpath(folder);
    return kind == QLatin1String("café") ? QStringLiteral("  ") + folder + QStringLiteral("/ ") : folder;
}
// The knowledge-base folders in base, by the writer's way of naming them.
QStringList KnowledgeBaseFolders(const QString &base)
{
    static const QRegularExpression named(QStringLiteral("-\\d\\d-\\d\\d-\\d\\d-\\d{4}$"));
    return QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(named);
}

QStringList KBMailGroupRows()
{
    const QString file = Catalogue::PathOf(QStringLiteral("KBMailGroup.qxr"));
    return QFile::exists(file) ? Catalogue::ReadPlainLines(file) : QStringList();
}

// A catalogue file of IOFiles, holding these plain rows.
void WriteCatalogue(const QString &name, const QStringList &rows)
{
    Catalogue::EnsureFile(Catalogue::PathOf(name));
    Catalogue::Rewrite(Catalogue::PathOf(name), rows);
}
} // namespace

class tst_frmMain_run : public QObject
{
    Q_OBJECT

private:
    frmMain *m = nullptr;
    LoopbackHttpServer *server = nullptr;

    // A URL-list search of two pages on the loopback server, ready to start.
    frmMain *Open()
    {
        m = Forms::Show<frmMain>();
        m->optSearchType[1]->click();
        for (const char *page : {"/one.htm", "/two.htm"})
            m->lstURLList->setSelected(m->lstURLList->addItem(server->url(QString::fromLatin1(page))), true);
        m->chkEmail->setChecked(true);
        m->cmbPage->setCurrentIndex(m->cmbPage->findText(QStringLiteral("30")));
        return m;
    }
    void Online() { SetSetting(QStringLiteral("ConnectionProbeURL"), server->url()); }
    void Offline() { SetSetting(QStringLiteral("ConnectionProbeURL"), ClosedLoopbackURL()); }
    bool Settle()
    {
        return QTest::qWaitFor([this] { return m && m->Hauler1->InFlight() == 0; }, 10000);
    }
    bool TimersOff() const { return !m->tmrTimer->Enabled() && !m->tmrExtractor->Enabled(); }

    // Ticks "Build Knowledge Base" and answers the name it asks for.
    void TickAndName(const QString &name)
    {
        Click(m, QStringLiteral("chkKB"));
        AnswerInputBox(name);
        QVERIFY(!Forms::IsLoaded<frmInputBox>());
    }
    // Runs the scheduler until count pages are stored, or ten steps.
    void CrawlUntilStored(int count)
    {
        for (int step = 0; step < 10 && S::KBPageCount < count; ++step) {
            QVERIFY(Settle());
            m->tmrExtractor_Timer();
        }
        QVERIFY(Settle());
        QCOMPARE(S::KBPageCount, count);
    }
    // Nothing started and nothing was stored.
    void NothingStarted()
    {
        QVERIFY(TimersOff());
        QVERIFY(m->cmdStart->isEnabled());
        QVERIFY(Settle());
        QCOMPARE(server->requests.size(), 0);
        QCOMPARE(KBMailGroupRows(), QStringList());
        QCOMPARE(KnowledgeBaseFolders(ProgramFolder()), QStringList());
    }

private Q_SLOTS:
    void init()
    {
        FreshProgram();
        server = new LoopbackHttpServer;
        server->setFallback([](const LoopbackHttpServer::Request &) {
            LoopbackHttpServer::Response r;
            r.body = "<p>nothing here</p>";
            return r;
        });
    }
    void cleanup()
    {
        Forms::UnloadAll();
        QTRY_VERIFY(!Forms::IsLoaded<frmMain>());
        delete server;
    }

    void startSetsTheTimeoutAndTheScheduler()
    {
        Online();
        Open();
        m->cmdStart->click();
        QCOMPARE(m->PageTimeoutMs, 30000);
        QCOMPARE(m->tmrExtractor->Interval(), 31500);
        QVERIFY(m->tmrExtractor->Enabled() && m->tmrTimer->Enabled());
        QVERIFY(!m->cmdStart->isEnabled() && !m->cmdSaveEmail->isEnabled() && m->cmdStop->isEnabled());
        QVERIFY(Settle());
        QCOMPARE(S::PagesScanned, 1);
        QCOMPARE(server->hits("/one.htm"), 1);
    }

    void stopThenStartResumesWithOneTick()
    {
        Online();
        Open();
        m->cmdStart->click();
        QVERIFY(Settle());
        m->cmdStop->click();
        QVERIFY(TimersOff());
        QVERIFY(m->cmdStart->isEnabled() && m->cmdSaveEmail->isEnabled());
        QVERIFY(CrawlState::Program().SearchPaused);
        m->cmdStart->click();
        QVERIFY(Settle());
        // The stopped run goes on: the second page, not the first again.
        QCOMPARE(S::PagesScanned, 2);
        QCOMPARE(server->hits("/one.htm"), 1);
        QCOMPARE(server->hits("/two.htm"), 1);
        QVERIFY(m->tmrExtractor->Enabled() && m->tmrTimer->Enabled());
    }

    void limitsEndTheRunBeforeTheirMessage_data()
    {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<qint32>("pages");
        QTest::addColumn<qint32>("leads");
        QTest::addColumn<QString>("message");
        QTest::newRow("time") << "1" << 0 << 0 << TimeMessage;
        QTest::newRow("pages and leads in one tick") << "0" << 100 << 100 << PagesMessage;
    }
    void limitsEndTheRunBeforeTheirMessage()
    {
        QFETCH(QString, minutes);
        QFETCH(qint32, pages);
        QFETCH(qint32, leads);
        QFETCH(QString, message);
        Offline();
        Open();
        m->cmbStop->setCurrentText(QStringLiteral("1"));
        m->cmbSearched->setCurrentText(QStringLiteral("100"));
        m->cmbEmail->setCurrentText(QStringLiteral("100"));
        m->tmrTimer->setEnabled(true);
        m->tmrExtractor->setInterval(21500);
        m->tmrExtractor->setEnabled(true);
        m->lblMin->setText(minutes);
        S::PagesScanned = pages;
        S::LeadCount = leads;
        bool offFirst = false;
        ModalRecorder modal([&](QDialog *) { offFirst = TimersOff() && !m->cmdStart->isEnabled(); });
        m->tmrTimer_Timer();
        QCOMPARE(modal.messages, QStringList{message});
        QVERIFY(offFirst);
        QVERIFY(m->SearchFinished && !CrawlState::Program().SearchPaused);
        QVERIFY(m->cmdSaveEmail->isEnabled() && !m->cmdStart->isEnabled());
        // Stop after a limit leaves Start off.
        m->cmdStop->click();
        QVERIFY(!m->cmdStart->isEnabled());
    }

    void aRunEndedDuringALinkBatchStaysEnded_data()
    {
        QTest::addColumn<bool>("byLimit");
        QTest::newRow("Stop") << false;
        QTest::newRow("pages limit") << true;
    }
    void aRunEndedDuringALinkBatchStaysEnded()
    {
        QFETCH(bool, byLimit);
        Online();
        Open();
        for (int i = 0; i < 10; ++i)
            m->lstDetails->addItem(server->url(QStringLiteral("/link%1.htm").arg(i)));
        m->cmbSearched->setCurrentText(QStringLiteral("3"));
        m->tmrTimer->setEnabled(true);
        m->tmrExtractor->setInterval(31500);
        m->tmrExtractor->setEnabled(true);
        ModalRecorder modal;
        // Ends the run at the batch's third yield.
        int yields = 0;
        QTimer ender;
        ender.setInterval(0);
        connect(&ender, &QTimer::timeout, this, [&] {
            if (++yields != 3)
                return;
            ender.stop();
            byLimit ? m->tmrTimer_Timer() : m->cmdStop->click();
        });
        ender.start();
        m->DownloadPages();
        QVERIFY(TimersOff());
        QCOMPARE(modal.messages, byLimit ? QStringList{PagesMessage} : QStringList{});
        QVERIFY(Settle());
    }

    void clockCarriesTheMinuteIntoTheHourAndCleansUp()
    {
        Offline();
        Open();
        m->cmbStop->setCurrentText(QStringLiteral("500"));
        m->lblHr->setText(QStringLiteral("0"));
        m->lblMin->setText(QStringLiteral("59"));
        const QString temp = TempPath::GetTempPath();
        QVERIFY(!temp.isEmpty());
        OldFile(temp + QStringLiteral("old.tmp"));
        for (int tick = 0; tick < 59; ++tick)
            m->tmrTimer_Timer();
        QCOMPARE(m->lblMin->text(), QStringLiteral("59"));
        QCOMPARE(m->lblSec->text(), QStringLiteral("59"));
        QVERIFY(!QFile::exists(temp + QStringLiteral("old.tmp")));
        m->tmrTimer_Timer();
        QCOMPARE(m->lblHr->text(), QStringLiteral("1"));
        QCOMPARE(m->lblMin->text(), QStringLiteral("0"));
        QCOMPARE(m->lblSec->text(), QStringLiteral("0"));
        QVERIFY(!Forms::IsLoaded<frmTest>());
        // Minute 0 is no cleanup minute.
        OldFile(temp + QStringLiteral("old.tmp"));
        m->tmrTimer_Timer();
        QVERIFY(QFile::exists(temp + QStringLiteral("old.tmp")));
        QFile::remove(temp + QStringLiteral("old.tmp"));
    }

    // A clean-up's message box lets the clock tick; that tick leaves the
    // clean-up alone (no second box, its window kept) and the clock goes on.
    void aTickDuringACleanupsMessageSkipsTheCleanup()
    {
        Offline();
        Open();
        m->cmbStop->setCurrentText(QStringLiteral("500"));
        m->lblHr->setText(QStringLiteral("0"));
        m->lblMin->setText(QStringLiteral("10"));
        const QString temp = TempPath::GetTempPath();
        QVERIFY(!temp.isEmpty());
        OldFile(temp + QStringLiteral("old.tmp"));
        const TempFolderPurge::ChangeModeHandler mode =
            TempFolderPurge::SetChangeModeHandler([](int, const char *, mode_t) { return EIO; });
        QStringList texts;
        bool windowKept = false;
        const MsgBoxHandler previous = SetMsgBoxHandler([&](const MsgBoxRequest &r) {
            texts.append(r.text);
            if (texts.size() == 1) {
                m->tmrTimer_Timer();
                windowKept = Forms::IsLoaded<frmTest>();
            }
            return int(Vb::OK);
        });
        m->tmrTimer_Timer();
        SetMsgBoxHandler(previous);
        TempFolderPurge::SetChangeModeHandler(mode);
        QCOMPARE(texts, QStringList{QStringLiteral("ClearAllPath-> Input/output error")});
        QVERIFY(windowKept);
        QVERIFY(QFile::exists(temp + QStringLiteral("old.tmp")));
        QCOMPARE(m->lblSec->text(), QStringLiteral("2"));
        // The box closed, the next tick cleans up in full.
        m->tmrTimer_Timer();
        QVERIFY(!QFile::exists(temp + QStringLiteral("old.tmp")));
        QVERIFY(!Forms::IsLoaded<frmTest>());
    }

    void offlineTickOpensTheDialogWhichResumesByItself()
    {
        Offline();
        Open();
        m->tmrTimer->setEnabled(true);
        m->tmrExtractor->setInterval(31500);
        int shown = 0;
        ModalRecorder modal([&](QDialog *dialog) {
            ++shown;
            QCOMPARE(dialog->objectName(), QStringLiteral("frmMessage"));
            QVERIFY(!m->tmrTimer->Enabled() && m->tmrExtractor->Enabled());
            // A tick while the dialog is open does not open it again.
            m->tmrExtractor_Timer();
            Online();
            // The probe's first answer for the new address may still be
            // pending: the dialog's ticks go on until it closes itself.
            QPointer<frmMessage> message = static_cast<frmMessage *>(dialog);
            QTRY_VERIFY_WITH_TIMEOUT(
                !message || !Forms::IsLoaded<frmMessage>() || (message->tmrResume_Timer(), false), 5000);
        });
        m->tmrExtractor_Timer();
        QCOMPARE(shown, 1);
        QVERIFY(!CrawlState::Program().ResumeMode);
        // The step of the automatic resume ran, with the run clock on.
        QVERIFY(m->tmrTimer->Enabled());
        QVERIFY(Settle());
        QCOMPARE(server->hits("/one.htm"), 1);
        // The answer is carried out once, at the harvester's activation.
        m->Form_Activate();
        QVERIFY(CrawlState::Program().MessageStatus.isEmpty());
        QVERIFY(m->tmrTimer->Enabled() && m->tmrExtractor->Enabled());
    }

    void resumeModeWaitsThenMakesTwoSteps()
    {
        Offline();
        Open();
        m->lstURLList->setSelected(m->lstURLList->addItem(server->url(QStringLiteral("/three.htm"))), true);
        ModalRecorder modal([](QDialog *dialog) {
            if (dialog->objectName() == QLatin1String("frmMessage"))
                Click(dialog, QStringLiteral("cmdResume"));
        });
        m->tmrExtractor_Timer();
        QCOMPARE(modal.dialogs, QStringList{"frmMessage"});
        QVERIFY(CrawlState::Program().ResumeMode);
        m->Form_Activate();
        QVERIFY(m->tmrTimer->Enabled() && m->tmrExtractor->Enabled());
        // The activation's step asked for the first page.
        QVERIFY(Settle());
        QCOMPARE(server->hits("/one.htm"), 1);
        // Still offline: the tick waits without the dialog.
        m->tmrExtractor_Timer();
        QCOMPARE(modal.dialogs.size(), 1);
        QVERIFY(!m->tmrTimer->Enabled());
        Online();
        QTRY_VERIFY_WITH_TIMEOUT(!CrawlState::Program().ResumeMode || (m->tmrExtractor_Timer(), false), 5000);
        QVERIFY(Settle());
        // The online tick made two steps.
        QCOMPARE(server->hits("/two.htm") + server->hits("/three.htm"), 2);
        QVERIFY(m->tmrTimer->Enabled());
    }

    void resumedOneURLRunWaitsForItsPageBeforeCompleting()
    {
        Offline();
        Open();
        m->lstURLList->clear();
        m->lstURLList->setSelected(m->lstURLList->addItem(server->url(QStringLiteral("/index.htm"))), true);
        server->setPage("/index.htm",
                        "<a href=\"" + server->url(QStringLiteral("/main.htm")).toLatin1() + "\">m</a>");
        ModalRecorder modal([](QDialog *dialog) {
            if (dialog->objectName() == QLatin1String("frmMessage"))
                Click(dialog, QStringLiteral("cmdResume"));
        });
        m->tmrExtractor_Timer();
        QVERIFY(CrawlState::Program().ResumeMode);
        Online();
        // The first online tick makes two steps: the first sends the URL,
        // the second must not end the run while its page is on the way.
        QTRY_VERIFY_WITH_TIMEOUT(!CrawlState::Program().ResumeMode || (m->tmrExtractor_Timer(), false), 5000);
        QCOMPARE(modal.messages, QStringList{});
        QVERIFY(m->tmrExtractor->Enabled());
        QVERIFY(Settle());
        QTRY_COMPARE(m->lstResult->count(), 1);
        m->tmrExtractor_Timer();
        QVERIFY(Settle());
        QCOMPARE(server->hits("/main.htm"), 1);
        QTRY_VERIFY(modal.messages == QStringList{CrawlRun::CompletedMessage} ||
                    (m->tmrExtractor_Timer(), false));
        QVERIFY(TimersOff());
    }

    void tickWarnsOfLittleSpaceAndGoesOn_data()
    {
        QTest::addColumn<qint64>("free");
        QTest::addColumn<int>("warnings");
        QTest::newRow("5,000,000") << qint64(5000000) << 1;
        QTest::newRow("5,000,001") << qint64(5000001) << 0;
    }
    void tickWarnsOfLittleSpaceAndGoesOn()
    {
        QFETCH(qint64, free);
        QFETCH(int, warnings);
        Online();
        Open();
        m->chkKB->setChecked(true);
        // The folder the writer would store into, colon and all.
        m->txtPath->setText(ProgramFolder() + QStringLiteral("made:not/yet  "));
        QString asked;
        const DiskSpace::Handler previous = DiskSpace::SetHandler([&](const QString &path) {
            asked = path;
            return free;
        });
        MsgBoxRecorder boxes;
        m->tmrExtractor_Timer();
        DiskSpace::SetHandler(previous);
        QCOMPARE(asked, ProgramFolder() + QStringLiteral("made:not/yet/"));
        QCOMPARE(boxes.requests.size(), warnings);
        QVERIFY(Settle());
        QCOMPARE(server->hits("/one.htm"), 1);
    }

    // Start refuses a knowledge-base folder that cannot hold the knowledge
    // bases, as it refuses an empty one; a folder it takes gets the pages,
    // and the start-up window lists and shows them.
    void startJudgesTheKnowledgeBaseFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // %1: the folder as typed, trimmed
        QTest::addColumn<QString>("base");    // where the knowledge base goes when it starts
        const QString kb = ProgramFolder() + QStringLiteral("kb");
        QTest::newRow("program folder") << "program folder" << QString() << ProgramFolder();
        QTest::newRow("café, blanks and a final /") << "café" << QString() << kb + QStringLiteral("/café/");
        QTest::newRow("missing") << "missing"
                                 << "The folder \"%1\" does not exist; please choose the folder for the "
                                    "Knowledge Base under settings tab."
                                 << QString();
        QTest::newRow("a file") << "a file"
                                << "\"%1\" is a file, not a folder; please choose the folder for the "
                                   "Knowledge Base under settings tab."
                                << QString();
        QTest::newRow("not writable") << "not writable"
                                      << "The folder \"%1\" cannot be written to; please choose another "
                                         "folder for the Knowledge Base under settings tab."
                                      << QString();
        QTest::newRow("not UTF-8") << "not UTF-8"
                                   << "The name of the folder for the Knowledge Base is not UTF-8 text; "
                                      "please choose another folder under settings tab."
                                   << QString();
        const QString notStorable = QStringLiteral("The folder \"%1\" holds characters that the list of "
                                                   "Knowledge Bases cannot store; please choose another "
                                                   "folder under settings tab.");
        QTest::newRow("outside windows-1252") << "Документы" << notStorable << QString();
        // Its scrambled code is a line end in the catalogue.
        QTest::newRow("windows-1252 ò") << "Giòrgio" << notStorable << QString();
        QTest::newRow("relative") << "relative"
                                  << "Please choose the folder for the Knowledge Base by its full path, "
                                     "beginning with \"/\", under settings tab."
                                  << QString();
    }
    void startJudgesTheKnowledgeBaseFolder()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(QString, base);
        server->setPage("/one.htm", "<a href=\"/sales.htm\">sales</a>");
        server->setPage("/sales.htm", "<html><title>Sales news</title></html>");
        WriteCatalogue(QStringLiteral("Taxonomy.qxr"), {QStringLiteral("1@sales")});
        Online();
        Open();
        S::MailGroupName = QStringLiteral("Shop");
        m->chkKB->setChecked(true);
        m->lstTaxonomy->setSelected(0, true);
        const QString text = FolderOfKind(kind);
        m->txtPath->setText(text);
        QStringList asked;
        const DiskSpace::Handler previous = DiskSpace::SetHandler([&](const QString &path) {
            asked.append(path);
            return qint64(1) << 40;
        });
        const auto restore = qScopeGuard([&] { DiskSpace::SetHandler(previous); });
        ModalRecorder modals;
        m->cmdStart->click();

        if (!message.isEmpty()) {
            QCOMPARE(modals.messages,
                     QStringList{message.contains(QLatin1String("%1")) ? message.arg(text) : message});
            QVERIFY(TimersOff());
            QVERIFY(m->cmdStart->isEnabled());
            QVERIFY(Settle());
            QCOMPARE(server->requests.size(), 0);
            QCOMPARE(S::PagesScanned, 0);
            return;
        }
        QVERIFY(modals.messages.isEmpty());
        for (int step = 0; step < 10 && S::KBPageCount == 0; ++step) {
            QVERIFY(Settle());
            m->tmrExtractor_Timer();
        }
        QVERIFY(Settle());
        QCOMPARE(S::KBPageCount, 1);
        QCOMPARE(asked.value(0), base);
        const QStringList rows =
            Catalogue::ReadPlainLines(Catalogue::PathOf(QStringLiteral("KBMailGroup.qxr")));
        QCOMPARE(rows.size(), 1);
        const QString name = rows.first().section(QLatin1Char('@'), 2, 2);
        QVERIFY2(name.startsWith(QLatin1String("Shop-")), qPrintable(name));
        QCOMPARE(rows.first().section(QLatin1Char('@'), 3), base + name);
        QVERIFY(QFileInfo(base + name + QStringLiteral("/sales/1.htm")).isFile());

        frmViewer *viewer = Forms::Show<frmViewer>();
        QCOMPARE(viewer->cmbMailList->count(), 1);
        QCOMPARE(viewer->cmbMailList->itemText(0), name);
        QCOMPARE(viewer->cmbKeyword->currentText(), QStringLiteral("sales"));
        QCOMPARE(viewer->lblData2->text(), server->url(QStringLiteral("/sales.htm")));
        QTRY_COMPARE(viewer->webPage->view()->title(), QStringLiteral("Sales news"));
    }

    // The name asked when "Build Knowledge Base" is ticked in a URL search.
    // One that cannot make the knowledge base's folder and catalogue row is
    // refused in the box and does not stay, so Start asks for a name and
    // nothing starts; a name typed again then names the knowledge base that
    // the start-up window lists.
    void knowledgeBaseNameTypedInTheBox_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal"); // in the box; empty when taken
        const QString character = QStringLiteral(
            "A knowledge base name cannot hold this character. Please enter it with other letters.");
        QTest::newRow("café") << QStringLiteral("Café") << QString();
        QTest::newRow("outside windows-1252") << QStringLiteral("Документы") << character;
        QTest::newRow("ò, a line end once scrambled") << QStringLiteral("Giòrgio") << character;
        QTest::newRow("245 letters") << QString(245, QLatin1Char('n'))
                                     << "A knowledge base name is too long to name a folder of the Knowledge "
                                        "Base. Please enter a shorter one.";
    }
    void knowledgeBaseNameTypedInTheBox()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        server->setPage("/one.htm", "<a href=\"/sales.htm\">sales</a>");
        server->setPage("/sales.htm", "<html><title>Sales news</title></html>");
        WriteCatalogue(QStringLiteral("Taxonomy.qxr"), {QStringLiteral("1@sales")});
        Online();
        Open();
        ModalRecorder modals;
        TickAndName(name);
        m->lstTaxonomy->setSelected(0, true);
        Click(m, QStringLiteral("cmdStart"));
        if (!refusal.isEmpty()) {
            QCOMPARE(
                modals.messages,
                (QStringList{refusal, "Please enter the name of the Knowledge Base: untick and tick \"Build "
                                      "Knowledge Base\" under settings tab."}));
            QVERIFY(S::MailGroupName.isEmpty());
            NothingStarted();
            Click(m, QStringLiteral("chkKB"));
            TickAndName(QStringLiteral("Café"));
            Click(m, QStringLiteral("cmdStart"));
        }
        QCOMPARE(modals.messages.size(), refusal.isEmpty() ? 0 : 2);
        CrawlUntilStored(1);
        const QStringList rows = KBMailGroupRows();
        QCOMPARE(rows.size(), 1);
        const QString kbName = rows.first().section(QLatin1Char('@'), 2, 2);
        QVERIFY2(kbName.startsWith(QStringLiteral("Café-")), qPrintable(kbName));
        QCOMPARE(KnowledgeBaseFolders(ProgramFolder()), QStringList{kbName});
        QVERIFY(QFileInfo(ProgramFolder() + kbName + QStringLiteral("/sales/1.htm")).isFile());
        frmViewer *viewer = Forms::Show<frmViewer>();
        QCOMPARE(viewer->cmbMailList->count(), 1);
        QCOMPARE(viewer->cmbMailList->itemText(0), kbName);
        QCOMPARE(viewer->lblData2->text(), server->url(QStringLiteral("/sales.htm")));
    }

    // In the engine search the mail group names the knowledge base: one
    // that cannot name it (typed in after its keywords were added, or kept
    // from an older catalogue) is refused at Start.
    void startJudgesTheMailGroupThatNamesTheKnowledgeBase_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("typed, ò")
            << true << QStringLiteral("Giòrgio")
            << "The mail group name \"Giòrgio\" holds characters that the list of "
               "Knowledge Bases cannot store; please enter another name under keyword tab.";
        QTest::newRow("chosen, @ of an older catalogue")
            << false << QStringLiteral("a@b")
            << "The mail group \"a@b\" holds \"@\", which the list of Knowledge Bases cannot store; please "
               "choose another mail group under keyword tab.";
        QTest::newRow("chosen, 250 letters")
            << false << QString(250, QLatin1Char('g'))
            << "The mail group \"" + QString(21, QLatin1Char('g')) +
                   "...\" is too long to name a folder once the date and time are added; please choose "
                   "another mail group under keyword tab.";
    }
    void startJudgesTheMailGroupThatNamesTheKnowledgeBase()
    {
        QFETCH(bool, typed);
        QFETCH(QString, name);
        QFETCH(QString, message);
        if (!typed) {
            WriteCatalogue(QStringLiteral("MailGroup.qxr"), {QStringLiteral("1@") + name});
            WriteCatalogue(QStringLiteral("Keyword.qxr"), {QStringLiteral("1@1@shoes")});
        }
        WriteCatalogue(QStringLiteral("Taxonomy.qxr"), {QStringLiteral("1@sales")});
        // Offline: whatever Start says, no engine is ever asked.
        Offline();
        m = Forms::Show<frmMain>();
        m->lstEngines->setSelected(0, true);
        if (typed) {
            Click(m, QStringLiteral("optSearch_0"));
            m->lstKeyword->setSelected(m->lstKeyword->addItem(QStringLiteral("shoes"), 1), true);
            m->txtMailGrName->setText(name);
        } else {
            QCOMPARE(m->cmbSearchList->currentText(), name);
            QCOMPARE(m->lstKeyword->count(), 1);
            m->lstKeyword->setSelected(0, true);
        }
        Click(m, QStringLiteral("chkKB"));
        QVERIFY(!Forms::IsLoaded<frmInputBox>());
        m->lstTaxonomy->setSelected(0, true);
        ModalRecorder modals;
        Click(m, QStringLiteral("cmdStart"));
        QCOMPARE(modals.messages, QStringList{message});
        NothingStarted();
        QCOMPARE(S::PagesScanned, 0);
    }

    // Terms typed in their box: one that cannot make its keyword folder and
    // catalogue row is refused there; café is kept, and its pages are stored,
    // listed and shown.
    void taxonomyTermTypedInTheBox()
    {
        server->setPage("/one.htm", "<a href=\"/cafe.htm\">c</a><a href=\"/gio.htm\">g</a>");
        server->setPage("/cafe.htm", "<html><title>Caf\xe9 news</title></html>");
        server->setPage("/gio.htm", "<html><title>Gi\xf2rgio news</title></html>");
        WriteCatalogue(QStringLiteral("Taxonomy.qxr"), {});
        Online();
        Open();
        TickAndName(QStringLiteral("Shop"));
        ModalRecorder modals;
        for (const QString &term : {QStringLiteral("Giòrgio"), QStringLiteral("Café")}) {
            Click(m, QStringLiteral("cmdAddTax"));
            AnswerInputBox(term);
        }
        QCOMPARE(
            modals.messages,
            QStringList{"A taxonomy term cannot hold this character. Please enter it with other letters."});
        QCOMPARE(m->lstTaxonomy->texts(), QStringList{QStringLiteral("Café")});
        QVERIFY(m->lstTaxonomy->isSelected(0));
        QCOMPARE(Catalogue::ReadPlainLines(Catalogue::PathOf(QStringLiteral("Taxonomy.qxr"))),
                 QStringList{QStringLiteral("1@Café")});

        Click(m, QStringLiteral("cmdStart"));
        CrawlUntilStored(1);
        QCOMPARE(modals.messages.size(), 1);
        QCOMPARE(Catalogue::ReadPlainLines(Catalogue::PathOf(QStringLiteral("KBKeyword.qxr"))),
                 QStringList{QStringLiteral("1@1@Café")});
        frmViewer *viewer = Forms::Show<frmViewer>();
        QCOMPARE(viewer->cmbKeyword->currentText(), QStringLiteral("Café"));
        QCOMPARE(viewer->lblTotalNum->text(), QStringLiteral("1"));
        QCOMPARE(viewer->lblData2->text(), server->url(QStringLiteral("/cafe.htm")));
    }

    // Pages whose address the index line cannot hold as it is: a link of
    // windows-1252 bytes, and one under a source address with letters
    // outside windows-1252. They are stored and listed with the address in
    // the form the request went out in, and "View Live Page" opens them.
    void pagesWhoseAddressTheIndexCannotHoldAsItIs()
    {
        const QByteArray folder = "/" + QUrl::toPercentEncoding(QStringLiteral("Документы"));
        server->setPage("/one.htm", "<a href=\"Gi\xf2rgio.html\">g</a>");
        server->setPage("/Gi%C3%B2rgio.html", "<html><title>Sales at Giorgio</title></html>");
        server->setPage(folder + "/two.htm", "<a href=\"page.htm\">p</a>");
        server->setPage(folder + "/page.htm", "<html><title>Sales page</title></html>");
        WriteCatalogue(QStringLiteral("Taxonomy.qxr"), {QStringLiteral("1@sales")});
        Online();
        Open();
        m->lstURLList->clear();
        for (const QString &page : {QStringLiteral("/one.htm"), QStringLiteral("/Документы/two.htm")})
            m->lstURLList->setSelected(m->lstURLList->addItem(server->url(page)), true);
        TickAndName(QStringLiteral("Shop"));
        m->lstTaxonomy->setSelected(0, true);
        ModalRecorder modals;
        Click(m, QStringLiteral("cmdStart"));
        CrawlUntilStored(2);
        // The list may be done by then.
        QVERIFY(modals.messages.isEmpty() || modals.messages == QStringList{CrawlRun::CompletedMessage});

        const QMap<QString, QString> titles{
            {server->url(QStringLiteral("/Gi%C3%B2rgio.html")), QStringLiteral("Sales at Giorgio")},
            {server->url(QString::fromLatin1(folder + "/page.htm")), QStringLiteral("Sales page")}};
        const QString kbName = KBMailGroupRows().value(0).section(QLatin1Char('@'), 2, 2);
        QStringList stored;
        for (const QString &line :
             Catalogue::ReadPlainLines(ProgramFolder() + kbName + QStringLiteral("/sales/index.qxr")))
            stored.append(line.section(QStringLiteral("##"), 1));
        stored.sort();
        QCOMPARE(stored, titles.keys());

        frmViewer *viewer = Forms::Show<frmViewer>();
        QCOMPARE(viewer->cmbKeyword->currentText(), QStringLiteral("sales"));
        QCOMPARE(viewer->lblTotalNum->text(), QStringLiteral("2"));
        for (const char *button : {"cmdFirst", "cmdNext"}) {
            Click(viewer, QLatin1String(button));
            const QString url = viewer->lblData2->text();
            QVERIFY2(titles.contains(url), qPrintable(url));
            const QByteArray path = QUrl(url).path(QUrl::FullyEncoded).toLatin1();
            const int before = server->hits(path);
            Click(viewer, QStringLiteral("cmdView"));
            QTRY_COMPARE(viewer->webPage->view()->title(), titles.value(url));
            QCOMPARE(server->hits(path), before + 1);
        }
    }

    // A program folder named by a relative VANTREL_HOME is made absolute at
    // start, so the folder that ticking "Build Knowledge Base" puts in the
    // box is one Start takes.
    void relativeHomeGivesAFolderThatStartTakes()
    {
        const QString home = ProgramFolder();
        const QByteArray saved = qgetenv("VANTREL_HOME");
        const auto restore = qScopeGuard([&] { qputenv("VANTREL_HOME", saved); });
        qputenv("VANTREL_HOME", QFile::encodeName(QDir::current().relativeFilePath(home)));
        QVERIFY(QDir::isRelativePath(qEnvironmentVariable("VANTREL_HOME")));
        GuiServices::PrepareProgramFolder();
        QCOMPARE(ProgramFolder(), home);
        server->setPage("/one.htm", "<a href=\"/sales.htm\">sales</a>");
        server->setPage("/sales.htm", "<html><title>Sales news</title></html>");
        WriteCatalogue(QStringLiteral("Taxonomy.qxr"), {QStringLiteral("1@sales")});
        Online();
        Open();
        TickAndName(QStringLiteral("Shop"));
        QVERIFY(QDir::isAbsolutePath(m->txtPath->text()));
        QCOMPARE(KBFolder::BaseFolder(m->txtPath->text()), home);
        m->lstTaxonomy->setSelected(0, true);
        ModalRecorder modals;
        Click(m, QStringLiteral("cmdStart"));
        QCOMPARE(modals.messages, QStringList());
        CrawlUntilStored(1);
        QCOMPARE(KBMailGroupRows().value(0).section(QLatin1Char('@'), 3).left(home.size()), home);
    }

    void cancelEndsPausedAndActivationLeavesItSo()
    {
        Offline();
        Open();
        m->tmrTimer->setEnabled(true);
        ModalRecorder modal([](QDialog *dialog) { Click(dialog, QStringLiteral("cmdCancel")); });
        m->tmrExtractor_Timer();
        QVERIFY(TimersOff());
        QVERIFY(CrawlState::Program().SearchPaused && !CrawlState::Program().ResumeMode);
        QVERIFY(m->cmdStart->isEnabled() && m->cmdSaveEmail->isEnabled());
        m->Form_Activate();
        QVERIFY(TimersOff());
    }

    void startResumesAURLListRunWhoseRowsWereAllSent_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("queued");
        QTest::addColumn<bool>("starts");
        QTest::newRow("paused, pages queued") << true << true << true;
        QTest::newRow("paused, queues empty") << true << false << false;
        QTest::newRow("new run, pages queued") << false << true << false;
    }
    void startResumesAURLListRunWhoseRowsWereAllSent()
    {
        QFETCH(bool, paused);
        QFETCH(bool, queued);
        QFETCH(bool, starts);
        Online();
        Open();
        m->lstURLList->clear();
        if (queued)
            m->lstResult->addItem(server->url(QStringLiteral("/main.htm")));
        CrawlState::Program().SearchPaused = paused;
        ModalRecorder modal;
        m->cmdStart->click();
        QCOMPARE(modal.messages, starts
                                     ? QStringList{}
                                     : QStringList{"Select atleast one URL from the list under search tab."});
        QCOMPARE(m->tmrExtractor->Enabled(), starts);
        QVERIFY(Settle());
        QCOMPARE(server->hits("/main.htm"), starts ? 1 : 0);
    }

    void skipDomainSendsMainPagesEvenWhenStopped()
    {
        Open();
        m->lstResult->addItem(server->url(QStringLiteral("/main1.htm")));
        m->lstResult->addItem(server->url(QStringLiteral("/main2.htm")));
        QVERIFY(TimersOff());
        Forms::Load<frmTest>()->mnuDel->trigger();
        QVERIFY(m->lstDetails->count() == 0);
        QVERIFY(!Forms::IsLoaded<frmTest>());
        QVERIFY(m->tmrExtractor->Enabled());
        QVERIFY(!m->tmrTimer->Enabled());
        QVERIFY(Settle());
        QCOMPARE(server->hits("/main1.htm") + server->hits("/main2.htm"), 2);
    }

    void onlyTheRightButtonOpensAQueueMenu()
    {
        Open();
        m->lstResult->addItem(server->url(QStringLiteral("/a.htm")));
        m->lstResult->setCurrentRow(0);
        m->lstResult_MouseDown(1, 0, 5, 5);
        m->lstDetails_MouseDown(4, 0, 5, 5);
        QVERIFY(!Forms::IsLoaded<frmTest>());
        m->lstResult_MouseDown(2, 0, 5, 5);
        frmTest *test = Forms::Find<frmTest>();
        QVERIFY(test && test->mnuPopUp->isVisible());
        test->mnuPopUp->close();
        OpenRecorder opened;
        test->mnuView->trigger();
        QCOMPARE(opened.opened, QStringList{server->url(QStringLiteral("/a.htm"))});
        // An empty queue opens nothing.
        test->mnuView1->trigger();
        QCOMPARE(opened.opened.size(), 1);
        QVERIFY(Forms::IsLoaded<frmTest>());
    }

    void saveLeadsReplacesAnExistingFileOnlyWhenConfirmed()
    {
        Open();
        m->lstMailList->addItem(QStringLiteral("a@b.com"));
        const QString base = ProgramFolder() + QStringLiteral("leads");
        FileDialogScript files;
        files.queue(base + QStringLiteral(".csv"));
        m->cmdSaveEmail->click();
        QFile saved(base + QStringLiteral(".csv"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("Email Id\r\na@b.com\r\n"));
        saved.close();
        ModalRecorder modal;
        files.queue(base);
        m->cmdSaveEmail->click();
        QTRY_VERIFY(Forms::IsLoaded<frmDel>());
        QCOMPARE(S::ConfirmMode, qint16(8));
        Forms::Unload<frmDel>();
    }

    // Once the harvester has unloaded (its deletion still pending), the menus
    // and the resume dialog leave it alone.
    void menusAndResumeDialogLeaveAnUnloadedHarvesterAlone()
    {
        Open();
        m->lstResult->addItem(server->url(QStringLiteral("/a.htm")));
        m->lstDetails->addItem(server->url(QStringLiteral("/b.htm")));
        m->lstResult->setCurrentRow(0);
        QPointer<frmMain> window = m;
        m = nullptr;
        window->close();
        QVERIFY(window && !Forms::IsLoaded<frmMain>());
        OpenRecorder opened;
        Forms::Load<frmTest>()->mnuView->trigger();
        QVERIFY(opened.opened.isEmpty());
        Forms::Load<frmTest>()->mnuDel->trigger();
        QVERIFY(!Forms::IsLoaded<frmTest>());
        Forms::Load<frmMessage>()->cmdCancel_Click();
        QVERIFY(!CrawlState::Program().SearchPaused);
        if (window)
            QCOMPARE(window->lstDetails->count(), 1);
    }
};

QTEST_MAIN(tst_frmMain_run)
#include "tst_frmMain_run.moc"
