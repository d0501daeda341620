#include "support/TestSupportCore.h"

#include "leadscan/LeadScan.h"
#include "parsing/ParsingPatterns.h"
#include "runtime/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{

// Permission checks as an ordinary user meets them, also when the tests run
// as root: the capabilities that pass over file modes are taken off this
// thread's effective set (always allowed) and given back afterwards.
class FileModesHeeded
{
public:
    FileModesHeeded()
    {
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2];
        std::memcpy(reduced, m_saved, sizeof reduced);
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_changed = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~FileModesHeeded()
    {
        if (m_changed)
            syscall(SYS_capset, &m_header, m_saved);
    }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_changed = false;
};

// The lead list and labels of a scan window, kept here.
class FakeView : public LeadScanView
{
public:
    QObject owner;
    QByteArrayList leads;
    QString listCount, scanCount;

    QObject *ViewOwner() override { return &owner; }
    bool EmailsHas(const QByteArray &address) override { return leads.contains(address); }
    void AppendEmail(const QByteArray &address) override
    {
        leads.append(QByteArray(address.constData(), address.size()));
    }
    int EmailCount() override { return int(leads.size()); }
    void ShowListCount(const QString &text) override { listCount = text; }
    void ShowScanCount(const QString &text) override { scanCount = text; }
};

} // namespace

class tst_LeadScan : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;

    static int failureOf(const QString &path, QByteArray &text)
    {
        try {
            LeadScan::ReadWhole(path, text);
        } catch (const RuntimeError &e) {
            return e.number;
        }
        return 0;
    }

private Q_SLOTS:
    // The bytes as they are on disk: line ends and 8-bit codes untouched,
    // larger than one read block.
    void readsTheBytesWhole_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("line ends and 8-bit codes") << QByteArray("a\r\nb\rc\n\xe9\x80\x00z", 11);
        QByteArray big(9 << 20, 'x');
        big[5 << 20] = '@';
        QTest::newRow("several blocks") << big;
    }
    void readsTheBytesWhole()
    {
        QFETCH(QByteArray, content);
        const QString path = m_tmp.filePath(QStringLiteral("file.bin"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(content), content.size());
        }
        QByteArray text("left over");
        QCOMPARE(failureOf(path, text), 0);
        QCOMPARE(text, content);
    }

    void failures()
    {
        QByteArray text;
        QCOMPARE(failureOf(m_tmp.filePath(QStringLiteral("missing.txt")), text), 53);
        QVERIFY(QDir().mkpath(m_tmp.filePath(QStringLiteral("folder"))));
        QCOMPARE(failureOf(m_tmp.filePath(QStringLiteral("folder")), text), 75);
    }

    // A pipe where a file was is refused at once, not waited on for a writer.
    void pipeIsNoFile()
    {
        const QString path = m_tmp.filePath(QStringLiteral("pipe.txt"));
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
        QByteArray text;
        QCOMPARE(failureOf(path, text), 75);
    }

    // The reason comes from the system: access denied is 70.
    void permissionDenied()
    {
        const QString path = m_tmp.filePath(QStringLiteral("locked.txt"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("a@b.com");
        }
        QVERIFY(chmod(QFile::encodeName(path).constData(), 0) == 0);
        const FileModesHeeded heeded;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd >= 0) {
            ::close(fd);
            QSKIP("file modes are not heeded for this process");
        }
        QByteArray text;
        QCOMPARE(failureOf(path, text), 70);
    }

    // A file larger than the memory left is refused before anything is read.
    void fileLargerThanMemory()
    {
        const QString path = m_tmp.filePath(QStringLiteral("huge.bin"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (!f.resize(qint64(1) << 40))
            QSKIP("no sparse file of 1 TB here");
        f.close();
        QByteArray text;
        QCOMPARE(failureOf(path, text), 7);
        QVERIFY(text.isEmpty());
    }

    // The scan works on the state it is handed: its filter list, the
    // dictionary in its place at each address (a new one put there later is
    // the one asked from then on) and its count.
    void worksOnItsContext()
    {
        QString filter = QStringLiteral(".com#");
        auto dictionary = std::make_shared<ScriptingDictionary>();
        qint32 leads = 5;
        qint16 mode = 0;
        QString text, page;
        FakeView view;
        LeadScan scan(view, {filter, dictionary, leads, mode, text, page});
        scan.ScanEmailRegex = ParsingPatterns::MakeEmailRegex();

        scan.txtInput = "a@x.com b@x.org a@x.com";
        scan.ExtractEmail(QString());
        QCOMPARE(view.leads, QByteArrayList{"a@x.com"});
        QCOMPARE(leads, 6);
        QVERIFY(dictionary->Exists("a@x.com"));
        QCOMPARE(view.listCount, QStringLiteral("1 Leads "));
        QCOMPARE(view.scanCount, QStringLiteral("1 Files Scanned"));

        // Removed from the list but still known: not listed again. Known to
        // a new dictionary only: not listed either.
        view.leads.clear();
        auto replaced = std::make_shared<ScriptingDictionary>();
        replaced->Add("c@x.com", "c@x.com");
        dictionary = replaced;
        filter = QStringLiteral(".com#.org#");
        scan.txtInput = "a@x.com c@x.com b@x.org";
        scan.ExtractEmail(QString());
        QCOMPARE(view.leads, (QByteArrayList{"a@x.com", "b@x.org"}));
        QCOMPARE(leads, 8);
        QCOMPARE(view.scanCount, QStringLiteral("2 Files Scanned"));
    }

    // The counts in decimal, whatever their number of digits.
    void countsInDecimal()
    {
        QString filter = QStringLiteral(".#");
        auto dictionary = std::make_shared<ScriptingDictionary>();
        qint32 leads = 0;
        qint16 mode = 0;
        QString text, page;
        FakeView view;
        LeadScan scan(view, {filter, dictionary, leads, mode, text, page});
        scan.ScanEmailRegex = ParsingPatterns::MakeEmailRegex();
        for (int i = 0; i < 120; ++i)
            scan.txtInput += "lead" + QByteArray::number(i) + "@x.com ";
        for (int i = 0; i < 10; ++i)
            scan.ExtractEmail(QString());
        QCOMPARE(view.listCount, QStringLiteral("120 Leads "));
        QCOMPARE(view.scanCount, QStringLiteral("10 Files Scanned"));
    }

    // The matcher knows the address pattern alone: any other expression (one
    // whose matches hold no "." after the "@", say) ends the text at once,
    // reported, with nothing read past a match and nothing taken or counted.
    void onlyTheAddressPattern_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("global");
        QTest::addColumn<QString>("report");
        QTest::newRow("address pattern") << ParsingPatterns::EmailPattern << true << QString();
        QTest::newRow("matches without a dot")
            << QStringLiteral("[a-z]+@[a-z]+") << true
            << QStringLiteral("Extract Emails->Invalid procedure call or argument");
        QTest::newRow("first match only")
            << ParsingPatterns::EmailPattern << false
            << QStringLiteral("Extract Emails->Invalid procedure call or argument");
    }
    void onlyTheAddressPattern()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, global);
        QFETCH(QString, report);
        TestSupport::MsgBoxRecorder boxes;
        QString filter = QStringLiteral(".#");
        auto dictionary = std::make_shared<ScriptingDictionary>();
        qint32 leads = 0;
        qint16 mode = 0;
        QString text, page;
        FakeView view;
        LeadScan scan(view, {filter, dictionary, leads, mode, text, page});
        scan.ScanEmailRegex = std::make_shared<RegExp>(pattern, false, global);
        scan.txtInput = "x.a@b.com";
        scan.ExtractEmail(QString());
        if (report.isEmpty()) {
            QVERIFY(boxes.requests.isEmpty());
            QCOMPARE(view.leads, QByteArrayList{"x.a@b.com"});
            QCOMPARE(view.scanCount, QStringLiteral("1 Files Scanned"));
        } else {
            QCOMPARE(boxes.texts(), QStringList{report});
            QVERIFY(view.leads.isEmpty());
            QCOMPARE(dictionary->Count(), 0);
            QCOMPARE(view.scanCount, QString());
        }
    }
};

QTEST_GUILESS_MAIN(tst_LeadScan)
#include "tst_LeadScan.moc"
