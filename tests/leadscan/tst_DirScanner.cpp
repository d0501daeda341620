#include "leadscan/DirScanner.h"
#include "runtime/NameBytes.h"
#include "runtime/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Makes the files and folders (paths ending in "/") below root.
void makeTree(const QString &root, const QStringList &entries)
{
    for (const QString &entry : entries) {
        const QString path = root + QLatin1Char('/') + entry;
        if (entry.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }
}

// Every event of a walk as "dir X" or "file X", X relative to the root.
struct Recorder {
    explicit Recorder(const QString &folder) : root(folder) {}
    QString root;
    QStringList events;
    std::function<void(const QString &)> onFile;
    std::function<void(const QString &)> onDir;

    void attach(DirScanner &scanner)
    {
        QObject::connect(&scanner, &DirScanner::newdir, [this](const QString &path) {
            events.append(QStringLiteral("dir ") + relative(path));
            if (onDir)
                onDir(path);
        });
        QObject::connect(&scanner, &DirScanner::newfile, [this](const QString &path) {
            events.append(QStringLiteral("file ") + relative(path));
            if (onFile)
                onFile(path);
        });
    }
    QString relative(const QString &path) const
    {
        return path.startsWith(root + QLatin1Char('/')) ? path.mid(root.size() + 1) : path;
    }
    // The subfolders in the order the walk reported them.
    QStringList dirs() const
    {
        QStringList out;
        for (const QString &e : events)
            if (e.startsWith(QStringLiteral("dir ")))
                out.append(e.mid(4));
        return out;
    }
};

} // namespace

class tst_DirScanner : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void trailingSeparatorMakesNoDifference()
    {
        QTemporaryDir tmp;
        makeTree(tmp.path(), {"f.txt", "A/a.txt", "B/b.txt", "A/C/c.txt"});
        QStringList walks[2];
        for (int i = 0; i < 2; ++i) {
            DirScanner scanner;
            Recorder r{tmp.path()};
            r.attach(scanner);
            scanner.Scan(i == 0 ? tmp.path() : tmp.path() + QLatin1Char('/'));
            walks[i] = r.events;
        }
        QCOMPARE(walks[0].size(), 7);
        QCOMPARE(walks[0], walks[1]);
    }

    void emptyFolderRaisesNothing()
    {
        QTemporaryDir tmp;
        DirScanner scanner;
        Recorder r{tmp.path()};
        r.attach(scanner);
        scanner.Scan(tmp.path());
        QVERIFY(r.events.isEmpty());
    }

    // Level by level, every newdir of a folder before its newfiles, the
    // subfolders visited in the order they were reported.
    void breadthFirstOrder()
    {
        QTemporaryDir tmp;
        makeTree(tmp.path(), {"f.txt", "A/a.txt", "B/b.txt"});
        DirScanner scanner;
        Recorder r{tmp.path()};
        r.attach(scanner);
        scanner.Scan(tmp.path());
        const QStringList d = r.dirs();
        QCOMPARE(d.size(), 2);
        const auto fileOf = [](const QString &dir) {
            return QStringLiteral("file %1/%2.txt").arg(dir, dir.toLower());
        };
        QCOMPARE(r.events,
                 (QStringList{"dir " + d[0], "dir " + d[1], "file f.txt", fileOf(d[0]), fileOf(d[1])}));
    }

    // The limit counts folders taken from the queue, not levels.
    void folderLimit_data()
    {
        QTest::addColumn<int>("depth");
        QTest::newRow("0: no limit") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("3") << 3;
    }
    void folderLimit()
    {
        QFETCH(int, depth);
        QTemporaryDir tmp;
        makeTree(tmp.path(), {"r.txt", "A/a.txt", "A/A1/a1.txt", "B/b.txt", "B/B1/b1.txt"});
        DirScanner scanner;
        scanner.setScandepth(depth);
        QCOMPARE(scanner.Scandepth(), depth);
        Recorder r{tmp.path()};
        r.attach(scanner);
        scanner.Scan(tmp.path());
        const QStringList d = r.dirs();
        if (depth == 1) {
            QCOMPARE(r.events, QStringList{"file r.txt"});
            return;
        }
        QVERIFY(d.size() >= 2);
        const QString x = d[0], y = d[1];
        const QString xl = x.toLower(), yl = y.toLower();
        QStringList expected{"dir " + x, "dir " + y, "file r.txt"};
        if (depth == 2) {
            expected << "file " + x + "/" + xl + ".txt"
                     << "file " + y + "/" + yl + ".txt";
        } else if (depth == 3) {
            expected << "dir " + x + "/" + x + "1"
                     << "file " + x + "/" + xl + ".txt"
                     << "file " + y + "/" + yl + ".txt"
                     << "file " + x + "/" + x + "1/" + xl + "1.txt";
        } else {
            expected << "dir " + x + "/" + x + "1"
                     << "file " + x + "/" + xl + ".txt"
                     << "dir " + y + "/" + y + "1"
                     << "file " + y + "/" + yl + ".txt"
                     << "file " + x + "/" + x + "1/" + xl + "1.txt"
                     << "file " + y + "/" + y + "1/" + yl + "1.txt";
        }
        QCOMPARE(r.events, expected);
    }

    void cancelFromNewfileEndsTheWalk()
    {
        QTemporaryDir tmp;
        makeTree(tmp.path(), {"1.txt", "2.txt", "3.txt", "A/a.txt", "B/"});
        DirScanner scanner;
        Recorder r{tmp.path()};
        r.attach(scanner);
        r.onFile = [&](const QString &) { scanner.Cancel(); };
        scanner.Scan(tmp.path());
        QCOMPARE(r.events.filter(QStringLiteral("file ")).size(), 1);
        QVERIFY(r.events.last().startsWith(QStringLiteral("file ")));
    }

    // A cancel made by another event while the walk yields takes effect too.
    void cancelWhileYielding()
    {
        QTemporaryDir tmp;
        makeTree(tmp.path(), {"1.txt", "A/a.txt"});
        DirScanner scanner;
        Recorder r{tmp.path()};
        r.attach(scanner);
        QTimer::singleShot(0, &scanner, &DirScanner::Cancel);
        scanner.Scan(tmp.path());
        QVERIFY(r.events.isEmpty());
    }

    void cancelBeforeScanHasNoEffect()
    {
        QTemporaryDir tmp;
        makeTree(tmp.path(), {"1.txt", "A/a.txt"});
        DirScanner scanner;
        Recorder r{tmp.path()};
        r.attach(scanner);
        scanner.Cancel();
        scanner.Scan(tmp.path());
        QCOMPARE(r.events.size(), 3);
    }

    // The walk stops at a folder it cannot open; the error reaches the caller.
    void folderThatCannotBeOpened()
    {
        QTemporaryDir tmp;
        makeTree(tmp.path(), {"1.txt", "A/a.txt"});
        DirScanner scanner;
        Recorder r{tmp.path()};
        r.attach(scanner);
        r.onDir = [](const QString &path) { QVERIFY(QDir(path).removeRecursively()); };
        int number = 0;
        try {
            scanner.Scan(tmp.path());
        } catch (const RuntimeError &e) {
            number = e.number;
        }
        QCOMPARE(number, 76);
        QCOMPARE(r.events, (QStringList{"dir A", "file 1.txt"}));

        try {
            scanner.Scan(tmp.path() + QStringLiteral("/missing"));
            QFAIL("a missing start folder walked");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.number, 76);
        }
    }

    // A walk started inside an event runs to its end with its own queue,
    // then the outer walk goes on.
    void nestedScan()
    {
        QTemporaryDir outer, inner;
        makeTree(outer.path(), {"1.txt", "2.txt"});
        makeTree(inner.path(), {"i.txt", "S/s.txt"});
        DirScanner scanner;
        QStringList events;
        bool nested = false;
        connect(&scanner, &DirScanner::newfile, this, [&](const QString &path) {
            events.append(QFileInfo(path).fileName());
            if (!nested) {
                nested = true;
                scanner.Scan(inner.path());
            }
        });
        scanner.Scan(outer.path());
        QCOMPARE(events.size(), 4);
        QCOMPARE(events.mid(1, 2), (QStringList{"i.txt", "s.txt"}));
        QCOMPARE(QSet<QString>({events[0], events[3]}), (QSet<QString>{"1.txt", "2.txt"}));
    }

    // Links into folders are not followed, so a loop ends; a link to a file
    // is a file.
    void linkLoopEnds()
    {
        QTemporaryDir tmp;
        makeTree(tmp.path(), {"A/a.txt", "target.txt"});
        QVERIFY(QFile::link(tmp.path(), tmp.path() + QStringLiteral("/A/loop")));
        QVERIFY(QFile::link(tmp.path() + QStringLiteral("/target.txt"),
                            tmp.path() + QStringLiteral("/A/link.txt")));
        DirScanner scanner;
        Recorder r{tmp.path()};
        r.attach(scanner);
        scanner.Scan(tmp.path());
        QCOMPARE(r.dirs(), QStringList{"A"});
        QStringList files = r.events.filter(QStringLiteral("file "));
        files.sort();
        QCOMPARE(files, (QStringList{"file A/a.txt", "file A/link.txt", "file target.txt"}));
    }

    // Names are bytes: one in windows-1252, stray bytes, a folder whose name
    // is no UTF-8. Every path the walk reports names its file or folder.
    void namesThatAreNotUtf8()
    {
        QTemporaryDir tmp;
        const QByteArray root = QFile::encodeName(tmp.path()) + '/';
        QVERIFY(mkdir(root + "dir\xff", 0755) == 0);
        QVERIFY(mkdir(root + "na\xc3\xafve", 0755) == 0);
        const QByteArrayList files = {root + "caf\xe9.txt", root + "bad\xc3\x28.txt",
                                      root + "dir\xff/in\x80.txt",
                                      root + "na\xc3\xafve/r\xc3\xa9sum\xc3\xa9.txt"};
        for (const QByteArray &file : files) {
            const int fd = open(file.constData(), O_WRONLY | O_CREAT, 0644);
            QVERIFY(fd >= 0);
            close(fd);
        }
        DirScanner scanner;
        QByteArrayList dirs, reported;
        connect(&scanner, &DirScanner::newdir, this,
                [&](const QString &path) { dirs.append(NameBytes::ToBytes(path)); });
        connect(&scanner, &DirScanner::newfile, this, [&](const QString &path) {
            const QByteArray bytes = NameBytes::ToBytes(path);
            struct stat st;
            QVERIFY2(stat(bytes.constData(), &st) == 0 && S_ISREG(st.st_mode), bytes.constData());
            reported.append(bytes);
        });
        scanner.Scan(tmp.path());
        std::sort(dirs.begin(), dirs.end());
        QCOMPARE(dirs, (QByteArrayList{root + "dir\xff", root + "na\xc3\xafve"}));
        std::sort(reported.begin(), reported.end());
        QByteArrayList expected = files;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(reported, expected);
        // Qt's own removal cannot name these.
        for (const QByteArray &file : files)
            QVERIFY(unlink(file.constData()) == 0);
        for (const QByteArray &dir : std::as_const(dirs))
            QVERIFY(rmdir(dir.constData()) == 0);
    }
};

QTEST_GUILESS_MAIN(tst_DirScanner)
#include "tst_DirScanner.moc"
