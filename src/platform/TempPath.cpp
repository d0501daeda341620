#include "platform/TempPath.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace TempPath
{

QString GetTempPath()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/vantrel-") + QString::number(getuid());
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    // A link, someone else's folder, or one that others may read or write
    // (and so may have filled) is not ours to purge.
    struct stat st;
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
        (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return QString();
    return folder + QLatin1Char('/');
}

} // namespace TempPath
