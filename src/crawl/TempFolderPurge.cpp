#include "crawl/TempFolderPurge.h"

#include "runtime/RuntimeError.h"
#include "runtime/SystemMessageBox.h"

#include <QFile>
#include <QScopedValueRollback>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TempFolderPurge
{

namespace
{
ChangeModeHandler &changeMode()
{
    static ChangeModeHandler handler;
    return handler;
}

int ChangeMode(int dir, const char *name, mode_t mode)
{
    if (changeMode())
        return changeMode()(dir, name, mode);
    return ::fchmodat(dir, name, mode, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

// The system's failure as the runtime error it stands for.
[[noreturn]] void RaiseErrno(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        Raise(70);
    case EBUSY:
    case ETXTBSY:
    case ENOTEMPTY:
    case EEXIST:
    case EROFS:
    // A folder that became a link or a file after it was listed.
    case ELOOP:
    case ENOTDIR:
        Raise(75);
    case ENOENT:
        Raise(53);
    default:
        Raise(5, QString::fromLocal8Bit(strerror(error)));
    }
}

// A folder held open while it is cleaned: every step names its entries
// relative to it, so no entry's path is looked up twice and no link on the
// way is followed.
class Folder
{
public:
    Folder(int parent, const QByteArray &name)
        : m_fd(::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
    {
        if (m_fd < 0)
            RaiseErrno(errno);
    }
    ~Folder() { ::close(m_fd); }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// The entry's own status, a link's rather than its target's.
bool StatOf(int dir, const QByteArray &name, struct stat &st)
{
    return ::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Names of the folder's entries, "." and ".." left out, each with its kind
// at the time of the listing.
struct Entry {
    QByteArray name;
    bool folder;
};
QList<Entry> Entries(int dir)
{
    QList<Entry> entries;
    const int listing = ::dup(dir);
    if (listing < 0)
        RaiseErrno(errno);
    DIR *stream = ::fdopendir(listing);
    if (!stream) {
        const int error = errno;
        ::close(listing);
        RaiseErrno(error);
    }
    ::rewinddir(stream);
    while (const dirent *entry = ::readdir(stream)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat st;
        if (!StatOf(dir, name, st))
            continue; // gone since it was listed
        entries.append({name, S_ISDIR(st.st_mode)});
    }
    ::closedir(stream);
    return entries;
}

// Files, links of every kind among them: a link is removed, never entered.
QList<QByteArray> Files(int dir, bool withHidden)
{
    QList<QByteArray> names;
    for (const Entry &entry : Entries(dir))
        if (!entry.folder && (withHidden || !entry.name.startsWith('.')))
            names.append(entry.name);
    return names;
}

QList<QByteArray> Subfolders(int dir)
{
    QList<QByteArray> names;
    for (const Entry &entry : Entries(dir))
        if (entry.folder)
            names.append(entry.name);
    return names;
}

void ClearAttributes(int dir, const QByteArray &name)
{
    struct stat st;
    if (!StatOf(dir, name, st))
        RaiseErrno(errno);
    // A link has no attributes of its own to clear; its target is not ours.
    if (S_ISLNK(st.st_mode))
        return;
    const int error = ChangeMode(dir, name.constData(), (st.st_mode & 07777) | S_IRUSR | S_IWUSR);
    // The system cannot change the mode without following a link (it has no
    // such call, or the file became a link since): the file is removed all
    // the same, as that needs no change of its own mode.
    if (error == 0 || error == EOPNOTSUPP || error == ENOTSUP)
        return;
    RaiseErrno(error);
}

bool IsOld(const struct stat &st, const QDateTime &now)
{
    QDateTime written = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec);
    QDateTime present = now;
    // Minute boundaries as a calendar shows them, not elapsed seconds.
    written.setTime(QTime(written.time().hour(), written.time().minute()));
    present.setTime(QTime(present.time().hour(), present.time().minute()));
    return written.secsTo(present) / 60 > 5;
}

bool FileIsOld(int dir, const QByteArray &name)
{
    struct stat st;
    return !StatOf(dir, name, st) || IsOld(st, QDateTime::currentDateTime());
}

// Ends the current call: silently for the two expected kinds, with the
// message for anything else.
void Report(const RuntimeError &e)
{
    if (e.number == 70 || e.number == 75)
        return;
    MsgBox(QStringLiteral("ClearAllPath-> ") + e.description);
}

bool CleanListedFiles(int dir, const QList<QByteArray> &names)
{
    return TrapErrors(
        [&] {
            for (const QByteArray &name : names) {
                ClearAttributes(dir, name);
                if (FileIsOld(dir, name) && ::unlinkat(dir, name.constData(), 0) != 0)
                    RaiseErrno(errno);
            }
        },
        Report);
}

void CleanFolder(int parent, const QByteArray &name)
{
    TrapErrors(
        [&] {
            const Folder folder(parent, name);
            if (!CleanListedFiles(folder.fd(), Files(folder.fd(), false)) ||
                !CleanListedFiles(folder.fd(), Files(folder.fd(), true)))
                return;
            const QList<QByteArray> subfolders = Subfolders(folder.fd());
            for (const QByteArray &S : subfolders) {
                CleanFolder(folder.fd(), S);
                if (::unlinkat(folder.fd(), S.constData(), AT_REMOVEDIR) != 0)
                    RaiseErrno(errno);
            }
        },
        Report);
}

// Set while a purge runs. Its message box lets the run clock tick, and a
// purge started then would stack boxes of its own on that one.
bool purging = false;
} // namespace

bool FileIsOld(const QString &Path, const QDateTime &now)
{
    struct stat st;
    return !StatOf(AT_FDCWD, QFile::encodeName(Path), st) || IsOld(st, now);
}

namespace
{
// A trailing "/" would make the system follow a link in the folder's place.
QByteArray FolderName(QString Path)
{
    while (Path.size() > 1 && Path.endsWith(QLatin1Char('/')))
        Path.chop(1);
    return QFile::encodeName(Path);
}
} // namespace

void CleanAllPath(QString Path)
{
    if (purging)
        return;
    const QScopedValueRollback<bool> running(purging, true);
    CleanFolder(AT_FDCWD, FolderName(Path));
}

bool CleanListedFiles(const QString &Path, const QStringList &names)
{
    QList<QByteArray> native;
    for (const QString &name : names)
        native.append(QFile::encodeName(name));
    bool cleaned = false;
    TrapErrors(
        [&] {
            const Folder folder(AT_FDCWD, FolderName(Path));
            cleaned = CleanListedFiles(folder.fd(), native);
        },
        Report);
    return cleaned;
}

ChangeModeHandler SetChangeModeHandler(ChangeModeHandler handler)
{
    ChangeModeHandler previous = std::move(changeMode());
    changeMode() = std::move(handler);
    return previous;
}

} // namespace TempFolderPurge
