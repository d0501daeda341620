#include "support/TestSupportCore.h"

#include "knowledgebase/KBWriter.h"
#include "knowledgebase/KBWriterSource.h"
#include "platform/DiskSpace.h"
#include "runtime/NumberedFiles.h"
#include "runtime/RuntimeError.h"
#include "runtime/TextFiles.h"
#include "runtime/ini.h"
#include "shell/CatalogueLine.h"
#include "shell/MEmailExtractor.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace MEmailExtractor;
using TestSupport::MsgBoxRecorder;

namespace
{
class FakeSource : public KBWriterSource
{
public:
    QObject *Owner() override { return nullptr; }
    bool BuildKB() override { return true; }
    bool CreateFavorites() override { return favorites; }
    QString KBPathText() override { return path; }
    int TaxonomyCount() override { return int(terms.size()); }
    QString TaxonomyItem(int row) override
    {
        if (itemError)
            Raise(itemError);
        return terms.at(row);
    }
    bool TaxonomySelected(int row) override { return !unselected.contains(terms.at(row)); }
    qint16 SearchType() override { return type; }
    qint16 MailGroupOption() override { return option; }
    QString NewMailGroupText() override { return newName; }
    QString ChosenMailGroupText() override { return chosenName; }
    qint32 ChosenMailGroupId() override { return chosenId; }
    void KnowledgeBaseAdded(const QString &name, qint32 kbId) override
    {
        added.append(name + QLatin1Char('=') + QString::number(kbId));
        if (onAdded)
            onAdded();
    }

    bool favorites = false;
    QString path;
    QStringList terms{QStringLiteral("sales"), QStringLiteral("and"), QStringLiteral("marketing")};
    QStringList unselected{QStringLiteral("and")};
    int itemError = 0;
    qint16 type = 0;
    qint16 option = 1;
    QString newName = QStringLiteral("Typed");
    QString chosenName = QStringLiteral("  Leads ");
    qint32 chosenId = 4;
    QStringList added;
    std::function<void()> onAdded;
};

const QByteArray Page = "<html><head><TITLE>Sales and Marketing</TITLE></head><body>\xe9t\xe9</body></html>";
const QString Url = QStringLiteral("http://www.site.example/news/today.htm");
} // namespace

class tst_KBWriter : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    QDateTime m_now;
    FakeSource *m_source = nullptr;
    std::unique_ptr<KBWriter> m_writer;

    QString Root() const { return m_tmp.filePath(QStringLiteral("work")); }
    QString KBRoot() const { return Root() + QStringLiteral("/kb"); }
    QString Favorites() const { return Root() + QStringLiteral("/Favorites"); }
    static QByteArray Bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QStringList Plain(const char *catalogue)
    {
        return QFileInfo::exists(Catalogue::PathOf(catalogue))
                   ? Catalogue::ReadPlainLines(Catalogue::PathOf(catalogue))
                   : QStringList();
    }
    // A fresh load of the harvester window: a new writer, the page count reset.
    void Reload()
    {
        KBPageCount = 0;
        auto source = std::make_unique<FakeSource>();
        source->path = KBRoot();
        m_source = source.get();
        m_writer = std::make_unique<KBWriter>(std::move(source));
    }
    // Every file and folder under the work folder, relative to it.
    QStringList Entries() const
    {
        QStringList out;
        QDirIterator it(Root(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            out.append(QDir(Root()).relativeFilePath(it.next()));
        out.sort();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        KBWriter::SetClock([this] { return m_now; });
    }
    void init()
    {
        NumberedFiles::CloseAll();
        ResetSharedState();
        QDir(ini::GetAppPath()).removeRecursively();
        QVERIFY(QDir().mkpath(ini::GetAppPath() + QStringLiteral("IOFiles")));
        Catalogue::EnsureFile(Catalogue::PathOf("MailGroup.qxr"));
        Catalogue::Rewrite(Catalogue::PathOf("MailGroup.qxr"),
                           {QStringLiteral("3@Dentists"), QStringLiteral("4@Leads")});
        TestSupport::SetSetting(QStringLiteral("FavoritesFolder"), Favorites());
        QDir(Root()).removeRecursively();
        QVERIFY(QDir().mkpath(KBRoot()));
        m_now = QDateTime(QDate(2003, 5, 7), QTime(9, 5, 30));
        Reload();
    }

    void titleTest_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("stored");
        QTest::newRow("term in title") << QByteArray("<title>Best SALES tips</title>") << true;
        QTest::newRow("markers in any case") << QByteArray("<TiTlE>sales</tItLe>") << true;
        QTest::newRow("windows-1252 capitals") << QByteArray("<title>CAF\xc9 news</title>") << true;
        QTest::newRow("cannot find server")
            << QByteArray("<title>Sales - CANNOT Find Server</title>") << false;
        QTest::newRow("page cannot be found")
            << QByteArray("<title>The sales page cannot be found</title>") << false;
        QTest::newRow("no closing marker") << QByteArray("<title>Sales and more") << false;
        QTest::newRow("no title") << QByteArray("<body>sales</body>") << false;
        QTest::newRow("empty title") << QByteArray("<title></title> sales") << false;
        QTest::newRow("term only outside the title") << QByteArray("<title>News</title> sales") << false;
    }
    void titleTest()
    {
        QFETCH(QByteArray, page);
        QFETCH(bool, stored);
        m_source->terms = {QStringLiteral("caf\u00e9"), QStringLiteral("sales")};
        MsgBoxRecorder boxes;
        m_writer->SaveTaxonomy(Url, page);
        QCOMPARE(KBPageCount, stored ? 1 : 0);
        QCOMPARE(Entries().isEmpty() || Entries() == QStringList{QStringLiteral("kb")}, !stored);
        QVERIFY(boxes.requests.isEmpty());
    }

    void pageUnderFirstMatchingTerm()
    {
        m_source->favorites = true;
        ViewerLoaded = true;
        MsgBoxRecorder boxes;
        m_writer->SaveTaxonomy(Url, Page);

        const QString name = QStringLiteral("Leads-05-07-03-0905");
        const QString kb = KBRoot() + QLatin1Char('/') + name;
        QCOMPARE(Bytes(kb + QStringLiteral("/sales/1.htm")), Page);
        QCOMPARE(Bytes(kb + QStringLiteral("/sales/index.qxr")),
                 ScrambleBytes("1##" + Url.toLatin1()) + "\r\n");
        QVERIFY(QFileInfo(kb + QStringLiteral("/marketing")).isDir());
        QVERIFY(!QFileInfo::exists(kb + QStringLiteral("/marketing/index.qxr")));
        QVERIFY(!QFileInfo::exists(kb + QStringLiteral("/and")));
        QCOMPARE(KBPageCount, 1);
        QCOMPARE(Plain("KBMailGroup.qxr"),
                 QStringList{QStringLiteral("1@4@") + name + QLatin1Char('@') + kb});
        QCOMPARE(Plain("KBKeyword.qxr"),
                 (QStringList{QStringLiteral("1@1@sales"), QStringLiteral("2@1@marketing")}));
        QCOMPARE(m_source->added, QStringList{name + QStringLiteral("=1")});
        QCOMPARE(m_writer->CurrentKBId, 1);

        const QByteArray shortcut = "[InternetShortcut]\r\nURL=www.site.example";
        for (const char *term : {"sales", "marketing"})
            QCOMPARE(Bytes(Favorites() + QLatin1Char('/') + name + QLatin1Char('/') + QLatin1String(term) +
                           QStringLiteral("/www.site.example.url")),
                     shortcut);
        QCOMPARE(FavoritesKBFolder, Favorites() + QLatin1Char('/') + name);
        QCOMPARE(NumberedFiles::OpenCount(), 0);
        QVERIFY(boxes.requests.isEmpty());
    }

    void viewerClosedHearsNothing()
    {
        ViewerLoaded = false;
        m_writer->SaveTaxonomy(Url, Page);
        QCOMPARE(KBPageCount, 1);
        QVERIFY(m_source->added.isEmpty());
    }

    void sameUrlOncePerLoad()
    {
        m_writer->SaveTaxonomy(Url, Page);
        m_writer->SaveTaxonomy(QStringLiteral("http://www.site.example/other"), Page);
        m_writer->SaveTaxonomy(Url, Page);
        const QString sales = KBRoot() + QStringLiteral("/Leads-05-07-03-0905/sales");
        QCOMPARE(KBPageCount, 2);
        QCOMPARE(TextFiles::ReadLines(sales + QStringLiteral("/index.qxr")).size(), 2);
        QVERIFY(!QFileInfo::exists(sales + QStringLiteral("/3.htm")));
    }

    // A later load in the same minute writes into the same knowledge base:
    // nothing stored earlier is replaced, and new keyword rows name it.
    void laterLoadInTheSameMinute()
    {
        Catalogue::EnsureFile(Catalogue::PathOf("KBMailGroup.qxr"));
        Catalogue::Rewrite(Catalogue::PathOf("KBMailGroup.qxr"),
                           {QStringLiteral("6@3@Old-01-01-03-1200@/nowhere")});
        m_source->terms = {QStringLiteral("sales")};
        m_writer->SaveTaxonomy(Url, Page);
        const QString kb = KBRoot() + QStringLiteral("/Leads-05-07-03-0905");
        QCOMPARE(Plain("KBMailGroup.qxr").value(1), QStringLiteral("7@4@Leads-05-07-03-0905@") + kb);

        Reload();
        m_source->terms = {QStringLiteral("sales"), QStringLiteral("marketing")};
        const QByteArray second = "<title>sales and marketing, again</title>";
        m_writer->SaveTaxonomy(Url, second); // stored again after a reload
        QCOMPARE(Bytes(kb + QStringLiteral("/sales/1.htm")), Page);
        QCOMPARE(Bytes(kb + QStringLiteral("/sales/2.htm")), second);
        QCOMPARE(TextFiles::ReadLines(kb + QStringLiteral("/sales/index.qxr")),
                 (QList<QByteArray>{ScrambleBytes("1##" + Url.toLatin1()),
                                    ScrambleBytes("2##" + Url.toLatin1())}));
        QCOMPARE(Plain("KBMailGroup.qxr").size(), 2);
        QCOMPARE(Plain("KBKeyword.qxr"),
                 (QStringList{QStringLiteral("1@7@sales"), QStringLiteral("2@7@marketing")}));
        QCOMPARE(m_writer->CurrentKBId, 0);
    }

    void nameAndStamp()
    {
        m_now = QDateTime(QDate(2003, 5, 7), QTime(9, 4));
        QCOMPARE(m_writer->KnowledgeBaseName(), QStringLiteral("Leads-05-07-03-0904"));
        m_now = QDateTime(QDate(2003, 5, 7), QTime(9, 5));
        m_writer->SaveTaxonomy(Url, Page);
        QVERIFY(QFileInfo(KBRoot() + QStringLiteral("/Leads-05-07-03-0905/sales/1.htm")).isFile());

        // A later knowledge base keeps the first one's stamp; the date is taken anew.
        m_now = QDateTime(QDate(2003, 5, 7), QTime(11, 40));
        m_source->chosenName = QStringLiteral("Dentists");
        m_source->chosenId = 3;
        m_writer->SaveTaxonomy(QStringLiteral("http://b.example/"), Page);
        m_now = QDateTime(QDate(2003, 5, 8), QTime(0, 10));
        m_writer->SaveTaxonomy(QStringLiteral("http://c.example/"), Page);
        QVERIFY(QFileInfo(KBRoot() + QStringLiteral("/Dentists-05-07-03-0905/sales/2.htm")).isFile());
        QVERIFY(QFileInfo(KBRoot() + QStringLiteral("/Dentists-05-08-03-0905/sales/3.htm")).isFile());
        QCOMPARE(Plain("KBMailGroup.qxr").value(1).section(QLatin1Char('@'), 0, 1), QStringLiteral("2@3"));
    }

    void baseByDefinition_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("groupId");
        QTest::newRow("engines, new group") << 0 << 0 << QStringLiteral("Typed") << QStringLiteral("4");
        QTest::newRow("engines, existing group") << 0 << 1 << QStringLiteral("Leads") << QStringLiteral("9");
        QTest::newRow("URL list") << 1 << 1 << QStringLiteral("Boxed") << QStringLiteral("4");
        QTest::newRow("one URL") << 2 << 0 << QStringLiteral("Boxed") << QStringLiteral("4");
    }
    void baseByDefinition()
    {
        QFETCH(int, type);
        QFETCH(int, option);
        QFETCH(QString, name);
        QFETCH(QString, groupId);
        m_source->type = qint16(type);
        m_source->option = qint16(option);
        m_source->chosenId = 9;
        MailGroupName = QStringLiteral("Boxed");
        m_writer->SaveTaxonomy(Url, Page);
        const QString kbName = name + QStringLiteral("-05-07-03-0905");
        QVERIFY(QFileInfo(KBRoot() + QLatin1Char('/') + kbName).isDir());
        QCOMPARE(Plain("KBMailGroup.qxr").value(0).section(QLatin1Char('@'), 0, 2),
                 QStringLiteral("1@") + groupId + QLatin1Char('@') + kbName);
    }

    void shortcutHost_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("host");
        QTest::newRow("with a path") << QStringLiteral("http://www.site.example/a/b.htm")
                                     << QStringLiteral("www.site.example");
        QTest::newRow("without a path")
            << QStringLiteral("http://www.site.example") << QStringLiteral("www.site.example");
        QTest::newRow("with a port") << QStringLiteral("http://site.example:8080/")
                                     << QStringLiteral("site.example:8080");
        QTest::newRow("https") << QStringLiteral("https://secure.example/x")
                               << QStringLiteral("secure.example");
    }
    void shortcutHost()
    {
        QFETCH(QString, url);
        QFETCH(QString, host);
        QCOMPARE(KBWriter::ShortcutHost(url), host);
    }

    void shortcutRules()
    {
        MsgBoxRecorder boxes;
        const QString folder = Favorites() + QStringLiteral("/kb/sales");
        QVERIFY(QDir().mkpath(folder));
        FavoritesKBFolder = Favorites() + QStringLiteral("/kb");

        // Numbered file 1 in use elsewhere: it is closed and the shortcut written.
        NumberedFiles::Open(1, m_tmp.filePath(QStringLiteral("other.txt")), QIODevice::WriteOnly);
        m_writer->SaveFavorites(folder, QStringLiteral("a.example"));
        QCOMPARE(Bytes(folder + QStringLiteral("/a.example.url")),
                 QByteArray("[InternetShortcut]\r\nURL=a.example"));
        QVERIFY(!NumberedFiles::IsOpen(1));

        // An existing shortcut is left alone.
        QFile existing(folder + QStringLiteral("/b.example.url"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("mine");
        existing.close();
        m_writer->SaveFavorites(folder, QStringLiteral("b.example"));
        QCOMPARE(Bytes(existing.fileName()), QByteArray("mine"));

        // No such folder, or a host that is no file name: passed over.
        m_writer->SaveFavorites(folder + QStringLiteral("/missing"), QStringLiteral("c.example"));
        m_writer->SaveFavorites(folder, QString(300, QLatin1Char('h')));
        // A line end in the host would add a line to the shortcut.
        m_writer->SaveFavorites(folder, QStringLiteral("d.example\r\nIconFile=x"));
        m_writer->SaveFavorites(folder, QStringLiteral("e.example\n"));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/missing")));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
        QVERIFY(boxes.requests.isEmpty());
    }

    // The Favorites folder cannot be made: each folder maker says so, the
    // shortcut is passed over, and the page is stored all the same.
    void favoritesFolderCannotBeMade()
    {
        QFile blocker(Favorites());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        m_source->favorites = true;
        m_source->terms = {QStringLiteral("sales")};
        MsgBoxRecorder boxes;
        m_writer->SaveTaxonomy(Url, Page);
        QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("CreateMainFolders->Path/File access error"),
                                             QStringLiteral("CreateKeywordFolders->Path not found")}));
        QVERIFY(QFileInfo(KBRoot() + QStringLiteral("/Leads-05-07-03-0905/sales/1.htm")).isFile());
        QVERIFY(FavoritesKBFolder.isEmpty());
    }

    void freeSpace_data()
    {
        QTest::addColumn<qint64>("free");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("5,000,000") << qint64(5000000)
                                   << QStringList{
                                          QStringLiteral("Insufficient hard disk space (below 5 MB)")};
        QTest::newRow("5,000,001") << qint64(5000001) << QStringList();
        QTest::newRow("no such drive")
            << qint64(-1) << QStringList{QStringLiteral("GetDiskSpace->Path not found")};
    }
    void freeSpace()
    {
        QFETCH(qint64, free);
        QFETCH(QStringList, messages);
        QStringList asked;
        const DiskSpace::Handler previous = DiskSpace::SetHandler([&](const QString &path) {
            asked.append(path);
            if (free < 0)
                Raise(76);
            return free;
        });
        MsgBoxRecorder boxes;
        m_writer->GetDiskSpace(QStringLiteral("/data/"));
        DiskSpace::SetHandler(previous);
        QCOMPARE(asked, QStringList{QStringLiteral("/data/")});
        QCOMPARE(boxes.texts(), messages);
        if (!messages.isEmpty() && free >= 0)
            QCOMPARE(boxes.requests.first().style, int(Vb::Information));
    }

    // Names that would become folders outside their folder store nothing.
    void namesNeverLeaveTheirFolder_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("base");
        QTest::newRow("term ../x") << QStringLiteral("../x") << QStringLiteral("Leads");
        QTest::newRow("term ..") << QStringLiteral("..") << QStringLiteral("Leads");
        QTest::newRow("term with /") << QStringLiteral("a/b") << QStringLiteral("Leads");
        QTest::newRow("term too long") << QString(256, QLatin1Char('x')) << QStringLiteral("Leads");
        QTest::newRow("base ../up") << QStringLiteral("x") << QStringLiteral("../up");
        QTest::newRow("base with NUL")
            << QStringLiteral("x") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        QTest::newRow("term with a line end") << QStringLiteral("sales\r\nx") << QStringLiteral("Leads");
        QTest::newRow("term with a tab") << QStringLiteral("a\tb") << QStringLiteral("Leads");
        QTest::newRow("base with a line feed") << QStringLiteral("x") << QStringLiteral("a\nb");
        // Names that their catalogue row cannot hold store nothing either:
        // no folder that no row lists.
        QTest::newRow("term with ò") << QStringLiteral("Giòrgio") << QStringLiteral("Leads");
        QTest::newRow("term of blanks") << QStringLiteral("   ") << QStringLiteral("Leads");
        QTest::newRow("base with ò") << QStringLiteral("x") << QStringLiteral("Giòrgio");
        QTest::newRow("base outside windows-1252") << QStringLiteral("x") << QStringLiteral("Документы");
        QTest::newRow("base with @") << QStringLiteral("x") << QStringLiteral("a@b");
        QTest::newRow("base of 242 letters") << QStringLiteral("x") << QString(242, QLatin1Char('b'));
        QTest::newRow("no base") << QStringLiteral("x") << QStringLiteral("  ");
    }
    void namesNeverLeaveTheirFolder()
    {
        QFETCH(QString, term);
        QFETCH(QString, base);
        m_source->favorites = true;
        m_source->terms = {term};
        m_source->chosenName = base;
        FavoritesKBFolder = Favorites() + QStringLiteral("/earlier");
        QVERIFY(QDir().mkpath(FavoritesKBFolder));
        MsgBoxRecorder boxes;
        m_writer->SaveTaxonomy(Url, "<title>" + term.toLatin1() + " x</title>");
        QCOMPARE(Entries(), (QStringList{QStringLiteral("Favorites"), QStringLiteral("Favorites/earlier"),
                                         QStringLiteral("kb")}));
        QVERIFY(!QFileInfo::exists(Catalogue::PathOf("KBMailGroup.qxr")) ||
                Plain("KBMailGroup.qxr").isEmpty());
        QCOMPARE(KBPageCount, 0);
        QVERIFY(boxes.requests.isEmpty());
    }

    // An index line holds an address that it can hold as it is; in one that
    // it cannot, those characters are written in percent-encoding as UTF-8,
    // and the address still asks for the same page.
    void indexLineAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("stored"); // empty: as it is
        QTest::newRow("plain") << Url << QString();
        QTest::newRow("windows-1252 letters, blanks and a lone %")
            << QStringLiteral("http://h.example/Café menu/100%.htm?a=é") << QString();
        QTest::newRow("ò in the path") << QStringLiteral("http://h.example/Giòrgio.html")
                                       << QStringLiteral("http://h.example/Gi%C3%B2rgio.html");
        QTest::newRow("outside windows-1252")
            << QStringLiteral("http://h.example/Документы/page.htm")
            << QStringLiteral(
                   "http://h.example/%D0%94%D0%BE%D0%BA%D1%83%D0%BC%D0%B5%D0%BD%D1%82%D1%8B/page.htm");
        QTest::newRow("õ in the host, ÿ in the query, é kept")
            << QStringLiteral("http://põe.example/é?q=ÿ")
            << QStringLiteral("http://p%C3%B5e.example/é?q=%C3%BF");
        QTest::newRow("beyond the first plane") << QStringLiteral("http://h.example/a\U0001F600b")
                                                << QStringLiteral("http://h.example/a%F0%9F%98%80b");
        QTest::newRow("a lone % beside it") << QStringLiteral("http://h.example/100%ò%41")
                                            << QStringLiteral("http://h.example/100%25%C3%B2%2541");
        QTest::newRow("a lone % in another part") << QStringLiteral("http://h.example/ò%41?q=5%#x%")
                                                  << QStringLiteral("http://h.example/%C3%B2%41?q=5%25#x%25");
    }
    void indexLineAddress()
    {
        QFETCH(QString, url);
        QFETCH(QString, stored);
        const QString line = KBWriter::IndexURL(url);
        QCOMPARE(line, stored.isEmpty() ? url : stored);
        QVERIFY(Catalogue::IsStorable(line));
        QCOMPARE(QUrl(line, QUrl::TolerantMode).toEncoded(), QUrl(url, QUrl::TolerantMode).toEncoded());
    }
    void pageWhoseAddressTheLineCannotHoldIsStored()
    {
        const QString url = QStringLiteral("http://www.site.example/Giòrgio.htm");
        m_writer->SaveTaxonomy(url, Page);
        const QString sales = KBRoot() + QStringLiteral("/Leads-05-07-03-0905/sales");
        QCOMPARE(Bytes(sales + QStringLiteral("/1.htm")), Page);
        QCOMPARE(Bytes(sales + QStringLiteral("/index.qxr")),
                 ScrambleBytes("1##http://www.site.example/Gi%C3%B2rgio.htm") + "\r\n");
        QCOMPARE(KBPageCount, 1);
        // Once per load, by the address as it came.
        m_writer->SaveTaxonomy(url, Page);
        QCOMPARE(KBPageCount, 1);
    }

    // A folder text that Start would refuse, typed in during the run, stores
    // nothing: no page that the catalogue cannot list, none in "/" or in
    // whatever the working folder is.
    void folderTextThatCannotHoldAKnowledgeBase_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("blanks") << QStringLiteral("  ") << QStringList{QStringLiteral("kb")};
        QTest::newRow("relative") << QDir::current().relativeFilePath(KBRoot())
                                  << QStringList{QStringLiteral("kb")};
        QTest::newRow("outside windows-1252")
            << KBRoot() + QStringLiteral("/Документы")
            << QStringList{QStringLiteral("kb"), QStringLiteral("kb/Документы")};
        QTest::newRow("not UTF-8") << KBRoot() + QStringLiteral("/caf") + QChar(0xDCE9)
                                   << QStringList{QStringLiteral("kb")};
    }
    void folderTextThatCannotHoldAKnowledgeBase()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, entries);
        for (const QString &entry : entries)
            QVERIFY(QDir().mkpath(Root() + QLatin1Char('/') + entry));
        m_source->path = path;
        MsgBoxRecorder boxes;
        m_writer->SaveTaxonomy(Url, Page);
        const QString inRoot = QStringLiteral("/Leads-05-07-03-0905");
        const bool madeInRoot = QFileInfo::exists(inRoot);
        if (madeInRoot)
            QDir(inRoot).removeRecursively();
        QVERIFY(!madeInRoot);
        QCOMPARE(Entries(), entries);
        QVERIFY(Plain("KBMailGroup.qxr").isEmpty());
        QCOMPARE(KBPageCount, 0);
        QVERIFY(boxes.requests.isEmpty());
    }

    void failuresOfSaveTaxonomy_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("5 is silent") << 5 << QStringList();
        QTest::newRow("70 is silent") << 70 << QStringList();
        QTest::newRow("others are shown")
            << 9 << QStringList{QStringLiteral("SaveTaxonomy->Subscript out of range")};
    }
    void failuresOfSaveTaxonomy()
    {
        QFETCH(int, error);
        QFETCH(QStringList, messages);
        m_source->itemError = error;
        MsgBoxRecorder boxes;
        m_writer->SaveTaxonomy(Url, Page);
        QCOMPARE(boxes.texts(), messages);
        QCOMPARE(KBPageCount, 0);
    }

    void storeFailuresAreSilent()
    {
        // The knowledge-base folder's parent is missing.
        m_source->path = Root() + QStringLiteral("/absent/");
        MsgBoxRecorder boxes;
        m_writer->SaveTaxonomy(Url, Page);
        QVERIFY(boxes.requests.isEmpty());
        QCOMPARE(KBPageCount, 0);
        QVERIFY(!QFileInfo::exists(Catalogue::PathOf("KBMailGroup.qxr")) ||
                Plain("KBMailGroup.qxr").isEmpty());
    }

    // A page arriving while another is being stored gets its own number.
    void nestedPageGetsItsOwnNumber()
    {
        m_source->terms = {QStringLiteral("sales")};
        ViewerLoaded = true;
        const QString other = QStringLiteral("http://other.example/");
        m_source->onAdded = [&] {
            m_source->onAdded = nullptr;
            QTimer::singleShot(0, [&] { m_writer->SaveTaxonomy(other, "<title>sales 2</title>"); });
        };
        m_writer->SaveTaxonomy(Url, Page);
        const QString sales = KBRoot() + QStringLiteral("/Leads-05-07-03-0905/sales");
        QTRY_COMPARE(KBPageCount, 2);
        QStringList lines;
        for (const QByteArray &stored : TextFiles::ReadLines(sales + QStringLiteral("/index.qxr")))
            lines.append(QString::fromLatin1(ScrambleBytes(stored)));
        lines.sort();
        QCOMPARE(lines, (QStringList{QStringLiteral("1##") + other, QStringLiteral("2##") + Url}));
        QCOMPARE(Bytes(sales + QStringLiteral("/2.htm")), Page);
        QCOMPARE(Plain("KBKeyword.qxr"), QStringList{QStringLiteral("1@1@sales")});
    }
};

QTEST_GUILESS_MAIN(tst_KBWriter)
#include "tst_KBWriter.moc"
