// Crawl throughput of the harvester window in URL-list mode against a
// generated site served from loopback (in a thread of its own).
//
// Step mode: steps run back to back, the next one as soon as every page of
// the last is in; the site is a tree of pages, or with "index" an index
// page that links every page, so "Main Pages" holds them all at once. Run mode: the window's own Start
// button, scheduler ticks and run clock run the search until its completion message, with a short page
// time-out; afterwards the requests, replies and timers still alive are counted. Both print pages/s, the
// longest time the message loop did not run (a zero-interval timer's largest gap), and the resident memory
// before and after the crawl.
//
//   tools/bench-crawl.sh [build-dir]                 (2,000 and 20,000 pages)
//   tools/bench-crawl.sh --run [build-dir] [pages]   (run mode, three times)
//   tools/bench-crawl.sh --index [build-dir] [small] [runs]
//                                        (index sites of small and 10 x small pages)
//   build/tools/bench_crawl <pages> [index | run [timeout-ms]]
//                                        (VANTREL_HOME must name an empty folder)
#include "BenchSupport.h"
#include "app/ProgramWiring.h"
#include "crawl/CrawlRun.h"
#include "crawl/frmMessage.h"
#include "harvester/frmMain.h"
#include "platform/Hauler.h"
#include "runtime/SystemMessageBox.h"
#include "runtime/VbTimer.h"
#include "runtime/ini.h"
#include "shell/Forms.h"
#include "shell/GuiServices.h"
#include "shell/ListBox.h"
#include "shell/MEmailExtractor.h"
#include "shell/frmMsgBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace S = MEmailExtractor;

namespace
{

// Page i of n: links to its two children in a binary tree and to two pages
// spread over the site, two addresses, and every 100th page a few MB long.
QByteArray SitePage(int i, int n)
{
    QByteArray body = "<html><head><title>Page " + QByteArray::number(i) + "</title></head><body>\n";
    const int links[] = {2 * i + 1, 2 * i + 2, int((qint64(i) * 7919 + 13) % n),
                         int((qint64(i) * 104729 + 7) % n)};
    for (int j : links)
        if (j < n)
            body += "<a href=\"p" + QByteArray::number(j) + ".htm\">page " + QByteArray::number(j) + "</a>\n";
    body += "<p>Write to user" + QByteArray::number(i) + "@shop" + QByteArray::number(i % 97) +
            ".com or sales@shop" + QByteArray::number(i % 97) + ".com.</p>\n";
    if (i % 100 == 50) {
        const QByteArray filler = "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod. ";
        QByteArray big;
        big.reserve(3 * 1024 * 1024);
        while (big.size() < 3 * 1024 * 1024)
            big += filler;
        big.insert(big.size() / 2, " bulk" + QByteArray::number(i) + "@mail.com ");
        body += "<p>" + big + "</p>\n";
    }
    return body + "</body></html>\n";
}

// Index page of the flat site: links to every page, so "Main Pages" holds
// them all at once.
QByteArray IndexPage(int n)
{
    QByteArray body = "<html><head><title>Index</title></head><body>\n";
    body.reserve(qsizetype(n) * 40 + 100);
    for (int j = 0; j < n; ++j)
        body += "<a href=\"p" + QByteArray::number(j) + ".htm\">page " + QByteArray::number(j) + "</a>\n";
    return body + "</body></html>\n";
}

// Page i of the flat site: two links to pages the index queued already and
// two addresses.
QByteArray FlatPage(int i, int n)
{
    QByteArray body = "<html><head><title>Page " + QByteArray::number(i) + "</title></head><body>\n";
    for (int j : {int((qint64(i) * 7919 + 13) % n), int((qint64(i) * 104729 + 7) % n)})
        body += "<a href=\"p" + QByteArray::number(j) + ".htm\">page " + QByteArray::number(j) + "</a>\n";
    body += "<p>Write to user" + QByteArray::number(i) + "@shop" + QByteArray::number(i % 97) +
            ".com or sales@shop" + QByteArray::number(i % 97) + ".com.</p>\n";
    return body + "</body></html>\n";
}

// The site: "/" links to p0.htm (a tree of pages) or, flat, to every page;
// pages p0.htm to p<n-1>.htm.
class SiteServer : public LoopbackSite
{
public:
    SiteServer(int pages, bool flat) : hits(size_t(pages) + 1), m_pages(pages), m_flat(flat) {}

    std::vector<std::atomic<int>> hits; // [0] is "/"
    std::atomic<qint64> bytes{0};

private:
    void answer(QTcpSocket *socket, const QByteArray &path) override
    {
        QByteArray body;
        int status = 200;
        if (path == "/") {
            body = m_flat ? IndexPage(m_pages) : "<html><body><a href=\"p0.htm\">start</a></body></html>";
            ++hits[0];
        } else if (path.startsWith("/p") && path.endsWith(".htm")) {
            bool ok = false;
            const int i = path.mid(2, path.size() - 6).toInt(&ok);
            if (ok && i >= 0 && i < m_pages) {
                body = m_flat ? FlatPage(i, m_pages) : SitePage(i, m_pages);
                ++hits[size_t(i) + 1];
            } else {
                status = 404;
            }
        } else {
            status = 404;
        }
        bytes += body.size();
        socket->write("HTTP/1.1 " + QByteArray::number(status) +
                      " X\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    int m_pages;
    bool m_flat;
};

struct Served {
    int fetched = 0;
    int once = 0;
};

Served Count(const SiteServer &site)
{
    Served s;
    for (const auto &h : site.hits) {
        s.fetched += h.load();
        s.once += h.load() == 1 ? 1 : 0;
    }
    return s;
}

// Lets the event loop run for ms.
void Settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FillURLListSearch(frmMain *m, const QString &start)
{
    m->optSearchType[1]->click();
    m->cmbEmail->setEditText(QStringLiteral("100000000"));
    m->lstURLList->setSelected(m->lstURLList->addItem(start), true);
}

// Steps run back to back by the benchmark itself.
int StepMode(QApplication &app, frmMain *m, SiteServer *site, const QString &start, int pages)
{
    bool completed = false;
    Forms::SetModalHook([&](QDialog *) { completed = true; });
    QPointer<frmMain> window = m;
    FillURLListSearch(m, start);
    m->PageTimeoutMs = 30000;
    S::FilterList = QStringLiteral(".com#");

    app.processEvents();
    const qint64 rssBefore = ResidentBytes() / 1024;
    Pulse pulse(50);
    pulse.state = [m] {
        return QStringLiteral(" (main pages %1, link pages %2, in flight %3)")
            .arg(m->lstResult->count())
            .arg(m->lstDetails->count())
            .arg(m->Hauler1->InFlight());
    };

    // A loop of our own: quitting the application would close its windows.
    QEventLoop crawl;
    QElapsedTimer clock;
    int steps = 0;
    bool stepping = false;
    QTimer driver;
    driver.setInterval(0);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (completed) {
            driver.stop();
            pulse.stop();
            crawl.quit();
            return;
        }
        PageIntake &intake = m->Crawl().Intake();
        if (stepping || m->Hauler1->InFlight() > 0 || intake.Busy() || intake.Waiting() > 0)
            return;
        stepping = true;
        ++steps;
        m->FromURLList();
        stepping = false;
    });

    clock.start();
    pulse.start();
    driver.start();
    crawl.exec();
    const double seconds = clock.nsecsElapsed() / 1e9;

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qint64 rssAfter = ResidentBytes() / 1024;
    if (!window) {
        std::fprintf(stderr, "the harvester window closed during the crawl (after %d steps)\n", steps);
        return 1;
    }

    const Served served = Count(*site);
    const qint64 bytes = site->bytes.load();
    // What the crawl keeps on purpose: the leads list and the queued-links
    // dictionary (key and item), as UTF-16 rows and windows-1252 bytes.
    qint64 listBytes = 0;
    for (int i = 0; i < m->lstMailList->count(); ++i)
        listBytes += 2 * m->lstMailList->text(i).size();
    listBytes += 2 * qint64(S::LinkDictionary ? S::LinkDictionary->Count() : 0) * (start.size() + 10);

    std::printf("site pages:          %d (+ the start page)\n", pages);
    std::printf("steps:               %d\n", steps);
    std::printf("requests served:     %d, pages fetched exactly once: %d of %d\n", served.fetched,
                served.once, pages + 1);
    std::printf("leads:               %d\n", int(m->lstMailList->count()));
    std::printf("time:                %.2f s\n", seconds);
    std::printf("pages/s:             %.0f\n", served.fetched / seconds);
    std::printf("MB/s:                %.1f (%.1f MB)\n", bytes / 1e6 / seconds, bytes / 1e6);
    std::printf("longest loop stall:  %.1f ms (gaps over 50 ms: %d, over 100 ms: %d)\n", pulse.longest / 1e6,
                pulse.over50, pulse.over100);
    std::printf("resident before:     %.1f MiB\n", rssBefore / 1024.0);
    std::printf("resident after:      %.1f MiB (growth %.1f MiB, lists' text %.1f MiB)\n", rssAfter / 1024.0,
                (rssAfter - rssBefore) / 1024.0, listBytes / 1048576.0);
    return served.once == pages + 1 && served.fetched == pages + 1 ? 0 : 1;
}

// What is still alive once a run has ended.
struct Leftovers {
    int inFlight = 0;
    int replies = 0;
    bool scheduler = false;
    bool runClock = false;
    QStringList activeTimers;

    bool none() const { return !inFlight && !replies && !scheduler && !runClock && activeTimers.isEmpty(); }
};

Leftovers Look(frmMain *m)
{
    Leftovers l;
    l.inFlight = m->Hauler1->InFlight();
    l.replies = int(m->Hauler1->findChildren<QNetworkReply *>().size());
    l.scheduler = m->tmrExtractor->Enabled();
    l.runClock = m->tmrTimer->Enabled();
    for (QTimer *t : m->findChildren<QTimer *>())
        if (t->isActive())
            l.activeTimers << QStringLiteral("%1 (%2 ms, in %3)")
                                  .arg(t->objectName().isEmpty() ? QStringLiteral("unnamed")
                                                                 : t->objectName())
                                  .arg(t->interval())
                                  .arg(QString::fromLatin1(t->parent()->metaObject()->className()));
    return l;
}

void Print(const char *when, const Leftovers &l)
{
    std::printf("%-21s in flight %d, replies %d, tmrExtractor %s, tmrTimer %s, active QTimers %d%s%s\n", when,
                l.inFlight, l.replies, l.scheduler ? "on" : "off", l.runClock ? "on" : "off",
                int(l.activeTimers.size()), l.activeTimers.isEmpty() ? "" : ": ",
                qPrintable(l.activeTimers.join(QStringLiteral(", "))));
}

// The window runs the search itself: Start, then its scheduler ticks and run
// clock until the completion message.
int RunMode(QApplication &app, frmMain *m, SiteServer *site, const QString &start, int pages, int timeoutMs)
{
    QPointer<frmMain> window = m;
    QStringList messages;
    int offlineDialogs = 0;
    bool completed = false;
    Forms::SetModalHook([&](QDialog *dialog) {
        if (qobject_cast<frmMessage *>(dialog)) {
            ++offlineDialogs;
        } else if (qobject_cast<frmMsgBox *>(dialog)) {
            messages << S::MsgBoxText;
            completed = completed || S::MsgBoxText == CrawlRun::CompletedMessage;
        } else {
            messages << QString::fromLatin1(dialog->metaObject()->className());
        }
        dialog->close();
    });
    FillURLListSearch(m, start);
    m->cmbSearched->setEditText(QStringLiteral("100000000"));
    m->cmbStop->setEditText(QStringLiteral("600"));

    app.processEvents();
    const qint64 rssBefore = ResidentBytes() / 1024;
    Pulse pulse(50);
    pulse.start();
    QElapsedTimer clock;
    clock.start();
    m->cmdStart->click();
    // The page time-out list starts at 20 s: the short one is set on the
    // running window, the scheduler's interval with the margin Start gives it.
    const int intervalMs = timeoutMs + 1500 * timeoutMs / 30000;
    if (window) {
        m->PageTimeoutMs = timeoutMs;
        m->tmrExtractor->setInterval(intervalMs);
    }

    QEventLoop run;
    QTimer watch;
    watch.setInterval(20);
    // A run that scans nothing for 30 s (offline, say) is given up.
    qint32 lastScanned = -1;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    bool givenUp = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (completed || !window || !window->cmdStop->isEnabled() || !window->tmrExtractor->Enabled())
            run.quit();
        if (S::PagesScanned != lastScanned) {
            lastScanned = S::PagesScanned;
            sinceProgress.restart();
        } else if (sinceProgress.elapsed() > 30000) {
            givenUp = true;
            run.quit();
        }
    });
    watch.start();
    run.exec();
    watch.stop();
    const double seconds = clock.nsecsElapsed() / 1e9;
    pulse.stop();
    if (!window) {
        std::fprintf(stderr, "the harvester window closed during the run\n");
        return 1;
    }
    const Leftovers atEnd = Look(m);
    // Replies are freed from the event loop; a page time-out later nothing
    // may be left.
    Settle(timeoutMs + 500);
    const Leftovers later = Look(m);
    const qint64 rssAfter = ResidentBytes() / 1024;

    const Served served = Count(*site);
    std::printf("site pages:          %d (+ the start page)\n", pages);
    std::printf("page time-out:       %d ms, scheduler interval %d ms (set on the window after Start)\n",
                timeoutMs, intervalMs);
    std::printf("completed:           %s\n", completed ? "yes"
                                             : givenUp ? "no, nothing scanned for 30 s"
                                                       : "no");
    std::printf("messages:            %s\n",
                messages.isEmpty() ? "none" : qPrintable(messages.join(QStringLiteral(" | "))));
    std::printf("offline dialogs:     %d\n", offlineDialogs);
    std::printf("pages scanned:       %d\n", int(S::PagesScanned));
    std::printf("requests served:     %d, pages fetched exactly once: %d of %d\n", served.fetched,
                served.once, pages + 1);
    std::printf("leads:               %d\n", int(m->lstMailList->count()));
    std::printf("time:                %.2f s\n", seconds);
    std::printf("pages/s:             %.0f\n", served.fetched / seconds);
    std::printf("longest loop stall:  %.1f ms (gaps over 16 ms: %d, over 50 ms: %d)\n", pulse.longest / 1e6,
                pulse.over16, pulse.over50);
    std::printf("resident before:     %.1f MiB\n", rssBefore / 1024.0);
    std::printf("resident after:      %.1f MiB (growth %.1f MiB)\n", rssAfter / 1024.0,
                (rssAfter - rssBefore) / 1024.0);
    Print("left at the end:", atEnd);
    Print("left after settling:", later);
    return completed && later.none() && served.once == pages + 1 && served.fetched == pages + 1 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int pages = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;
    const bool runMode = argc > 2 && QByteArray(argv[2]) == "run";
    const bool flat = argc > 2 && QByteArray(argv[2]) == "index";
    const int timeoutMs = argc > 3 ? QByteArray(argv[3]).toInt() : 500;
    if (pages < 1 || timeoutMs < 1 || qgetenv("VANTREL_HOME").isEmpty()) {
        std::fprintf(stderr,
                     "usage: VANTREL_HOME=<empty folder> bench_crawl <pages> [index | run [timeout-ms]]\n");
        return 2;
    }
    GuiServices::PrepareProgramFolder();
    QDir().mkpath(ini::GetAppPath() + QStringLiteral("IOFiles"));
    SetMsgBoxHandler([](const MsgBoxRequest &r) {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        return int(Vb::OK);
    });

    QThread serverThread;
    auto *site = new SiteServer(pages, flat);
    site->moveToThread(&serverThread);
    serverThread.start();
    QMetaObject::invokeMethod(
        site, [site] { site->start(); }, Qt::BlockingQueuedConnection);
    const QString start = QStringLiteral("http://127.0.0.1:%1/").arg(site->port.load());
    if (runMode)
        // The run's probe asks the loopback site, whose port is known only now.
        ini::WriteINI(QStringLiteral("vantrel.ini"), QStringLiteral("Settings"),
                      QStringLiteral("ConnectionProbeURL"), start);

    WireProgram();
    frmMain *m = Forms::Show<frmMain>();
    QPointer<frmMain> window = m;
    const int status =
        runMode ? RunMode(app, m, site, start, pages, timeoutMs) : StepMode(app, m, site, start, pages);

    if (window)
        window->close();
    app.processEvents();
    serverThread.quit();
    serverThread.wait();
    delete site;
    return status;
}
