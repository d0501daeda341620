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
        : m_fd(::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)),
          m_error(m_fd < 0 ? errno : 0)
    {
    }
    ~Folder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;
    int fd() const { return m_fd; }
    // 0 when the folder is open, else the system's error number.
    int error() const { return m_error; }

private:
    int m_fd;
    int m_error;
};

// The entry's own status, a link's rather than its target's.
bool StatOf(int dir, const QByteArray &name, struct stat &st)
{
    return ::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// A file of the listing, links of every kind among them: a link is removed,
// never entered. Its status is read once, by the listing where the system
// tells no kind, else by its first test.
struct File {
    QByteArray name;
    struct stat st;
    bool known;
    bool removed;
};

// The folder's entries, "." and ".." left out, by their kind at the time of
// the listing. One listing serves every step. The folder is its user's
// alone, but another running copy of the program may clean it meanwhile, so
// an entry listed here can be gone by its turn: each step passes over one
// that is.
struct Listing {
    QList<File> files;
    QList<QByteArray> subfolders;
};
Listing List(int dir)
{
    Listing listing;
    const int listed = ::dup(dir);
    if (listed < 0)
        RaiseErrno(errno);
    DIR *stream = ::fdopendir(listed);
    if (!stream) {
        const int error = errno;
        ::close(listed);
        RaiseErrno(error);
    }
    ::rewinddir(stream);
    while (const dirent *entry = ::readdir(stream)) {
        File file{QByteArray(entry->d_name), {}, false, false};
        if (file.name == "." || file.name == "..")
            continue;
        bool folder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            if (!StatOf(dir, file.name, file.st))
                continue; // gone since it was listed
            file.known = true;
            folder = S_ISDIR(file.st.st_mode);
        }
        if (folder)
            listing.subfolders.append(file.name);
        else
            listing.files.append(file);
    }
    ::closedir(stream);
    return listing;
}

// Gives 0 or the system's error number.
int ClearAttributes(int dir, const File &file)
{
    // A link has no attributes of its own to clear; its target is not ours.
    if (S_ISLNK(file.st.st_mode))
        return 0;
    const int error = ChangeMode(dir, file.name.constData(), (file.st.st_mode & 07777) | S_IRUSR | S_IWUSR);
    // The system cannot change the mode without following a link (it has no
    // such call, or the file became a link since): the file is removed all
    // the same, as that needs no change of its own mode.
    if (error == EOPNOTSUPP || error == ENOTSUP)
        return 0;
    return error;
}

// A listed entry that is gone when a step reaches it was removed meanwhile
// by someone else, such as a second running copy of the program purging the
// same folder: it needs no more steps. Any other failure is raised.
void RaiseUnlessGone(int error)
{
    if (error != ENOENT)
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

// Ends the current call: silently for the two expected kinds, with the
// message for anything else.
void Report(const RuntimeError &e)
{
    if (e.number == 70 || e.number == 75)
        return;
    MsgBox(QStringLiteral("ClearAllPath-> ") + e.description);
}

// Step over the listing's files, the hidden ones too or not: attributes
// cleared, the old ones deleted. False when a failure ended the folder's
// clean-up.
bool CleanFiles(int dir, QList<File> &files, bool withHidden)
{
    return TrapErrors(
        [&] {
            for (File &file : files) {
                if (file.removed || (!withHidden && file.name.startsWith('.')))
                    continue;
                if (!file.known && !StatOf(dir, file.name, file.st)) {
                    RaiseUnlessGone(errno);
                    file.removed = true;
                    continue;
                }
                file.known = true;
                if (const int error = ClearAttributes(dir, file)) {
                    RaiseUnlessGone(error);
                    file.removed = true;
                    continue;
                }
                // Clearing the attributes leaves the time of the last write as it was.
                if (!IsOld(file.st, QDateTime::currentDateTime()))
                    continue;
                if (::unlinkat(dir, file.name.constData(), 0) != 0)
                    RaiseUnlessGone(errno);
                file.removed = true;
            }
        },
        Report);
}

// listed: the parent's listing named the folder, so one that is gone by its
// turn is passed over. The folder that the purge starts from is no listed
// entry, and its absence is reported.
void CleanFolder(int parent, const QByteArray &name, bool listed)
{
    TrapErrors(
        [&] {
            const Folder folder(parent, name);
            if (folder.error() == ENOENT && listed)
                return;
            if (folder.error())
                RaiseErrno(folder.error());
            Listing listing = List(folder.fd());
            if (!CleanFiles(folder.fd(), listing.files, false) ||
                !CleanFiles(folder.fd(), listing.files, true))
                return;
            for (const QByteArray &S : listing.subfolders) {
                CleanFolder(folder.fd(), S, true);
                if (::unlinkat(folder.fd(), S.constData(), AT_REMOVEDIR) != 0)
                    RaiseUnlessGone(errno);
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
    CleanFolder(AT_FDCWD, FolderName(Path), false);
}

bool CleanListedFiles(const QString &Path, const QStringList &names)
{
    QList<File> files;
    for (const QString &name : names)
        files.append({QFile::encodeName(name), {}, false, false});
    bool cleaned = false;
    TrapErrors(
        [&] {
            const Folder folder(AT_FDCWD, FolderName(Path));
            if (folder.error())
                RaiseErrno(folder.error());
            cleaned = CleanFiles(folder.fd(), files, true);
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
