// Crawl throughput of the harvester window in URL-list mode against a
// generated site served from loopback (in a thread of its own). Steps run
// back to back: the next one as soon as every page of the last is in.
// Prints pages/s, MB/s, the longest time the message loop did not run
// (a zero-interval timer's largest gap), and the resident memory before and
// after the crawl.
//
//   tools/bench-crawl.sh [build-dir]      (2,000 and 20,000 pages)
//   build/tools/bench_crawl <pages>       (VANTREL_HOME must name an empty folder)
#include "crawl/CrawlRun.h"
#include "platform/Hauler.h"
#include "runtime/SystemMessageBox.h"
#include "runtime/ini.h"
#include "search/frmMain.h"
#include "shell/Forms.h"
#include "shell/GuiServices.h"
#include "shell/ListRows.h"
#include "shell/MEmailExtractor.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <vector>

namespace S = MEmailExtractor;

namespace
{

qint64 ResidentKiB()
{
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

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

// The site: "/" links to p0.htm; pages p0.htm to p<n-1>.htm.
class SiteServer : public QObject
{
public:
    explicit SiteServer(int pages) : hits(size_t(pages) + 1), m_pages(pages) {}

    void start()
    {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server->nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    if (!buffer->contains("\r\n\r\n"))
                        return;
                    const QByteArray path = buffer->split(' ').value(1);
                    buffer->clear();
                    answer(socket, path);
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_server->listen(QHostAddress::LocalHost, 0);
        port = m_server->serverPort();
    }

    std::atomic<quint16> port{0};
    std::vector<std::atomic<int>> hits; // [0] is "/"
    std::atomic<qint64> bytes{0};

private:
    void answer(QTcpSocket *socket, const QByteArray &path)
    {
        QByteArray body;
        int status = 200;
        if (path == "/") {
            body = "<html><body><a href=\"p0.htm\">start</a></body></html>";
            ++hits[0];
        } else if (path.startsWith("/p") && path.endsWith(".htm")) {
            bool ok = false;
            const int i = path.mid(2, path.size() - 6).toInt(&ok);
            if (ok && i >= 0 && i < m_pages) {
                body = SitePage(i, m_pages);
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
    QTcpServer *m_server = nullptr;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int pages = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;
    if (pages < 1 || qgetenv("VANTREL_HOME").isEmpty()) {
        std::fprintf(stderr, "usage: VANTREL_HOME=<empty folder> bench_crawl <pages>\n");
        return 2;
    }
    GuiServices::PrepareProgramFolder();
    QDir().mkpath(ini::GetAppPath() + QStringLiteral("IOFiles"));
    SetMsgBoxHandler([](const MsgBoxRequest &r) {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        return int(Vb::OK);
    });

    QThread serverThread;
    auto *site = new SiteServer(pages);
    site->moveToThread(&serverThread);
    serverThread.start();
    QMetaObject::invokeMethod(
        site, [site] { site->start(); }, Qt::BlockingQueuedConnection);

    bool completed = false;
    Forms::SetModalHook([&](QDialog *) { completed = true; });
    frmMain *m = Forms::Show<frmMain>();
    QPointer<frmMain> window = m;
    m->optSearchType[1]->click();
    m->cmbEmail->setEditText(QStringLiteral("100000000"));
    m->PageTimeoutMs = 30000;
    S::FilterList = QStringLiteral(".com#");
    const QString start = QStringLiteral("http://127.0.0.1:%1/").arg(site->port.load());
    ListRows::SetSelected(m->lstURLList, ListRows::AddItem(m->lstURLList, start), true);

    app.processEvents();
    const qint64 rssBefore = ResidentKiB();

    // The message loop's pulse: the largest gap between two zero-timer ticks.
    QElapsedTimer pulseClock;
    qint64 lastPulse = 0;
    qint64 longestGap = 0;
    QTimer pulse;
    pulse.setInterval(0);
    QObject::connect(&pulse, &QTimer::timeout, [&] {
        const qint64 now = pulseClock.nsecsElapsed();
        longestGap = qMax(longestGap, now - lastPulse);
        lastPulse = now;
    });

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
    pulseClock.start();
    pulse.start();
    driver.start();
    crawl.exec();
    const double seconds = clock.nsecsElapsed() / 1e9;

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qint64 rssAfter = ResidentKiB();
    if (!window) {
        std::fprintf(stderr, "the harvester window closed during the crawl (after %d steps)\n", steps);
        return 1;
    }

    int fetched = 0;
    int once = 0;
    for (const auto &h : site->hits) {
        fetched += h.load();
        once += h.load() == 1 ? 1 : 0;
    }
    const qint64 served = site->bytes.load();
    // What the crawl keeps on purpose: the leads list and the queued-links
    // dictionary (key and item), as UTF-16 rows and windows-1252 bytes.
    qint64 listBytes = 0;
    for (int i = 0; i < m->lstMailList->count(); ++i)
        listBytes += 2 * m->lstMailList->item(i)->text().size();
    listBytes += 2 * qint64(S::LinkDictionary ? S::LinkDictionary->Count() : 0) * (start.size() + 10);

    std::printf("site pages:          %d (+ the start page)\n", pages);
    std::printf("steps:               %d\n", steps);
    std::printf("requests served:     %d, pages fetched exactly once: %d of %d\n", fetched, once, pages + 1);
    std::printf("leads:               %d\n", int(m->lstMailList->count()));
    std::printf("time:                %.2f s\n", seconds);
    std::printf("pages/s:             %.0f\n", fetched / seconds);
    std::printf("MB/s:                %.1f (%.1f MB)\n", served / 1e6 / seconds, served / 1e6);
    std::printf("longest loop stall:  %.1f ms\n", longestGap / 1e6);
    std::printf("resident before:     %.1f MiB\n", rssBefore / 1024.0);
    std::printf("resident after:      %.1f MiB (growth %.1f MiB, lists' text %.1f MiB)\n", rssAfter / 1024.0,
                (rssAfter - rssBefore) / 1024.0, listBytes / 1048576.0);

    m->close();
    app.processEvents();
    serverThread.quit();
    serverThread.wait();
    delete site;
    return once == pages + 1 && fetched == pages + 1 ? 0 : 1;
}
