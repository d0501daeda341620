#include "shell/MGetFolder.h"

#include "platform/Platform.h"

#include <QFileInfo>

namespace MGetFolder
{

QString BrowseForFolder()
{
    const QString chosen = Platform::PickFolder(QStringLiteral("/"));
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
        return QString();
    return chosen;
}

} // namespace MGetFolder
