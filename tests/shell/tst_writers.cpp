#include "support/FailingDevice.h"

#include "platform/OutlookApplication.h"
#include "runtime/NumberedFiles.h"
#include "runtime/RuntimeError.h"
#include "runtime/TextFiles.h"
#include "runtime/ini.h"
#include "shell/CatalogueLine.h"
#include "shell/LeadsCsv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include <cerrno>
#include <sys/mount.h>

using TestSupport::FailingDevice;
using TestSupport::FailingDisk;
using Writer = std::function<void(const QString &folder)>;
Q_DECLARE_METATYPE(Writer)

namespace
{
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

int errorOf(const std::function<void()> &step)
{
    try {
        step();
    } catch (const RuntimeError &e) {
        return e.number;
    }
    return 0;
}

// Every writer, each on a file "old" in folder that already holds "kept"
// content, writing more than a few bytes.
void addWriters()
{
    QTest::addColumn<Writer>("writer");
    const QString big(6000, QLatin1Char('x'));
    QTest::newRow("text lines appended") << Writer([big](const QString &folder) {
        TextFiles::AppendLines(folder + QStringLiteral("/old"), {big.toLatin1()});
    });
    QTest::newRow("text file replaced") << Writer([big](const QString &folder) {
        TextFiles::WriteAtomically(folder + QStringLiteral("/old"), big.toLatin1());
    });
    QTest::newRow("catalogue line appended") << Writer([big](const QString &folder) {
        Catalogue::AppendLine(folder + QStringLiteral("/old"), QStringLiteral("2@") + big);
    });
    QTest::newRow("catalogue rewritten") << Writer([big](const QString &folder) {
        Catalogue::Rewrite(folder + QStringLiteral("/old"), {QStringLiteral("1@") + big});
    });
    QTest::newRow("leads file") << Writer([big](const QString &folder) {
        LeadsCsv::Write(folder + QStringLiteral("/old"), {big + QStringLiteral("@example.org")});
    });
}
} // namespace

class tst_writers : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    QString m_full; // a tiny file system, filled up, when it could be mounted
    bool m_mounted = false;

    // The folder that the test's files go in: a fresh one on the full file
    // system, the "old" file written before it filled up.
    QString fullFolder()
    {
        const QString folder = m_full + QStringLiteral("/") + QString::number(++m_folders);
        QFile::remove(m_full + QStringLiteral("/filler"));
        QDir().mkpath(folder);
        QFile old(folder + QStringLiteral("/old"));
        if (!old.open(QIODevice::WriteOnly) || old.write("kept") != 4)
            return {};
        old.close();
        QFile filler(m_full + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return {};
        const QByteArray block(4096, 'f');
        while (filler.write(block) > 0) {
        }
        return folder;
    }
    int m_folders = 0;

private Q_SLOTS:
    void initTestCase()
    {
        m_full = m_tmp.filePath(QStringLiteral("full"));
        QVERIFY(QDir().mkpath(m_full));
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_full).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    void cleanupTestCase()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_full).constData(), MNT_DETACH);
    }
    void cleanup() { TextFiles::SetDeviceOpener({}); }

    // A write that does not land whole raises its error, whether it fails at
    // once or only when the buffer is flushed.
    void deviceThatFillsUp_data() { addWriters(); }
    void deviceThatFillsUp()
    {
        QFETCH(Writer, writer);
        const QString folder = m_tmp.filePath(QStringLiteral("device"));
        QVERIFY(QDir().mkpath(folder));
        for (auto at : {FailingDevice::FailsAt::Write, FailingDevice::FailsAt::Flush}) {
            FailingDisk disk(100, at);
            QCOMPARE(errorOf([&] { writer(folder); }), 57);
            QCOMPARE(disk.opened, QStringList{folder + QStringLiteral("/old")});
        }
        FailingDisk roomy(1 << 20, FailingDevice::FailsAt::Flush);
        QCOMPARE(errorOf([&] { writer(folder); }), 0);
    }

    // On a file system that is really full the write fails with "Disk full"
    // and leaves the old file as it was, with nothing beside it.
    void fullFileSystem_data() { addWriters(); }
    void fullFileSystem()
    {
        QFETCH(Writer, writer);
        if (!m_mounted)
            QSKIP("no tiny file system could be mounted here");
        const QString folder = fullFolder();
        QVERIFY(!folder.isEmpty());
        QCOMPARE(errorOf([&] { writer(folder); }), 61);
        QCOMPARE(bytesOf(folder + QStringLiteral("/old")), QByteArray("kept"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old")});
    }

    void contactOnFullFileSystem()
    {
        if (!m_mounted)
            QSKIP("no tiny file system could be mounted here");
        const QString folder = fullFolder();
        QVERIFY(!folder.isEmpty());
        OutlookContactItem contact(folder);
        contact.Email1Address = QString(6000, QLatin1Char('x')) + QStringLiteral("@example.org");
        QCOMPARE(errorOf([&] { contact.Save(); }), 61);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old")});
    }

    void numberedFileOnFullFileSystem()
    {
        if (!m_mounted)
            QSKIP("no tiny file system could be mounted here");
        const QString folder = fullFolder();
        QVERIFY(!folder.isEmpty());
        const int number =
            NumberedFiles::OpenFree(folder + QStringLiteral("/numbered"), QIODevice::WriteOnly);
        QCOMPARE(NumberedFiles::File(number).write(QByteArray(6000, 'n')), qint64(6000)); // buffered
        QCOMPARE(errorOf([&] { NumberedFiles::Close(number); }), 61);
        QVERIFY(!NumberedFiles::IsOpen(number));
        NumberedFiles::OpenFree(folder + QStringLiteral("/numbered"),
                                QIODevice::WriteOnly | QIODevice::Append);
        NumberedFiles::File(1).write(QByteArray(6000, 'n'));
        QCOMPARE(errorOf([] { NumberedFiles::CloseAll(); }), 61);
        QCOMPARE(NumberedFiles::OpenCount(), 0);
    }

    void contactThroughFailingDevice()
    {
        const QString folder = m_tmp.filePath(QStringLiteral("contacts"));
        FailingDisk disk(10, FailingDevice::FailsAt::Flush);
        OutlookContactItem contact(folder);
        contact.Email1Address = QStringLiteral("someone@example.org");
        QCOMPARE(errorOf([&] { contact.Save(); }), 57);
        QCOMPARE(disk.opened, QStringList{contact.FilePath()});
    }

    void appendToDevFull()
    {
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full");
        QCOMPARE(errorOf([] { TextFiles::AppendLines(QStringLiteral("/dev/full"), {"line"}); }), 61);
    }
};

QTEST_GUILESS_MAIN(tst_writers)
#include "tst_writers.moc"
