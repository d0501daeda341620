#include "platform/TempPath.h"

#include <QDir>
#include <QFileInfo>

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
    // A link or someone else's folder in its place is not ours to purge.
    struct stat st;
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return QString();
    return folder + QLatin1Char('/');
}

} // namespace TempPath
