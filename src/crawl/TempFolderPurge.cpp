#include "crawl/TempFolderPurge.h"

#include "runtime/RuntimeError.h"
#include "runtime/SystemMessageBox.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace TempFolderPurge
{

namespace
{
QByteArray Native(const QString &path)
{
    return QFile::encodeName(path);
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
        Raise(75);
    case ENOENT:
        Raise(53);
    default:
        Raise(5, QString::fromLocal8Bit(strerror(error)));
    }
}

bool IsLink(const QString &path)
{
    struct stat st;
    return ::lstat(Native(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

void ClearAttributes(const QString &F)
{
    struct stat st;
    if (::lstat(Native(F).constData(), &st) != 0)
        RaiseErrno(errno);
    // A link has no attributes of its own to clear; its target is not ours.
    if (S_ISLNK(st.st_mode))
        return;
    if (::chmod(Native(F).constData(), (st.st_mode & 07777) | S_IRUSR | S_IWUSR) != 0)
        RaiseErrno(errno);
}

void DeleteFile(const QString &F)
{
    if (::unlink(Native(F).constData()) != 0)
        RaiseErrno(errno);
}

void RemoveFolder(const QString &folder)
{
    if (::rmdir(Native(folder).constData()) != 0)
        RaiseErrno(errno);
}

// Ends the current call: silently for the two expected kinds, with the
// message for anything else.
void Report(const RuntimeError &e)
{
    if (e.number == 70 || e.number == 75)
        return;
    MsgBox(QStringLiteral("ClearAllPath-> ") + e.description);
}

QStringList Listing(const QString &Path, bool withHidden)
{
    QDir::Filters filter = QDir::Files | QDir::System | QDir::NoDotAndDotDot;
    if (withHidden)
        filter |= QDir::Hidden;
    QStringList names;
    const QFileInfoList entries = QDir(Path).entryInfoList(filter, QDir::Unsorted);
    for (const QFileInfo &entry : entries)
        names.append(entry.fileName());
    // Links to folders count as files: they are removed, never entered.
    const QFileInfoList dirs =
        QDir(Path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | (withHidden ? QDir::Hidden : QDir::Filters()),
                                 QDir::Unsorted);
    for (const QFileInfo &dir : dirs)
        if (IsLink(Path + dir.fileName()))
            names.append(dir.fileName());
    return names;
}

QStringList Subfolders(const QString &Path)
{
    QStringList names;
    const QFileInfoList dirs =
        QDir(Path).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &dir : dirs)
        if (!IsLink(Path + dir.fileName()))
            names.append(dir.fileName());
    return names;
}
} // namespace

bool FileIsOld(const QString &Path, const QDateTime &now)
{
    struct stat st;
    if (::lstat(Native(Path).constData(), &st) != 0)
        return true;
    QDateTime written = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec);
    QDateTime present = now;
    // Minute boundaries as a calendar shows them, not elapsed seconds.
    written.setTime(QTime(written.time().hour(), written.time().minute()));
    present.setTime(QTime(present.time().hour(), present.time().minute()));
    return written.secsTo(present) / 60 > 5;
}

bool CleanListedFiles(const QString &Path, const QStringList &names)
{
    return TrapErrors(
        [&] {
            for (const QString &name : names) {
                const QString F = Path + name;
                ClearAttributes(F);
                if (FileIsOld(F))
                    DeleteFile(F);
            }
        },
        Report);
}

void CleanAllPath(QString Path)
{
    if (!Path.endsWith(QLatin1Char('/')))
        Path += QLatin1Char('/');
    if (!CleanListedFiles(Path, Listing(Path, false)) || !CleanListedFiles(Path, Listing(Path, true)))
        return;
    const QStringList subfolders = Subfolders(Path);
    TrapErrors(
        [&] {
            for (const QString &S : subfolders) {
                CleanAllPath(Path + S + QLatin1Char('/'));
                RemoveFolder(Path + S);
            }
        },
        Report);
}

} // namespace TempFolderPurge
