#include "leadscan/LeadScan.h"

#include "leadscan/AddressPieces.h"
#include "leadscan/ScanPace.h"
#include "parsing/ParsingPatterns.h"
#include "platform/RegExp.h"
#include "runtime/AnsiText.h"
#include "runtime/NameBytes.h"
#include "runtime/RuntimeError.h"
#include "runtime/SystemMessageBox.h"

#include <QFile>
#include <QPointer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// A read of a large file hands the message loop its turn between blocks.
constexpr qint64 kReadBlock = 1 << 20;
// Below this a file fits wherever the program itself still runs; asking the
// system for every small file would cost more than reading it.
constexpr qint64 kAskMemoryFrom = qint64(64) << 20;

// The memory the system can still give without swapping, or none known.
std::optional<qint64> AvailableMemory()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : meminfo.readAll().split('\n')) {
        if (!line.startsWith("MemAvailable:"))
            continue;
        bool ok = false;
        const qint64 kb = line.mid(13).trimmed().split(' ').value(0).toLongLong(&ok);
        if (ok)
            return kb * 1024;
    }
    return std::nullopt;
}

// The filter list as the walk over it sees every address: the items closed
// by "#", lower case, and whether text without a closing "#" follows them.
class FilterWalk
{
public:
    void Take(const QString &list)
    {
        if (m_parsed && list == m_source)
            return;
        m_source = list;
        m_items.clear();
        const QByteArray bytes = AnsiText::Encode(list);
        qsizetype from = 0;
        for (qsizetype hash = bytes.indexOf('#'); hash >= 0; hash = bytes.indexOf('#', from)) {
            const QByteArray item = AnsiText::TrimBlanks(bytes.mid(from, hash - from));
            if (!item.isEmpty())
                m_items.append(AnsiText::Lower(item));
            from = hash + 1;
        }
        m_openTail = from < bytes.size();
        m_parsed = true;
    }

    // Whether an item occurs in suffix, ignoring case. Reaching text that no
    // "#" closes is error 5, as cutting the item before a missing "#" is.
    bool Accepts(const QByteArray &suffix)
    {
        // A match holds letters, digits, "-", "_" and "." only, whose lower
        // case is the ASCII one.
        m_lower.resize(suffix.size());
        char *to = m_lower.data();
        for (const char c : suffix)
            *to++ = (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
        for (const QByteArray &item : std::as_const(m_items))
            if (m_lower.contains(item))
                return true;
        if (m_openTail)
            Raise(5);
        return false;
    }

private:
    bool m_parsed = false;
    QString m_source;
    QList<QByteArray> m_items;
    bool m_openTail = false;
    QByteArray m_lower;
};

} // namespace

LeadScan::LeadScan(LeadScanView &view, const LeadScanContext &shared) : m_view(view), m_shared(shared) {}

LeadScan::~LeadScan() = default;

void LeadScan::SetChosenFileTypes(const QStringList &types)
{
    // A type listed twice is chosen once.
    ChosenFileTypes = QSet<QString>(types.begin(), types.end());
}

bool LeadScan::IsChosen(const QString &path) const
{
    return ChosenFileTypes.contains(path.right(4)) || ChosenFileTypes.contains(QStringLiteral(".***"));
}

namespace
{

// The error of a failed open, from the system's own reason.
int OpenFailure(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return 53;
    case EACCES:
    case EPERM:
        return 70;
    case EMFILE:
    case ENFILE:
        return 67;
    default:
        return 75;
    }
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { ::close(m_fd); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

void LeadScan::ReadWhole(const QString &path, QByteArray &text)
{
    text.clear();
    const QByteArray name = NameBytes::ToBytes(path);
    // Never blocks: a pipe or a device put where the file was is opened at
    // once and then refused, instead of waiting for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        Raise(OpenFailure(errno));
    const Descriptor file(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        Raise(75);
    const qint64 size = st.st_size;
    if (size >= kAskMemoryFrom) {
        const std::optional<qint64> available = AvailableMemory();
        if (available && size > *available)
            Raise(7);
    }
    text.resize(size);
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, text.data() + got, size_t(qMin(kReadBlock, size - got)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            text.truncate(got);
            Raise(57);
        }
        if (n == 0)
            break;
        got += n;
        if (got < size)
            ScanPace::Yield();
    }
    text.truncate(got);
}

void LeadScan::ScanFolderFile(const QString &path)
{
    if (!IsChosen(path))
        return;
    const QPointer<QObject> owner = m_view.ViewOwner();
    txtInput.clear();
    QByteArray text;
    for (;;) {
        std::optional<RuntimeError> failure;
        if (TrapErrors([&] { ReadWhole(path, text); }, [&](const RuntimeError &e) { failure = e; }))
            break;
        if (!owner)
            return;
        const int answer = MsgBox(QStringLiteral("Error: ") + QString::number(failure->number) +
                                      QStringLiteral(" ") + failure->description,
                                  Vb::AbortRetryIgnore, QStringLiteral("Error"));
        if (!owner)
            return;
        if (answer == Vb::Retry)
            continue;
        if (answer == Vb::Ignore)
            break;
        return;
    }
    if (!owner)
        return;
    txtInput = text;
    text.clear();
    ExtractEmail(path);
}

void LeadScan::ExtractEmail(const QString &Path)
{
    TrapErrors([&] { extract(Path); },
               [](const RuntimeError &e) {
                   MsgBox(QStringLiteral("Extract Emails->") + e.description, Vb::Information);
               });
}

void LeadScan::extract(const QString &)
{
    // Everything this call works on is its own: a scan started in one of its
    // yields replaces txtInput, and the window may close meanwhile.
    const QPointer<QObject> owner = m_view.ViewOwner();
    const QByteArray text = txtInput;
    const std::shared_ptr<RegExp> regex = ScanEmailRegex;
    if (!regex)
        Raise(91);
    // The matches are found by a matcher of the address pattern alone.
    if (regex->Pattern() != ParsingPatterns::EmailPattern || !regex->Global())
        Raise(5);
    FilterWalk filter;
    bool gone = false;
    const auto yieldAlive = [&] {
        ScanPace::Yield();
        gone = gone || owner.isNull();
        return !gone;
    };
    // The count shown last by this call: the label is set again only when
    // the count it shows changes.
    int shownCount = -1;
    AddressPieces::ForEachMatch(
        text,
        [&](const RegExpMatch &match) {
            // A view into text, which this call holds until its end. It holds
            // an "@" and a "." after it.
            const QByteArray &M = match.Value;
            const char *const end = M.constData() + M.size();
            const char *const at = static_cast<const char *>(std::memchr(M.constData(), '@', M.size()));
            const char *const dot = static_cast<const char *>(std::memchr(at + 1, '.', end - at - 1));
            const QByteArray suffix = QByteArray::fromRawData(dot, end - dot);
            filter.Take(m_shared.FilterList);
            if (!yieldAlive())
                return false;
            if (filter.Accepts(suffix)) {
                if (!yieldAlive())
                    return false;
                // Only a yield can put another dictionary in its place, and
                // none comes between the tests and the adding.
                ScriptingDictionary *const dictionary = m_shared.EmailDictionary.get();
                if (!dictionary)
                    Raise(91);
                // Skipped when listed or known: the dictionary, a lookup of
                // bytes, answers first for every address met before, and the
                // list is asked only about the others. The dictionary and the
                // list keep copies of their own.
                if (!dictionary->Exists(M) && !m_view.EmailsHas(M)) {
                    dictionary->Add(M, M);
                    if (!yieldAlive())
                        return false;
                    m_view.AppendEmail(M);
                    ++m_shared.LeadCount;
                }
            }
            const int count = m_view.EmailCount();
            if (count != shownCount) {
                m_view.ShowListCount(QString::number(count) + QStringLiteral(" Leads "));
                shownCount = count;
            }
            return true;
        },
        yieldAlive);
    if (gone)
        return;
    ++FilesScanned;
    m_view.ShowScanCount(QString::number(FilesScanned) + QStringLiteral(" Files Scanned"));
}
