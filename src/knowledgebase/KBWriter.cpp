#include "knowledgebase/KBWriter.h"

#include "knowledgebase/KBFolder.h"
#include "knowledgebase/KBWriterSource.h"
#include "platform/DiskSpace.h"
#include "platform/ShellFolders.h"
#include "runtime/AnsiText.h"
#include "runtime/MessageLoop.h"
#include "runtime/NumberedFiles.h"
#include "runtime/RuntimeError.h"
#include "runtime/SystemMessageBox.h"
#include "runtime/TextFiles.h"
#include "runtime/UrlText.h"
#include "shell/CatalogueLine.h"
#include "shell/MEmailExtractor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

#include <limits>

using namespace MEmailExtractor;

namespace
{

KBWriter::Clock &writerClock()
{
    static KBWriter::Clock c;
    return c;
}

QDateTime Now()
{
    return writerClock() ? writerClock()() : QDateTime::currentDateTime();
}

// Tells a store, after each of its yields, whether the window still exists.
class OwnerGuard
{
public:
    explicit OwnerGuard(QObject *owner) : m_owner(owner), m_watched(owner != nullptr) {}
    bool Alive() const { return !m_watched || !m_owner.isNull(); }

private:
    QPointer<QObject> m_owner;
    bool m_watched;
};

QString KBMailGroupFile()
{
    return Catalogue::PathOf(QStringLiteral("KBMailGroup.qxr"));
}
QString KBKeywordFile()
{
    return Catalogue::PathOf(QStringLiteral("KBKeyword.qxr"));
}

bool IsDir(const QString &path)
{
    return QFileInfo(path).isDir();
}

// Makes one folder; its parent must exist.
void MakeFolder(const QString &path)
{
    if (!IsDir(QFileInfo(path).absolutePath()))
        Raise(76);
    if (!QDir().mkdir(path) && !IsDir(path))
        Raise(75);
}

bool AllDigits(const QByteArray &text)
{
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](char c) { return c >= '0' && c <= '9'; });
}

// The highest page number that the folder's copies or its index lines use,
// so that a page stored by an earlier load of the window is never replaced.
qint64 HighestStoredPage(const QString &keywordFolder)
{
    static const QRegularExpression copyName(QStringLiteral("^(\\d+)\\.htm$"),
                                             QRegularExpression::CaseInsensitiveOption);
    qint64 highest = 0;
    const QStringList names = QDir(keywordFolder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        const QRegularExpressionMatch m = copyName.match(name);
        if (m.hasMatch())
            highest = qMax(highest, m.captured(1).left(12).toLongLong());
    }
    const QString index = keywordFolder + QStringLiteral("/index.qxr");
    if (QFileInfo::exists(index)) {
        for (const QByteArray &stored : TextFiles::ReadLines(index)) {
            const QByteArray plain = ScrambleBytes(stored);
            const qsizetype hash = plain.indexOf('#');
            const QByteArray number = plain.left(hash < 0 ? 0 : hash);
            if (AllDigits(number))
                highest = qMax(highest, number.left(12).toLongLong());
        }
    }
    return highest;
}

// Writes the page copy n and its index line. Works on its arguments alone,
// so a store that has begun is finished when the window closes during one of
// its yields.
void WritePage(const QString &keywordFolder, qint32 n, const QString &URL, const QByteArray &Html)
{
    QFile copy(keywordFolder + QLatin1Char('/') + QString::number(n) + QStringLiteral(".htm"));
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Raise(copy.error() == QFileDevice::PermissionsError ? 70 : 75);
    YieldToMessageLoop();
    // A page of many MB is written in pieces, the window thread free
    // between them.
    constexpr qsizetype Piece = 1024 * 1024;
    for (qsizetype at = 0; at < Html.size(); at += Piece) {
        if (at > 0)
            YieldToMessageLoop();
        const qsizetype length = qMin(Piece, Html.size() - at);
        if (copy.write(Html.constData() + at, length) != length)
            Raise(61);
    }
    copy.close();

    // Appended, never replaced: a page stored meanwhile keeps its line.
    const QByteArray line =
        ScrambleBytes(AnsiText::Encode(QString::number(n) + QStringLiteral("##") + URL)) + "\r\n";
    QFile index(keywordFolder + QStringLiteral("/index.qxr"));
    if (!index.open(QIODevice::WriteOnly | QIODevice::Append))
        Raise(index.error() == QFileDevice::PermissionsError ? 70 : 75);
    YieldToMessageLoop();
    if (index.write(line) != line.size())
        Raise(61);
    index.close();
}

} // namespace

KBWriter::KBWriter(std::unique_ptr<KBWriterSource> source) : m_source(std::move(source)) {}

KBWriter::~KBWriter() = default;

KBWriter::Clock KBWriter::SetClock(Clock c)
{
    Clock previous = std::move(writerClock());
    writerClock() = std::move(c);
    return previous;
}

void KBWriter::SaveTaxonomy(const QString &URL, const QByteArray &Html)
{
    const OwnerGuard guard(m_source->Owner());
    TrapErrors(
        [&] {
            const int open = AnsiText::InStrIgnoringCase(1, Html, "<TITLE>");
            if (open == 0)
                return;
            const int start = open + 7;
            const int close = AnsiText::InStrIgnoringCase(start, Html, "</TITLE>");
            if (close == 0)
                return;
            const QByteArray title = AnsiText::Mid(Html, start, close - start);
            if (title.isEmpty() || AnsiText::InStrIgnoringCase(1, title, "cannot find server") > 0 ||
                AnsiText::InStrIgnoringCase(1, title, "page cannot be found") > 0)
                return;
            for (int row = 0; row < m_source->TaxonomyCount(); ++row) {
                if (!m_source->TaxonomySelected(row))
                    continue;
                const QString item = m_source->TaxonomyItem(row);
                const QString term = AnsiText::TrimBlanks(item);
                if (!AnsiText::IsEncodable(term) ||
                    AnsiText::InStrIgnoringCase(1, title, AnsiText::Encode(term)) == 0)
                    continue;
                YieldToMessageLoop();
                if (!guard.Alive())
                    return;
                // A term that cannot name its folder and its row is stored nowhere.
                if (KBFolder::TermProblem(item) != KBFolder::NameProblem::None)
                    continue;
                SaveKBPage(URL, item, Html);
                if (!guard.Alive())
                    return;
                if (m_source->CreateFavorites())
                    SaveFavorites(FavoritesKBFolder + QLatin1Char('/') + item, ShortcutHost(URL));
            }
        },
        [](const RuntimeError &e) {
            if (e.number == 5 || e.number == 70)
                return;
            MsgBox(QStringLiteral("SaveTaxonomy->") + e.description);
        });
}

KBFolder::NameSource KBWriter::BaseNameSource()
{
    if (m_source->SearchType() != 0)
        return KBFolder::NameSource::AskedName;
    return m_source->MailGroupOption() == 0 ? KBFolder::NameSource::NewMailGroup
                                            : KBFolder::NameSource::ChosenMailGroup;
}

QString KBWriter::BaseName()
{
    switch (BaseNameSource()) {
    case KBFolder::NameSource::NewMailGroup:
        return AnsiText::TrimBlanks(m_source->NewMailGroupText());
    case KBFolder::NameSource::ChosenMailGroup:
        return AnsiText::TrimBlanks(m_source->ChosenMailGroupText());
    case KBFolder::NameSource::AskedName:
        break;
    }
    return AnsiText::TrimBlanks(MailGroupName);
}

QString KBWriter::KnowledgeBaseName()
{
    const QDateTime now = Now();
    if (KBTimePending)
        KBTime = now.toString(QStringLiteral("HHmm"));
    return BaseName() + QLatin1Char('-') + now.toString(QStringLiteral("MM-dd-yy")) + QLatin1Char('-') +
           KBTime;
}

QString KBWriter::IndexURL(const QString &URL)
{
    return UrlText::PercentEncode(URL, [](QStringView c) { return Catalogue::IsStorable(c.toString()); });
}

void KBWriter::SaveKBPage(const QString &URL, const QString &Term, const QByteArray &Html)
{
    const OwnerGuard guard(m_source->Owner());
    TrapErrors(
        [&] {
            // Names that become folders never lead out of their folder, and
            // one that Start would refuse stores nothing, as such a folder
            // text below does.
            if (KBFolder::BaseNameProblem(BaseName()) != KBFolder::NameProblem::None ||
                KBFolder::TermProblem(Term) != KBFolder::NameProblem::None)
                return;
            const QString name = KnowledgeBaseName();
            // Start refuses such a folder; one typed in during the run
            // stores nothing rather than pages that no catalogue lists.
            const QString pathText = m_source->KBPathText();
            if (KBFolder::TextProblem(pathText) != KBFolder::Problem::None)
                return;
            const QString kbFolder = KBFolder::BaseFolder(pathText) + name;
            const QString keywordFolder = kbFolder + QLatin1Char('/') + Term;

            if (!IsDir(keywordFolder)) {
                if (!IsDir(kbFolder)) {
                    MakeFolder(kbFolder);
                    if (m_source->CreateFavorites())
                        CreateMainFolders(name);
                    if (m_source->BuildKB())
                        RegisterKnowledgeBase(name, kbFolder);
                    YieldToMessageLoop();
                    if (!guard.Alive())
                        return;
                }
                if (!IsDir(keywordFolder)) {
                    MakeFolder(keywordFolder);
                    if (m_source->CreateFavorites())
                        CreateKeywordFolders(Term);
                    AddKBKeyword(OwnerKBId(name, kbFolder), Term);
                }
            }

            const QString url = AnsiText::TrimBlanks(URL);
            const QByteArray key = url.toUtf8();
            if (SavedURLs.Exists(key))
                return;
            SavedURLs.Add(key, url);
            if (url.isEmpty())
                return;
            if (KBPageCount == std::numeric_limits<qint32>::max())
                Raise(6);
            ++KBPageCount;
            // The folder is read once per load of the window; after that the
            // writer knows the highest number it gave there.
            const auto known = m_highestPage.constFind(keywordFolder);
            const qint64 highest = known != m_highestPage.cend() ? *known : HighestStoredPage(keywordFolder);
            const qint64 next = qMax<qint64>(KBPageCount, highest + 1);
            if (next > std::numeric_limits<qint32>::max())
                Raise(6);
            m_highestPage.insert(keywordFolder, next);
            WritePage(keywordFolder, qint32(next), IndexURL(URL), Html);
        },
        [](const RuntimeError &) {});
}

void KBWriter::RegisterKnowledgeBase(const QString &name, const QString &folder)
{
    if (m_source->SearchType() == 0 && m_source->MailGroupOption() != 0)
        CurrentGroupId = m_source->ChosenMailGroupId();
    else
        CurrentGroupId = GetLastMailGroupId();
    AddKBMailGroup(CurrentGroupId, name, AnsiText::TrimBlanks(folder));
    if (ViewerLoaded)
        m_source->KnowledgeBaseAdded(AnsiText::TrimBlanks(name), CurrentKBId);
}

// The kbId of the knowledge base in folder, by its KBMailGroup.qxr row:
// when an earlier load of the window made the folder, the kbId that this
// load registered last is not its id. A folder without a row is registered.
qint32 KBWriter::OwnerKBId(const QString &name, const QString &folder)
{
    const QString path = KBMailGroupFile();
    Catalogue::EnsureFile(path);
    const QString wanted = AnsiText::TrimBlanks(folder);
    qint32 found = 0;
    Catalogue::ForEachRow(path, [&](const CatalogueLine &row) {
        if (row.Fields(3).value(2) == wanted)
            found = row.id;
    });
    if (found != 0)
        return found;
    RegisterKnowledgeBase(name, folder);
    return CurrentKBId;
}

void KBWriter::AddKBMailGroup(qint32 GroupId, const QString &KBName, const QString &Path)
{
    const QString path = KBMailGroupFile();
    Catalogue::EnsureFile(path);
    const qint32 kbId = GetNextKBId();
    CurrentKBId = kbId;
    Catalogue::AppendLine(path, QString::number(kbId) + QLatin1Char('@') + QString::number(GroupId) +
                                    QLatin1Char('@') + AnsiText::TrimBlanks(KBName) + QLatin1Char('@') +
                                    AnsiText::TrimBlanks(Path));
    KBTimePending = false;
}

void KBWriter::AddKBKeyword(qint32 KBId, const QString &Term)
{
    const QString path = KBKeywordFile();
    Catalogue::EnsureFile(path);
    const qint32 rowId = GetNextKBKeywordId();
    Catalogue::AppendLine(path, QString::number(rowId) + QLatin1Char('@') + QString::number(KBId) +
                                    QLatin1Char('@') + AnsiText::TrimBlanks(Term));
}

qint32 KBWriter::GetNextKBId()
{
    const QString path = KBMailGroupFile();
    Catalogue::EnsureFile(path);
    return Catalogue::NextId(path);
}

qint32 KBWriter::GetNextKBKeywordId()
{
    const QString path = KBKeywordFile();
    Catalogue::EnsureFile(path);
    return Catalogue::NextId(path);
}

qint32 KBWriter::GetLastMailGroupId()
{
    qint32 last = 0;
    for (const QString &plain : Catalogue::ReadPlainLines(Catalogue::PathOf(QStringLiteral("MailGroup.qxr"))))
        if (!CatalogueLine::IsBlank(plain))
            last = CatalogueLine::Parse(plain).id;
    return last == 0 ? 1 : last;
}

QString KBWriter::GetFavoritesPath()
{
    return ShellFolders::FavoritesPath();
}

void KBWriter::CreateMainFolders(const QString &KBName)
{
    TrapErrors(QStringLiteral("CreateMainFolders->"), [&] {
        const QString favorites = GetFavoritesPath();
        if (favorites.isEmpty())
            Raise(76);
        const QString folder = favorites + QLatin1Char('/') + KBName;
        // The Favorites folder itself is made when the user has none yet.
        if (!IsDir(folder) && !QDir().mkpath(folder))
            Raise(75);
        FavoritesKBFolder = folder;
    });
}

void KBWriter::CreateKeywordFolders(const QString &Term)
{
    TrapErrors(QStringLiteral("CreateKeywordFolders->"), [&] {
        if (FavoritesKBFolder.isEmpty())
            Raise(76);
        const QString folder = FavoritesKBFolder + QLatin1Char('/') + Term;
        if (!IsDir(folder))
            MakeFolder(folder);
    });
}

void KBWriter::SaveFavorites(const QString &Folder, const QString &Name)
{
    const QString path = Folder + QLatin1Char('/') + Name + QStringLiteral(".url");
    const auto write = [&] {
        const QByteArray bytes = QByteArrayLiteral("[InternetShortcut]\r\nURL=") + AnsiText::Encode(Name);
        NumberedFiles::Open(1, path, QIODevice::WriteOnly | QIODevice::Truncate);
        const bool written = NumberedFiles::File(1).write(bytes) == bytes.size();
        NumberedFiles::Close(1);
        if (!written)
            Raise(61);
    };
    bool fileOneTaken = false;
    TrapErrors(
        [&] {
            // A host that is no file name, or a Favorites folder never made.
            if (!KBFolder::IsStorableName(Name + QStringLiteral(".url")) || !AnsiText::IsEncodable(Name))
                Raise(52);
            if (FavoritesKBFolder.isEmpty() || !IsDir(Folder))
                Raise(76);
            if (QFileInfo::exists(path))
                return;
            write();
        },
        [&](const RuntimeError &e) {
            if (e.number == 55)
                fileOneTaken = true;
            else if (e.number != 52 && e.number != 76)
                MsgBox(QStringLiteral("SaveFavorites->") + e.description);
        });
    if (fileOneTaken) {
        NumberedFiles::Close(1);
        write();
    }
}

QString KBWriter::ShortcutHost(const QString &URL)
{
    const int scheme = AnsiText::InStr(1, URL, QStringLiteral("://"));
    const int from = scheme > 0 ? scheme + 3 : 8;
    const int slash = AnsiText::InStr(from, URL, QStringLiteral("/"));
    const QString upTo = slash > 0 ? URL.left(slash - 1) : URL;
    return upTo.mid(scheme > 0 ? scheme + 2 : 7);
}

void KBWriter::GetDiskSpace(const QString &Root)
{
    TrapErrors(QStringLiteral("GetDiskSpace->"), [&] {
        if (DiskSpace::FreeBytesAvailable(Root) <= 5000000)
            MsgBox(QStringLiteral("Insufficient hard disk space (below 5 MB)"), Vb::Information);
    });
}
