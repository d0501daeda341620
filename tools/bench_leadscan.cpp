// Throughput of the local file scan window over a folder tree, driven as a
// user drives it: every file type (".***"), a filter list that takes every
// address, then Extract. Prints MB/s and files/s, the distinct addresses
// found, the longest stretch without the message loop running (measured by
// a zero-interval timer) and the peak memory beside the largest file.
//
//   bench_leadscan scan <folder> <addresses-out>
//   bench_leadscan generate <folder> crowded|small|fresh:<n>|docs|huge-address|<megabytes>
//
// tools/bench-leadscan.sh runs both and ripgrep beside them.
#include "app/ProgramWiring.h"
#include "leadscan/DirScanner.h"
#include "leadscan/LeadScan.h"
#include "leadscan/frmExtractor.h"
#include "platform/Platform.h"
#include "runtime/NameBytes.h"
#include "runtime/SystemMessageBox.h"
#include "shell/Forms.h"
#include "shell/GuiServices.h"
#include "shell/ListBox.h"
#include "shell/MEmailExtractor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{

QByteArray Word(QRandomGenerator &random, int length)
{
    QByteArray w(length, Qt::Uninitialized);
    for (char &c : w)
        c = char('a' + random.bounded(26));
    return w;
}

bool WriteFile(const QByteArray &path, const QByteArray &text)
{
    // Raw bytes: some names of the trees are not UTF-8.
    FILE *f = std::fopen(path.constData(), "wb");
    const bool ok = f && std::fwrite(text.constData(), 1, size_t(text.size()), f) == size_t(text.size());
    if (f && std::fclose(f) != 0)
        return false;
    if (!ok)
        std::fprintf(stderr, "cannot write %s\n", path.constData());
    return ok;
}

QByteArray Address(QRandomGenerator &random)
{
    static const char *const kTops[] = {".com", ".org", ".net", ".de", ".co.uk", ".example"};
    return Word(random, 3 + random.bounded(8)) + (random.bounded(5) ? "." + Word(random, 4) : QByteArray()) +
           "@" + Word(random, 4 + random.bounded(6)) + kTops[random.bounded(6)];
}

// Files whose names are not UTF-8 (windows-1252, stray bytes), in a folder
// whose name is not either: every shape holds a few.
bool ForeignNames(const QByteArray &root, QRandomGenerator &random)
{
    const QByteArray folder = root + "/dir\xff";
    if (mkdir(folder.constData(), 0755) != 0 && errno != EEXIST)
        return false;
    const QByteArray names[] = {root + "/caf\xe9.txt", folder + "/r\xe9sum\xe9.htm",
                                folder + "/bad\xc3\x28.txt"};
    for (const QByteArray &name : names)
        if (!WriteFile(name, "Contact " + Address(random) + " or " + Address(random) + ".\r\n"))
            return false;
    return true;
}

// A tree of HTML and text pages: prose with addresses from a pool of 20,000
// (so most are met again), tags, now and then an inline picture (a long run
// of letters and digits), and a few files of 40 to 120 MB.
int GenerateDocs(const QString &root, qint64 megabytes)
{
    QRandomGenerator random(12);
    QByteArrayList pool;
    for (int i = 0; i < 20000; ++i)
        pool.append(Address(random));
    static const char kAlnum[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const qint64 total = megabytes << 20;
    qint64 written = 0;
    int files = 0;
    while (written < total) {
        const QString folder = root + QStringLiteral("/d%1/s%2").arg(files / 400).arg((files / 20) % 20);
        QDir().mkpath(folder);
        const bool html = files % 2 == 0;
        qint64 size = 2048 + random.bounded(200 * 1024);
        if (files % 97 == 0)
            size = qint64(1 + random.bounded(3)) << 20;
        if (files % 1500 == 750)
            size = qint64(40 + random.bounded(80)) << 20;
        QByteArray text;
        text.reserve(size + 4096);
        if (html)
            text += "<html><head><title>Page</title></head><body>\r\n";
        while (text.size() < size) {
            const int pick = random.bounded(1000);
            if (pick < 3) {
                text += "<img src=\"data:image/png;base64,";
                const int run = 2000 + random.bounded(60000);
                for (int i = 0; i < run; ++i)
                    text += kAlnum[random.bounded(64)];
                text += "\">";
            } else if (pick < 60) {
                const QByteArray &a = pool[random.bounded(pool.size())];
                text +=
                    html && pick < 30 ? "<a href=\"mailto:" + a + "\">" + a + "</a>" : "Write to " + a + ". ";
            } else if (pick < 120) {
                text += html ? "</p>\r\n<p>" : "\r\n";
            } else {
                text += Word(random, 1 + random.bounded(9)) + ' ';
            }
        }
        if (html)
            text += "</body></html>\r\n";
        const QString name = folder + QStringLiteral("/page%1").arg(files) +
                             (html ? QStringLiteral(".htm") : QStringLiteral(".txt"));
        if (!WriteFile(QFile::encodeName(name), text))
            return 1;
        written += text.size();
        ++files;
    }
    if (!ForeignNames(QFile::encodeName(root), random))
        return 1;
    std::printf("generated %d files, %.1f MB in %s\n", files, written / 1048576.0, qPrintable(root));
    return 0;
}

// Mailing-list archives and address books: 120 MB in 24 files, nearly every
// line an address, 200,000 distinct ones, each met several times.
int GenerateCrowded(const QString &root)
{
    QRandomGenerator random(17);
    QByteArrayList pool;
    QSet<QByteArray> seen;
    while (pool.size() < 200000) {
        const QByteArray a = Address(random);
        if (!seen.contains(a)) {
            seen.insert(a);
            pool.append(a);
        }
    }
    qsizetype next = 0;
    for (int f = 0; f < 24; ++f) {
        const QString folder = root + QStringLiteral("/lists%1").arg(f / 8);
        QDir().mkpath(folder);
        QByteArray text;
        text.reserve(5 << 20 | 4096);
        while (text.size() < (5 << 20)) {
            // Every address once in order, then any of them again.
            const QByteArray &a = next < pool.size() ? pool[next++] : pool[random.bounded(pool.size())];
            const QByteArray &b = pool[random.bounded(pool.size())];
            text += "From: " + Word(random, 5) + " <" + a + ">\r\nCc: " + b + ", " + Word(random, 6) + "\r\n";
        }
        if (!WriteFile(QFile::encodeName(folder + QStringLiteral("/archive%1.txt").arg(f)), text))
            return 1;
    }
    if (!ForeignNames(QFile::encodeName(root), random))
        return 1;
    std::printf("generated 24 files of 5 MB, %lld distinct addresses in %s\n",
                static_cast<long long>(pool.size()), qPrintable(root));
    return 0;
}

// 20,000 small notes and pages of 200 bytes to 4 KB, a few addresses each.
int GenerateSmall(const QString &root)
{
    QRandomGenerator random(23);
    QByteArrayList pool;
    for (int i = 0; i < 30000; ++i)
        pool.append(Address(random));
    for (int f = 0; f < 20000; ++f) {
        const QString folder = root + QStringLiteral("/n%1/m%2").arg(f / 1000).arg((f / 100) % 10);
        if (f % 100 == 0)
            QDir().mkpath(folder);
        const qint64 size = 200 + random.bounded(3900);
        QByteArray text;
        while (text.size() < size) {
            if (random.bounded(40) == 0)
                text += "mail " + pool[random.bounded(pool.size())] + " ";
            else
                text += Word(random, 1 + random.bounded(9)) + (random.bounded(12) ? " " : "\n");
        }
        if (!WriteFile(QFile::encodeName(folder + QStringLiteral("/note%1.txt").arg(f)), text))
            return 1;
    }
    if (!ForeignNames(QFile::encodeName(root), random))
        return 1;
    std::printf("generated 20000 small files in %s\n", qPrintable(root));
    return 0;
}

// 20,000 small notes like the small shape's, each holding n addresses met in
// no other file; with fewer than two, the rest up to two come from a pool of
// 100. fresh:2 makes 40,000 distinct addresses, fresh:0 the same files with
// only 100.
int GenerateFresh(const QString &root, int perFile)
{
    QRandomGenerator random(29);
    QSet<QByteArray> seen;
    const auto unseen = [&] {
        for (;;) {
            const QByteArray a = Address(random);
            if (!seen.contains(a)) {
                seen.insert(a);
                return a;
            }
        }
    };
    QByteArrayList pool;
    for (int i = 0; i < 100; ++i)
        pool.append(unseen());
    const int perNote = qMax(perFile, 2);
    for (int f = 0; f < 20000; ++f) {
        const QString folder = root + QStringLiteral("/n%1/m%2").arg(f / 1000).arg((f / 100) % 10);
        if (f % 100 == 0)
            QDir().mkpath(folder);
        const qint64 size = 200 + random.bounded(3900);
        QByteArray text;
        int placed = 0;
        while (text.size() < size || placed < perNote) {
            if (placed < perNote && text.size() >= size * placed / perNote) {
                text += "mail " + (placed < perFile ? unseen() : pool[random.bounded(pool.size())]) + " ";
                ++placed;
            } else {
                text += Word(random, 1 + random.bounded(9)) + (random.bounded(12) ? " " : "\n");
            }
        }
        if (!WriteFile(QFile::encodeName(folder + QStringLiteral("/note%1.txt").arg(f)), text))
            return 1;
    }
    if (!ForeignNames(QFile::encodeName(root), random))
        return 1;
    std::printf("generated 20000 small files, %d new addresses each, in %s\n", perFile, qPrintable(root));
    return 0;
}

// One file holding a single address of 1.5 MB between two short lines.
int GenerateHugeAddress(const QString &root)
{
    QDir().mkpath(root);
    QByteArray a(1536 * 1024, 'x');
    a += "@example.com";
    return WriteFile(QFile::encodeName(root + QStringLiteral("/huge.txt")), "Text\r\n" + a + "\r\nmore\r\n")
               ? 0
               : 1;
}

int Generate(const QString &root, const QString &shape)
{
    if (shape == QLatin1String("crowded"))
        return GenerateCrowded(root);
    if (shape == QLatin1String("small"))
        return GenerateSmall(root);
    if (shape == QLatin1String("huge-address"))
        return GenerateHugeAddress(root);
    if (shape.startsWith(QLatin1String("fresh:"))) {
        bool ok = false;
        const int perFile = shape.mid(6).toInt(&ok);
        if (ok && perFile >= 0)
            return GenerateFresh(root, perFile);
    }
    if (shape == QLatin1String("docs"))
        return GenerateDocs(root, 200);
    bool ok = false;
    const qint64 megabytes = shape.toLongLong(&ok);
    if (ok)
        return GenerateDocs(root, megabytes);
    std::fprintf(stderr, "unknown shape %s\n", qPrintable(shape));
    return 2;
}

int Scan(const QString &root, const QString &out)
{
    SetMsgBoxHandler([](const MsgBoxRequest &r) {
        std::fprintf(stderr, "message box: %s\n", qPrintable(r.text));
        return int(Vb::Ignore);
    });
    Platform::SetBeepHandler([] {});
    GuiServices::PrepareProgramFolder();
    WireProgram();

    // What the walk will read: the regular files it reports.
    qint64 bytes = 0, largest = 0;
    int files = 0;
    {
        DirScanner census;
        QObject::connect(&census, &DirScanner::newfile, [&](const QString &path) {
            struct stat st;
            const qint64 size = stat(NameBytes::ToBytes(path).constData(), &st) == 0 ? st.st_size : 0;
            bytes += size;
            largest = qMax(largest, size);
            ++files;
        });
        census.Scan(root);
    }

    frmExtractor *w = Forms::Show<frmExtractor>();
    MEmailExtractor::FilterList = QStringLiteral(".#");
    w->lstExt->clear();
    w->lstExt->setSelected(w->lstExt->addItem(QStringLiteral(".***")), true);
    w->lblscanfoldertarget->setText(root);

    QElapsedTimer clock;
    qint64 last = 0, longest = 0, ticks = 0;
    QTimer idle;
    idle.setInterval(0);
    QObject::connect(&idle, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = qMax(longest, now - last);
        last = now;
        ++ticks;
    });
    clock.start();
    idle.start();
    w->findChild<QAbstractButton *>(QStringLiteral("cmdScanFolder"))->click();
    const qint64 elapsed = clock.nsecsElapsed();
    longest = qMax(longest, elapsed - last);
    idle.stop();

    QFile list(out);
    if (list.open(QIODevice::WriteOnly))
        for (int i = 0; i < w->lstEmails->count(); ++i)
            list.write(w->lstEmails->text(i).toLatin1() + '\n');
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    const double seconds = elapsed / 1e9;
    std::printf("window: %d files, %.1f MB in %.3f s: %.1f MB/s, %.0f files/s, %d distinct addresses, "
                "%s\n",
                files, bytes / 1048576.0, seconds, bytes / 1048576.0 / seconds, files / seconds,
                w->lstEmails->count(), qPrintable(w->lblscancount->text()));
    std::printf("window: longest stretch without the message loop %.1f ms (%lld timer ticks)\n",
                longest / 1e6, static_cast<long long>(ticks));
    std::printf("window: peak memory %.1f MB, largest file %.1f MB\n", usage.ru_maxrss / 1024.0,
                largest / 1048576.0);
    std::printf("bytes %lld files %d\n", static_cast<long long>(bytes), files);
    Forms::UnloadAll();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("generate"))
        return Generate(args[2], args[3]);
    if (args.size() == 4 && args[1] == QLatin1String("scan"))
        return Scan(args[2], args[3]);
    std::fprintf(stderr,
                 "usage: %s scan <folder> <addresses-out> | "
                 "generate <folder> crowded|small|fresh:<n>|docs|huge-address|<megabytes of docs>\n",
                 argv[0]);
    return 2;
}
