#include "platform/UrlCache.h"

#include "platform/PageCache.h"

#include <QDirIterator>
#include <QHash>
#include <QList>
#include <QNetworkDiskCache>
#include <QtEndian>

#include <cstring>

namespace UrlCache
{

namespace
{
struct Enumeration {
    QList<QByteArray> urls;
    qsizetype next = 0;
};

QHash<quintptr, Enumeration *> &Open()
{
    static QHash<quintptr, Enumeration *> open;
    return open;
}

// Every source address in the cache, in the order of its files.
QList<QByteArray> ListEntries()
{
    QList<QByteArray> urls;
    QNetworkDiskCache cache;
    cache.setCacheDirectory(PageCacheFolder());
    QDirIterator files(PageCacheFolder(), {QStringLiteral("*.d")}, QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QUrl url = cache.fileMetaData(files.next()).url();
        if (url.isValid())
            urls.append(url.toEncoded());
    }
    return urls;
}

quint32 SizeOf(const QByteArray &url)
{
    return RecordSize + quint32(url.size()) + 1;
}

void Write(const QByteArray &url, char *buffer)
{
    std::memset(buffer, 0, RecordSize);
    qToLittleEndian<quint32>(RecordSize, buffer);
    qToLittleEndian<quint64>(quint64(reinterpret_cast<quintptr>(buffer + RecordSize)), buffer + 4);
    std::memcpy(buffer + RecordSize, url.constData(), size_t(url.size()));
    buffer[RecordSize + url.size()] = 0;
}
} // namespace

QString PageCacheFolder()
{
    return PageCache::Folder();
}

quintptr FindFirstUrlCacheEntry(char *buffer, quint32 &count)
{
    QList<QByteArray> urls = ListEntries();
    if (!buffer) {
        count = urls.isEmpty() ? 0 : SizeOf(urls.first());
        return 0;
    }
    if (urls.isEmpty() || count < SizeOf(urls.first()))
        return 0;
    Write(urls.first(), buffer);
    auto *e = new Enumeration{std::move(urls), 1};
    const auto handle = reinterpret_cast<quintptr>(e);
    Open().insert(handle, e);
    return handle;
}

bool FindNextUrlCacheEntry(quintptr handle, char *buffer, quint32 &count)
{
    Enumeration *e = Open().value(handle);
    if (!e || e->next >= e->urls.size()) {
        count = 0;
        return false;
    }
    const QByteArray &url = e->urls.at(e->next);
    if (!buffer) {
        count = SizeOf(url);
        return false;
    }
    if (count < SizeOf(url))
        return false;
    Write(url, buffer);
    ++e->next;
    return true;
}

void FindCloseUrlCache(quintptr handle)
{
    delete Open().take(handle);
}

bool DeleteUrlCacheEntry(const QByteArray &sourceUrl)
{
    QNetworkDiskCache cache;
    cache.setCacheDirectory(PageCacheFolder());
    return cache.remove(QUrl::fromEncoded(sourceUrl));
}

quintptr SourceUrlAddress(const QByteArray &record)
{
    if (record.size() < qsizetype(RecordSize))
        return 0;
    return quintptr(qFromLittleEndian<quint64>(record.constData() + 4));
}

} // namespace UrlCache
