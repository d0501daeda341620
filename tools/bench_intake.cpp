// The page intake of one very large page in the harvester window: a plain
// page at the page cap and a gzip bomb cut at the cap, each fetched from a
// loopback server (in a thread of its own) as a main page and run through
// link extraction, address extraction and, with "kb", the knowledge-base
// save. Prints, per run, the time from the request until the page is done
// and the longest time the message loop did not run (a zero-interval
// timer's largest gap), with the number of gaps over 50 ms.
//
//   tools/bench-intake.sh [build-dir] [runs]
//   build/tools/bench_intake [plain|bomb|both] [runs] [kb]
//                                        (VANTREL_HOME must name an empty folder)
#include "BenchSupport.h"
#include "app/ProgramWiring.h"
#include "crawl/CrawlRun.h"
#include "crawl/PageIntake.h"
#include "harvester/frmMain.h"
#include "platform/Hauler.h"
#include "runtime/SystemMessageBox.h"
#include "runtime/ini.h"
#include "shell/Forms.h"
#include "shell/GuiServices.h"
#include "shell/ListBox.h"
#include "shell/MEmailExtractor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QRadioButton>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <vector>

namespace S = MEmailExtractor;

namespace
{
constexpr qint64 Cap = Hauler::DefaultMaxPageBytes;

quint32 Crc32(const QByteArray &data)
{
    static quint32 table[256];
    if (!table[1])
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data)
        crc = table[(crc ^ quint8(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void AppendLE32(QByteArray &out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}

QByteArray Gzip(const QByteArray &data)
{
    const QByteArray zlib = qCompress(data, 9).mid(4); // without Qt's length prefix
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    out += zlib.mid(2, zlib.size() - 6); // the raw deflate data
    AppendLE32(out, Crc32(data));
    AppendLE32(out, quint32(data.size()));
    return out;
}

// A page of about size bytes: prose with a link and an address every
// 32 KiB, each of them new for this page's tag.
QByteArray PlainPage(const QByteArray &tag, qint64 size)
{
    const QByteArray filler =
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor. ";
    QByteArray body = "<html><head><title>Big page " + tag + "</title></head><body>\n";
    body.reserve(size + 4096);
    int k = 0;
    while (body.size() < size - 1024) {
        body += "<p><a href=\"/" + tag + "/l" + QByteArray::number(k) + ".htm\">link</a> write to user" +
                QByteArray::number(k) + "@" + tag + ".com</p>\n";
        ++k;
        for (qint64 n = 0; n < 32 * 1024 && body.size() < size - 1024; n += filler.size())
            body += filler;
    }
    return body + "</body></html>\n";
}

// Four times the cap of one short block, links and an address included,
// over and over: it shrinks to a few hundred KB.
QByteArray BombPage(const QByteArray &tag)
{
    QByteArray block = "<p><a href=\"/" + tag + "/same.htm\">same</a> mail@" + tag + ".com lorem ipsum</p>\n";
    QByteArray body = "<html><head><title>Bomb " + tag + "</title></head><body>\n";
    body.reserve(4 * Cap + block.size());
    while (body.size() < 4 * Cap)
        body += block;
    return body;
}

// "/plain/<run>" and "/bomb/<run>"; the bodies are made before the run.
class Server : public LoopbackSite
{
public:
    void prepare(const QByteArray &path, const QByteArray &kind)
    {
        const QByteArray tag = QByteArray(path).replace('/', "");
        m_path = path;
        m_gzip = kind == "bomb";
        m_body = m_gzip ? Gzip(BombPage(tag)) : PlainPage(tag, Cap);
    }

private:
    void answer(QTcpSocket *socket, const QByteArray &path) override
    {
        if (path != m_path) {
            socket->write("HTTP/1.1 404 X\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n" +
                      QByteArray(m_gzip ? "Content-Encoding: gzip\r\n" : "") +
                      "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
        socket->disconnectFromHost();
    }
    QByteArray m_path;
    QByteArray m_body;
    bool m_gzip = false;
};

struct Figures {
    double ms;
    double stallMs;
    int over50;
    int links;
    int leads;
};

Figures RunOne(frmMain *m, Server *server, const QByteArray &kind, int run)
{
    const QByteArray path = "/" + kind + "/" + QByteArray::number(run);
    QMetaObject::invokeMethod(
        server, [&] { server->prepare(path, kind); }, Qt::BlockingQueuedConnection);
    const QString url =
        QStringLiteral("http://127.0.0.1:%1").arg(server->port.load()) + QString::fromLatin1(path);
    m->lstResult->addItem(url);
    QCoreApplication::processEvents();

    Pulse pulse(20, Pulse::EndIn::Milliseconds);
    pulse.state = [m] {
        const PageIntake &intake = m->Crawl().Intake();
        return QString::asprintf(" (%s)", intake.Busy()            ? "in the intake"
                                          : m->Hauler1->InFlight() ? "downloading"
                                                                   : "idle");
    };
    QEventLoop loop;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const PageIntake &intake = m->Crawl().Intake();
        if (m->Hauler1->InFlight() == 0 && !intake.Busy() && intake.Waiting() == 0)
            loop.quit();
    });
    const int leadsBefore = m->lstMailList->count();
    QElapsedTimer clock;
    clock.start();
    pulse.start();
    QMetaObject::Connection arrived;
    if (qEnvironmentVariableIsSet("BENCH_GAPS"))
        arrived = QObject::connect(m->Hauler1, &Hauler::DownloadComplete, [&] {
            std::fprintf(stderr, "page done at %.1f ms\n", clock.nsecsElapsed() / 1e6);
        });
    m->DownloadMainPages();
    watch.start();
    loop.exec();
    pulse.stop();
    QObject::disconnect(arrived);
    const Figures f{clock.nsecsElapsed() / 1e6, pulse.longest / 1e6, pulse.over50,
                    int(m->lstDetails->count()), int(m->lstMailList->count()) - leadsBefore};
    m->lstDetails->clear();
    return f;
}

void Report(const char *kind, std::vector<Figures> runs)
{
    std::printf("%-6s", kind);
    for (const Figures &f : runs)
        std::printf("\n  %.0f ms, longest stall %.1f ms, %d over 50 ms; %d links, %d leads", f.ms, f.stallMs,
                    f.over50, f.links, f.leads);
    std::sort(runs.begin(), runs.end(),
              [](const Figures &a, const Figures &b) { return a.stallMs < b.stallMs; });
    std::printf("\n%-6s  longest stall min/median/max: %.1f / %.1f / %.1f ms\n", kind, runs.front().stallMs,
                runs[runs.size() / 2].stallMs, runs.back().stallMs);
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QByteArray which = argc > 1 ? QByteArray(argv[1]) : QByteArray("both");
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 3;
    const bool kb = argc > 3 && QByteArray(argv[3]) == "kb";
    if (runs < 1 || qgetenv("VANTREL_HOME").isEmpty() ||
        (which != "plain" && which != "bomb" && which != "both")) {
        std::fprintf(stderr,
                     "usage: VANTREL_HOME=<empty folder> bench_intake [plain|bomb|both] [runs] [kb]\n");
        return 2;
    }
    GuiServices::PrepareProgramFolder();
    QDir().mkpath(ini::GetAppPath() + QStringLiteral("IOFiles"));
    SetMsgBoxHandler([](const MsgBoxRequest &r) {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        return int(Vb::OK);
    });

    QThread serverThread;
    auto *server = new Server;
    server->moveToThread(&serverThread);
    serverThread.start();
    QMetaObject::invokeMethod(
        server, [server] { server->start(); }, Qt::BlockingQueuedConnection);

    WireProgram();
    frmMain *m = Forms::Show<frmMain>();
    m->optSearchType[1]->click();
    m->PageTimeoutMs = 60000;
    S::FilterList = QStringLiteral(".com#");
    if (kb) {
        // Every page's title holds one of the terms.
        m->txtPath->setText(ini::GetAppPath() + QStringLiteral("KB"));
        QDir().mkpath(m->txtPath->text());
        for (const QString &term : {QStringLiteral("Big"), QStringLiteral("Bomb")})
            m->lstTaxonomy->setSelected(m->lstTaxonomy->addItem(term), true);
        m->chkKB->setChecked(true);
    }
    std::printf("page cap %lld bytes, %d runs each%s\n", Cap, runs, kb ? ", knowledge base built" : "");
    for (const char *kind : {"plain", "bomb"}) {
        if (which != "both" && which != kind)
            continue;
        std::vector<Figures> figures;
        for (int run = 1; run <= runs; ++run)
            figures.push_back(RunOne(m, server, kind, run));
        Report(kind, figures);
    }
    m->close();
    app.processEvents();
    serverThread.quit();
    serverThread.wait();
    delete server;
    return 0;
}
