#include "shell/MGetFolder.h"

#include "platform/Platform.h"
#include "runtime/NameBytes.h"

#include <sys/stat.h>

namespace MGetFolder
{

QString BrowseForFolder()
{
    const QString chosen = Platform::PickFolder(QStringLiteral("/"));
    if (chosen.isEmpty())
        return QString();
    // By the bytes behind the text: a folder whose name is not UTF-8 is one too.
    struct stat st;
    if (::stat(NameBytes::ToBytes(chosen).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return QString();
    return chosen;
}

} // namespace MGetFolder
