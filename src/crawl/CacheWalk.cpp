#include "crawl/CacheWalk.h"

#include "crawl/clsMemoryBlock.h"
#include "platform/UrlCache.h"

namespace CacheWalk
{

QStringList CollectSourceAddresses()
{
    QStringList found;
    clsMemoryBlock block;
    QByteArray record;
    quint32 count = 0;
    const auto collect = [&] {
        block.ReadFrom(record, UrlCache::RecordSize);
        if (const quintptr source = UrlCache::SourceUrlAddress(record))
            found.append(block.ExtractString(source, count));
    };
    UrlCache::FindFirstUrlCacheEntry(nullptr, count);
    quintptr find = 0;
    if (count > 0) {
        block.Allocate(count);
        find = UrlCache::FindFirstUrlCacheEntry(reinterpret_cast<char *>(block.handle()), count);
        collect();
    }
    while (find != 0) {
        count = 0;
        UrlCache::FindNextUrlCacheEntry(find, nullptr, count);
        if (count == 0)
            break;
        block.Allocate(count);
        UrlCache::FindNextUrlCacheEntry(find, reinterpret_cast<char *>(block.handle()), count);
        collect();
    }
    UrlCache::FindCloseUrlCache(find);
    return found;
}

} // namespace CacheWalk
