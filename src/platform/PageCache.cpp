#include "platform/PageCache.h"

#include "runtime/ini.h"

namespace PageCache
{

QString Folder()
{
    return ini::GetAppPath() + QStringLiteral("Cache/");
}

} // namespace PageCache
