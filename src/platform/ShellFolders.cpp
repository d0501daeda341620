#include "platform/ShellFolders.h"

#include "runtime/Settings.h"

#include <QDir>

namespace ShellFolders
{

QString FavoritesPath()
{
    QString path = Settings::Value(QStringLiteral("FavoritesFolder"));
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace ShellFolders
