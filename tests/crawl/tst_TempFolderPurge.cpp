#include "crawl/TempFolderPurge.h"
#include "platform/TempPath.h"
#include "runtime/SystemMessageBox.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
void Touch(const QString &path, const QDateTime &written)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
}

QDateTime MinutesAgo(double minutes)
{
    return QDateTime::currentDateTime().addMSecs(qint64(-minutes * 60000));
}

// Records the system message boxes of one case.
struct Messages {
    Messages()
    {
        previous = SetMsgBoxHandler([this](const MsgBoxRequest &r) {
            texts.append(r.text);
            return int(Vb::OK);
        });
    }
    ~Messages() { SetMsgBoxHandler(previous); }
    QStringList texts;
    MsgBoxHandler previous;
};

// Puts a change of mode in the place of the system's for one case.
struct ChangeMode {
    explicit ChangeMode(TempFolderPurge::ChangeModeHandler handler)
        : previous(TempFolderPurge::SetChangeModeHandler(std::move(handler)))
    {
    }
    ~ChangeMode() { TempFolderPurge::SetChangeModeHandler(previous); }
    TempFolderPurge::ChangeModeHandler previous;
};

TempFolderPurge::ChangeModeHandler FailingWith(int error)
{
    return [error](int, const char *, mode_t) { return error; };
}
} // namespace

class tst_TempFolderPurge : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fileIsOldCountsMinuteBoundaries_data()
    {
        QTest::addColumn<QDateTime>("written");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("old");
        const QDate day(2026, 12, 18);
        QTest::newRow("3 minutes") << QDateTime(day, QTime(12, 0, 0)) << QDateTime(day, QTime(12, 3, 0))
                                   << false;
        QTest::newRow("10 minutes") << QDateTime(day, QTime(12, 0, 0)) << QDateTime(day, QTime(12, 10, 0))
                                    << true;
        QTest::newRow("5.5 minutes over 6 boundaries")
            << QDateTime(day, QTime(11, 54, 40)) << QDateTime(day, QTime(12, 0, 10)) << true;
        QTest::newRow("5.5 minutes over 5 boundaries")
            << QDateTime(day, QTime(11, 55, 10)) << QDateTime(day, QTime(12, 0, 40)) << false;
        QTest::newRow("across midnight")
            << QDateTime(day, QTime(23, 58, 0)) << QDateTime(day.addDays(1), QTime(0, 4, 0)) << true;
    }
    void fileIsOldCountsMinuteBoundaries()
    {
        QFETCH(QDateTime, written);
        QFETCH(QDateTime, now);
        QFETCH(bool, old);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.tmp"));
        Touch(path, written);
        QCOMPARE(TempFolderPurge::FileIsOld(path, now), old);
    }

    void missingFileCountsAsOld()
    {
        QVERIFY(TempFolderPurge::FileIsOld(QStringLiteral("/nonexistent/vantrel/file")));
    }

    void oldFilesGoYoungStayWithTheirFolder()
    {
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        Touch(root + QStringLiteral("young.tmp"), MinutesAgo(3));
        Touch(root + QStringLiteral("old.tmp"), MinutesAgo(10));
        Touch(root + QStringLiteral(".hidden-old"), MinutesAgo(10));
        QVERIFY(QDir().mkpath(root + QStringLiteral("allold/inner")));
        Touch(root + QStringLiteral("allold/a.tmp"), MinutesAgo(20));
        Touch(root + QStringLiteral("allold/inner/b.tmp"), MinutesAgo(20));
        QVERIFY(QDir().mkpath(root + QStringLiteral("keeps")));
        Touch(root + QStringLiteral("keeps/new.tmp"), MinutesAgo(1));
        Touch(root + QStringLiteral("keeps/old.tmp"), MinutesAgo(30));
        // A read-only young file stays, made writable again.
        Touch(root + QStringLiteral("ro.tmp"), MinutesAgo(1));
        QFile::setPermissions(root + QStringLiteral("ro.tmp"), QFile::ReadOwner);

        Messages messages;
        TempFolderPurge::CleanAllPath(dir.path());

        QVERIFY(QFile::exists(root + QStringLiteral("young.tmp")));
        QVERIFY(!QFile::exists(root + QStringLiteral("old.tmp")));
        QVERIFY(!QFile::exists(root + QStringLiteral(".hidden-old")));
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("allold")));
        QVERIFY(QFile::exists(root + QStringLiteral("keeps/new.tmp")));
        QVERIFY(!QFile::exists(root + QStringLiteral("keeps/old.tmp")));
        QVERIFY(QFile::permissions(root + QStringLiteral("ro.tmp")) & QFile::WriteOwner);
        QCOMPARE(messages.texts, QStringList());
    }

    void linksAreRemovedNeverFollowed()
    {
        QTemporaryDir outside;
        Touch(outside.filePath(QStringLiteral("precious.txt")), MinutesAgo(60));
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        QVERIFY(QFile::link(outside.path(), root + QStringLiteral("to-folder")));
        QVERIFY(
            QFile::link(outside.filePath(QStringLiteral("precious.txt")), root + QStringLiteral("to-file")));
        QVERIFY(QFile::link(root + QStringLiteral("gone"), root + QStringLiteral("dangling")));
        // Old links, by their own time.
        for (const char *name : {"to-folder", "to-file", "dangling"}) {
            const QByteArray path = QFile::encodeName(root + QLatin1String(name));
            const struct timespec times[2] = {{0, UTIME_OMIT},
                                              {QDateTime::currentSecsSinceEpoch() - 3600, 0}};
            QCOMPARE(utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW), 0);
        }

        Messages messages;
        TempFolderPurge::CleanAllPath(root);

        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QVERIFY(QFile::exists(outside.filePath(QStringLiteral("precious.txt"))));
        QCOMPARE(messages.texts, QStringList());
    }

    // The folder itself given as a link: the purge does not walk into it.
    void linkInThePlaceOfTheFolderIsNotFollowed()
    {
        QTemporaryDir outside;
        Touch(outside.filePath(QStringLiteral("precious.txt")), MinutesAgo(60));
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("temp"));
        QVERIFY(QFile::link(outside.path(), link));
        Messages messages;
        TempFolderPurge::CleanAllPath(link);
        TempFolderPurge::CleanAllPath(link + QLatin1Char('/'));
        QVERIFY(QFile::exists(outside.filePath(QStringLiteral("precious.txt"))));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(messages.texts, QStringList());
    }

    // The program's temp folder is its user's alone: made 0700, and one that
    // others may reach, or a link, is not purged.
    void tempFolderGrantsNothingToOthers()
    {
        QTemporaryDir base;
        const QByteArray previous = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(base.path()));
        const QString expected = base.path() + QStringLiteral("/vantrel-") + QString::number(getuid());
        const QString made = TempPath::GetTempPath();
        const QFileDevice::Permissions own = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                             QFileDevice::WriteUser | QFileDevice::ExeUser;
        const QFileDevice::Permissions permissions = QFile::permissions(expected);
        QVERIFY(QFile::setPermissions(expected, own | QFileDevice::ReadGroup | QFileDevice::ExeGroup));
        const QString wide = TempPath::GetTempPath();
        QVERIFY(QFile::setPermissions(expected, own));
        const QString narrow = TempPath::GetTempPath();
        QVERIFY(QDir().rename(expected, expected + QStringLiteral("-real")));
        QVERIFY(QFile::link(expected + QStringLiteral("-real"), expected));
        const QString linked = TempPath::GetTempPath();
        if (previous.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", previous);
        QCOMPARE(made, expected + QLatin1Char('/'));
        QCOMPARE(permissions, own);
        QCOMPARE(wide, QString());
        QCOMPARE(narrow, expected + QLatin1Char('/'));
        QCOMPARE(linked, QString());
    }

    // Removing a file needs no change of its mode: where the system cannot
    // change one without following links, the old files still go. Other
    // failures keep their kinds: silent or reported, and the folder's
    // clean-up ends.
    void failedChangeOfMode_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("removes");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("not supported") << int(EOPNOTSUPP) << true << QStringList();
        QTest::newRow("permission denied") << int(EPERM) << false << QStringList();
        QTest::newRow("other") << int(EIO) << false
                               << QStringList{QStringLiteral("ClearAllPath-> ") +
                                              QString::fromLocal8Bit(strerror(EIO))};
    }
    void failedChangeOfMode()
    {
        QFETCH(int, error);
        QFETCH(bool, removes);
        QFETCH(QStringList, messages);
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        Touch(root + QStringLiteral("old.tmp"), MinutesAgo(10));
        Touch(root + QStringLiteral(".hidden-old"), MinutesAgo(10));
        Touch(root + QStringLiteral("young.tmp"), MinutesAgo(1));
        Touch(root + QStringLiteral("ro-old.tmp"), MinutesAgo(10));
        QFile::setPermissions(root + QStringLiteral("ro-old.tmp"), QFile::ReadOwner);
        QVERIFY(QDir().mkpath(root + QStringLiteral("sub")));
        Touch(root + QStringLiteral("sub/old.tmp"), MinutesAgo(10));

        Messages boxes;
        {
            ChangeMode failing(FailingWith(error));
            TempFolderPurge::CleanAllPath(root);
        }

        QCOMPARE(boxes.texts, messages);
        QVERIFY(QFile::exists(root + QStringLiteral("young.tmp")));
        for (const char *name : {"old.tmp", ".hidden-old", "ro-old.tmp", "sub/old.tmp", "sub"})
            QVERIFY2(QFileInfo::exists(root + QLatin1String(name)) != removes, name);
    }

    // The run clock ticks while a box is open; a purge started meanwhile
    // does nothing, so boxes never stack. Once the box is closed the next
    // purge runs in full.
    void noPurgeWhileItsMessageIsOpen()
    {
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        Touch(root + QStringLiteral("old.tmp"), MinutesAgo(10));
        bool fail = true;
        ChangeMode changeMode([&](int folder, const char *name, mode_t mode) {
            if (fail)
                return EIO;
            return fchmodat(folder, name, mode, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
        });
        QStringList texts;
        bool removedInside = false;
        const MsgBoxHandler previous = SetMsgBoxHandler([&](const MsgBoxRequest &r) {
            texts.append(r.text);
            if (texts.size() == 1) {
                fail = false;
                TempFolderPurge::CleanAllPath(root);
                removedInside = !QFile::exists(root + QStringLiteral("old.tmp"));
            }
            return int(Vb::OK);
        });
        TempFolderPurge::CleanAllPath(root);
        TempFolderPurge::CleanAllPath(root);
        SetMsgBoxHandler(previous);

        QVERIFY(!removedInside);
        QVERIFY(!QFile::exists(root + QStringLiteral("old.tmp")));
        QCOMPARE(texts.size(), 1);
    }

    // A listed file that is gone by its turn was removed already (by a second
    // running copy of the program): no message, and the files after it go on.
    void vanishedFileIsPassedOver()
    {
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        Touch(root + QStringLiteral("old.tmp"), MinutesAgo(10));
        Messages messages;
        QVERIFY(
            TempFolderPurge::CleanListedFiles(root, {QStringLiteral("gone.tmp"), QStringLiteral("old.tmp")}));
        QVERIFY(!QFile::exists(root + QStringLiteral("old.tmp")));
        QCOMPARE(messages.texts, QStringList());
    }

    // Entries that someone else removes while the purge runs, at each step
    // where the purge finds them gone: it passes over them without a word
    // and cleans the rest of the folder. The change of mode of the file
    // named "trigger" removes "removes" (a file, or a folder with all it
    // holds), before or after doing its own work.
    void entryGoneMeanwhile_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("removes");
        QTest::addColumn<bool>("changesMode");
        QTest::newRow("file at its change of mode") << "a.tmp"
                                                    << "a.tmp" << false;
        QTest::newRow("file after its change of mode, at its removal") << "a.tmp"
                                                                       << "a.tmp" << true;
        // Hidden files are first read by the listing's second pass.
        QTest::newRow("hidden file before its status is read") << "a.tmp"
                                                               << ".hidden.tmp" << true;
        QTest::newRow("subfolder before its turn") << "a.tmp"
                                                   << "gone" << true;
        QTest::newRow("subfolder and its files during its clean-up") << "inner.tmp"
                                                                     << "gone" << false;
    }
    void entryGoneMeanwhile()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, removes);
        QFETCH(bool, changesMode);
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        for (const char *name : {"a.tmp", ".hidden.tmp", "b.tmp", "gone/inner.tmp", "gone/second.tmp",
                                 "gone/deeper/x.tmp", "other/old.tmp"}) {
            QVERIFY(QDir().mkpath(QFileInfo(root + QLatin1String(name)).path()));
            Touch(root + QLatin1String(name), MinutesAgo(10));
        }
        Touch(root + QStringLiteral("young.tmp"), MinutesAgo(1));

        bool triggered = false;
        ChangeMode changeMode([&](int folder, const char *name, mode_t mode) {
            const auto own = [&] {
                return fchmodat(folder, name, mode, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
            };
            if (triggered || QString::fromLocal8Bit(name) != trigger)
                return own();
            triggered = true;
            const int error = changesMode ? own() : ENOENT;
            const QString path = root + removes;
            if (QFileInfo(path).isDir())
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
            return error;
        });
        Messages messages;
        TempFolderPurge::CleanAllPath(root);

        QVERIFY(triggered);
        QCOMPARE(messages.texts, QStringList());
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("young.tmp")});
    }

    // A folder whose files cannot be removed (here: mounted read-only) ends
    // its own clean-up silently; its parent goes on with the next step.
    void protectedFolderEndsItsCleanUpSilently()
    {
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        const QString locked = root + QStringLiteral("locked");
        QVERIFY(QDir().mkpath(locked + QStringLiteral("/sub")));
        Touch(locked + QStringLiteral("/a.tmp"), MinutesAgo(30));
        Touch(locked + QStringLiteral("/sub/b.tmp"), MinutesAgo(30));
        Touch(root + QStringLiteral("old.tmp"), MinutesAgo(30));
        if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), locked, locked}) != 0)
            QSKIP("bind mounts are not allowed here");
        const int ro = QProcess::execute(QStringLiteral("mount"),
                                         {QStringLiteral("-o"), QStringLiteral("remount,ro,bind"), locked});
        Messages messages;
        if (ro == 0)
            TempFolderPurge::CleanAllPath(root);
        QProcess::execute(QStringLiteral("umount"), {locked});
        if (ro != 0)
            QSKIP("read-only remounts are not allowed here");
        QVERIFY(QFile::exists(locked + QStringLiteral("/a.tmp")));
        QVERIFY(QFile::exists(locked + QStringLiteral("/sub/b.tmp")));
        QVERIFY(!QFile::exists(root + QStringLiteral("old.tmp")));
        QCOMPARE(messages.texts, QStringList());
    }
};

QTEST_GUILESS_MAIN(tst_TempFolderPurge)
#include "tst_TempFolderPurge.moc"
