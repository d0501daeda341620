#include "leadscan/DirScanner.h"

#include "runtime/MessageLoop.h"
#include "runtime/NameBytes.h"
#include "runtime/RuntimeError.h"

#include <QByteArrayList>
#include <QPointer>
#include <QQueue>

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace
{

// Full paths as the file system has them: bytes, whatever their encoding.
struct Listing {
    QByteArrayList folders;
    QByteArrayList files;
};

// One folder's entries in the order the file system lists them; folder ends
// with "/".
Listing ListFolder(const QByteArray &folder)
{
    DIR *dir = opendir(folder.constData());
    if (!dir)
        Raise(errno == EACCES || errno == EPERM ? 70 : 76);
    Listing listing;
    errno = 0;
    while (const dirent *entry = readdir(dir)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN || type == DT_LNK) {
            const QByteArray full = folder + name;
            struct stat st;
            if (type == DT_UNKNOWN && lstat(full.constData(), &st) == 0 && S_ISLNK(st.st_mode))
                type = DT_LNK;
            if (type == DT_LNK) {
                // Never into a folder through a link; a dangling link stays a
                // file, whose read then fails for the owner to report.
                if (stat(full.constData(), &st) != 0)
                    type = DT_REG;
                else
                    type = S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
            } else if (lstat(full.constData(), &st) == 0) {
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
            }
        }
        if (type == DT_DIR)
            listing.folders.append(folder + name);
        else if (type == DT_REG)
            listing.files.append(folder + name);
        errno = 0;
    }
    const int failure = errno;
    closedir(dir);
    if (failure != 0)
        Raise(failure == EACCES ? 70 : 75);
    return listing;
}

} // namespace

DirScanner::DirScanner(QObject *parent) : QObject(parent), m_yield(YieldToMessageLoop) {}

void DirScanner::Scan(const QString &Path)
{
    QByteArray start = NameBytes::ToBytes(Path);
    if (!start.endsWith('/'))
        start += '/';
    m_cancel = false;
    qint32 taken = 0;
    // The owner may close during a yield, destroying this object with it.
    const QPointer<DirScanner> self = this;
    // A copy: the owner may change it during a yield.
    const std::function<void()> yield = m_yield;
    QQueue<QByteArray> queue;
    queue.enqueue(start);
    yield();
    while (self && !queue.isEmpty() && !m_cancel) {
        const QByteArray folder = queue.head();
        Listing listing = ListFolder(folder);
        ++taken;
        if (m_scandepth == 0 || taken < m_scandepth) {
            for (const QByteArray &sub : std::as_const(listing.folders)) {
                if (m_cancel)
                    return;
                Q_EMIT newdir(NameBytes::ToText(sub));
                if (!self)
                    return;
                queue.enqueue(sub + '/');
                yield();
                if (!self)
                    return;
                yield();
                if (!self)
                    return;
            }
        }
        yield();
        if (!self)
            return;
        for (const QByteArray &file : std::as_const(listing.files)) {
            if (m_cancel)
                return;
            Q_EMIT newfile(NameBytes::ToText(file));
            if (!self)
                return;
            yield();
            if (!self)
                return;
            yield();
            if (!self)
                return;
        }
        queue.dequeue();
    }
}
