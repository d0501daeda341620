// The windows' lists at the sizes users reach, each beside a yardstick in
// the same run. One mode a call:
//
//   bench_lists export N    the export window's Export over N listed leads
//                           (remove row, yield, per contact), then a plain
//                           loop of the same N contact saves without the
//                           window; prints both in ms and ms per contact.
//   bench_lists urls N      N URLs added to the harvester's URL list one by
//                           one through its own adder (each added row is
//                           selected), a yield after each; total ms.
//   bench_lists leads N [K] N distinct addresses through the harvester's
//                           leads-list adder as the extractor adds them
//                           (the list's lookup, the dictionary, the row, the
//                           count label), a yield every K (default 100);
//                           resident bytes per address, longest stall.
//   bench_lists indexed N [K]  the same without the dictionary: the list's
//                           lookup and the row.
//   bench_lists rows N [K]  the same N addresses into the list alone.
//   bench_lists longrow     one address of 1.5 MB, one of 312 characters (a
//                           row as wide as the list) and one of 20, added to
//                           the file scan window's
//                           leads list and painted at once, through the list
//                           alone and through the window's adder; ms each.
//
// Stalls are the longest gap between two ticks of a zero-interval timer.
// tools/bench-lists.sh runs every mode three times and prints the figures.
// QT_QPA_PLATFORM=offscreen; VANTREL_HOME is set to a temporary folder.
#include "BenchSupport.h"
#include "app/ProgramWiring.h"
#include "export/frmImportLeads.h"
#include "harvester/frmMain.h"
#include "leadscan/frmExtractor.h"
#include "parsing/ExtractorLists.h"
#include "platform/OutlookApplication.h"
#include "runtime/MessageLoop.h"
#include "runtime/ScriptingDictionary.h"
#include "runtime/SystemMessageBox.h"
#include "runtime/ini.h"
#include "shell/Controls.h"
#include "shell/Forms.h"
#include "shell/GuiServices.h"
#include "shell/ListBox.h"
#include "shell/MEmailExtractor.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace S = MEmailExtractor;

namespace
{

QByteArray Address(int i)
{
    return "lead" + QByteArray::number(i) + "@shop" + QByteArray::number(i % 997) + ".example.com";
}

int ExportMode(QApplication &app, int n)
{
    // Where the contacts go: VANTREL_BENCH_CONTACTS, else the program folder's.
    const QString contacts = qEnvironmentVariable("VANTREL_BENCH_CONTACTS");
    if (!contacts.isEmpty())
        ProfileFile::Write(ini::GetAppPath() + QStringLiteral("vantrel.ini"), QStringLiteral("Settings"),
                           QStringLiteral("ContactsFolder"), contacts);
    S::OutlookApp = OutlookApplication::Create();
    QStringList leads;
    for (int i = 0; i < n; ++i)
        leads.append(QString::fromLatin1(Address(i)));

    frmImportLeads *window = Forms::Show<frmImportLeads>();
    window->lstEmail->addItems(leads);
    app.processEvents();
    QElapsedTimer clock;
    clock.start();
    window->cmdImport_Click();
    const double windowMs = clock.nsecsElapsed() / 1e6;
    const int left = window->lstEmail->count();
    Forms::UnloadAll();
    app.processEvents();
    // The plain loop writes into an empty folder too.
    QDir(S::OutlookApp->ContactsFolder()).removeRecursively();

    clock.restart();
    for (const QString &lead : leads) {
        auto contact = S::OutlookApp->CreateItem(OutlookApplication::olContactItem);
        contact->Email1Address = lead;
        contact->Categories = QStringLiteral("Business");
        contact->Save();
    }
    const double plainMs = clock.nsecsElapsed() / 1e6;
    std::printf(
        "export %d window_ms %.1f plain_ms %.1f window_ms_per_contact %.3f plain_ms_per_contact %.3f\n", n,
        windowMs, plainMs, windowMs / n, plainMs / n);
    return left == 0 ? 0 : 3;
}

int UrlsMode(QApplication &app, int n)
{
    frmMain *m = Forms::Show<frmMain>();
    app.processEvents();
    Pulse pulse;
    pulse.start();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < n; ++i) {
        S::InputText = QStringLiteral("http://127.0.0.1/page%1.htm").arg(i);
        m->AddURL();
        YieldToMessageLoop();
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    pulse.stop();
    std::printf("urls %d ms %.1f ms_per_url %.4f selected %d longest_stall_ms %.1f\n", n, ms, ms / n,
                m->lstURLList->selCount(), pulse.longestMs());
    return m->lstURLList->count() == n ? 0 : 3;
}

// The adder's own steps, in the extractor's order, with nothing that reads
// a page: the list's lookup, the dictionary, the row, the count.
enum class Adds { Rows, Indexed, Leads };

int LeadsMode(QApplication &app, int n, int every, Adds adds)
{
    frmMain *m = Forms::Show<frmMain>();
    ExtractorLists &lists = m->Lists();
    app.processEvents();
    if (adds != Adds::Rows)
        lists.MailListHas("warm@up.example.com");
    const qint64 before = ResidentBytes();
    Pulse pulse;
    pulse.start();
    QElapsedTimer clock;
    clock.start();
    const std::shared_ptr<ScriptingDictionary> dictionary = S::EmailDictionary;
    for (int i = 0; i < n; ++i) {
        const QByteArray address = Address(i);
        if (adds == Adds::Rows) {
            lists.AppendMailList(address);
        } else if (adds == Adds::Indexed) {
            if (!lists.MailListHas(address))
                lists.AppendMailList(address);
        } else if (!lists.MailListHas(address) && !dictionary->Exists(address)) {
            dictionary->Add(address, address);
            lists.AppendMailList(address);
            lists.ShowLeadCount(++S::LeadCount);
        }
        if ((i + 1) % every == 0)
            YieldToMessageLoop();
    }
    const double addMs = clock.nsecsElapsed() / 1e6;
    const double addStallMs = pulse.longestMs();
    // The user looks at the end of the list, picks a row and removes the first.
    m->lstMailList->scrollToBottom();
    m->lstMailList->setCurrentRow(n - 1);
    m->lstMailList->removeItem(0);
    for (int i = 0; i < 10; ++i)
        YieldToMessageLoop();
    pulse.stop();
    const qint64 after = ResidentBytes();
    std::printf("%s %d every %d add_ms %.1f us_per_address %.3f bytes_per_address %.1f longest_stall_ms %.1f "
                "(while adding %.1f)\n",
                adds == Adds::Rows      ? "rows"
                : adds == Adds::Indexed ? "indexed"
                                        : "leads",
                n, every, addMs, addMs * 1000.0 / n, double(after - before) / n, pulse.longestMs(),
                addStallMs);
    return m->lstMailList->count() == n - 1 ? 0 : 3;
}

int LongRowMode(QApplication &app)
{
    frmExtractor *w = Forms::Show<frmExtractor>();
    app.processEvents();
    // Added through the window's own adder, then drawn at once; the row is
    // the first, so every repaint of the list draws it.
    // The same list alone, without the window's lookup index beside it.
    QWidget host;
    host.resize(w->size());
    ListBox *alone = Controls::List(&host, QStringLiteral("lstAlone"), 2880, 2400, 5880, 3840);
    host.show();
    const auto addAndPaint = [&](const QByteArray &address, bool adder) {
        ListBox *list = adder ? w->lstEmails : alone;
        list->clear();
        app.processEvents();
        const QString text = QString::fromLatin1(address);
        QElapsedTimer clock;
        clock.start();
        if (adder)
            w->AppendEmail(address);
        else
            list->addItem(text);
        list->viewport()->repaint();
        const double ms = clock.nsecsElapsed() / 1e6;
        app.processEvents();
        return ms;
    };
    // A row of 1.5 MB, one that just fills the list's width and a short one.
    const QByteArray addresses[3] = {QByteArray(1500 * 1024, 'a') + "@example.com",
                                     QByteArray(300, 'a') + "@example.com", "someone@example.com"};
    double ms[2][3] = {{1e9, 1e9, 1e9}, {1e9, 1e9, 1e9}};
    // The list alone first: the adder's decoding of 1.5 MB would leave the
    // caches cold for the rows measured after it.
    for (int adder = 0; adder < 2; ++adder)
        for (int i = 0; i < 5; ++i)
            for (int kind = 0; kind < 3; ++kind)
                ms[adder][kind] = qMin(ms[adder][kind], addAndPaint(addresses[kind], adder));
    // The adder decodes the page's bytes into the row's text and the lookup
    // index hashes it: that part grows with the address, the list's does not.
    std::printf("longrow list_long_ms %.3f list_wide_ms %.3f list_short_ms %.3f adder_long_ms %.3f "
                "adder_wide_ms %.3f adder_short_ms %.3f\n",
                ms[0][0], ms[0][1], ms[0][2], ms[1][0], ms[1][1], ms[1][2]);
    return w->lstEmails->count() == 1 ? 0 : 3;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir home;
    qputenv("VANTREL_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const int n = argc > 2 ? QByteArray(argv[2]).toInt() : 0;
    const int every = argc > 3 ? qMax(1, QByteArray(argv[3]).toInt()) : 100;
    if (mode != "longrow" && n < 2) {
        std::fprintf(stderr,
                     "usage: bench_lists export|urls|leads|indexed|rows N [K] | bench_lists longrow\n");
        return 2;
    }
    GuiServices::PrepareProgramFolder();
    SetMsgBoxHandler([](const MsgBoxRequest &) { return int(Vb::OK); });
    // The program's own message boxes (the export's last one) close at once.
    Forms::SetModalHook([](QDialog *) {});
    WireProgram();
    if (mode == "export")
        return ExportMode(app, n);
    if (mode == "urls")
        return UrlsMode(app, n);
    if (mode == "leads")
        return LeadsMode(app, n, every, Adds::Leads);
    if (mode == "indexed")
        return LeadsMode(app, n, every, Adds::Indexed);
    if (mode == "rows")
        return LeadsMode(app, n, every, Adds::Rows);
    if (mode == "longrow")
        return LongRowMode(app);
    return 2;
}
