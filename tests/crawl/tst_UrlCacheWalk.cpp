#include "crawl/CacheWalk.h"
#include "crawl/clsMemoryBlock.h"
#include "platform/UrlCache.h"

#include <QBuffer>
#include <QDir>
#include <QNetworkCacheMetaData>
#include <QNetworkDiskCache>
#include <QTest>

namespace
{
void Store(const QString &url)
{
    QNetworkDiskCache cache;
    cache.setCacheDirectory(UrlCache::PageCacheFolder());
    QNetworkCacheMetaData meta;
    meta.setUrl(QUrl(url));
    meta.setSaveToDisk(true);
    QIODevice *device = cache.prepare(meta);
    QVERIFY(device);
    device->write("<html>page</html>");
    cache.insert(device);
}

} // namespace

class tst_UrlCacheWalk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { QDir(UrlCache::PageCacheFolder()).removeRecursively(); }

    void emptyCacheHasNothingToCollect()
    {
        quint32 count = 99;
        QCOMPARE(UrlCache::FindFirstUrlCacheEntry(nullptr, count), quintptr(0));
        QCOMPARE(count, 0u);
        QCOMPARE(CacheWalk::CollectSourceAddresses(), QStringList());
    }

    void everyEntryIsCollectedThenDeleted()
    {
        const QStringList urls = {QStringLiteral("http://127.0.0.1/a.htm"), QStringLiteral("http://127.0.0.1/b.htm"),
                                  QStringLiteral("http://127.0.0.1/c%20d.htm")};
        for (const QString &url : urls)
            Store(url);
        QStringList found = CacheWalk::CollectSourceAddresses();
        found.sort();
        QCOMPARE(found, urls);
        for (const QString &url : found)
            QVERIFY(UrlCache::DeleteUrlCacheEntry(url.toLatin1()));
        QCOMPARE(CacheWalk::CollectSourceAddresses(), QStringList());
    }

    void blockReadsStayInsideIt()
    {
        clsMemoryBlock block;
        QCOMPARE(block.handle(), quintptr(0));
        QCOMPARE(block.ExtractString(0, 10), QString());
        block.Allocate(8);
        QVERIFY(block.handle() != 0);
        char *base = reinterpret_cast<char *>(block.handle());
        memcpy(base, "abcdefgh", 8); // no terminator inside the block
        QCOMPARE(block.ExtractString(block.handle() + 2, 100), QStringLiteral("cdefgh"));
        QCOMPARE(block.ExtractString(block.handle() + 2, 3), QStringLiteral("cde"));
        QCOMPARE(block.ExtractString(block.handle() + 8, 4), QString());
        QCOMPARE(block.ExtractString(block.handle() - 1, 4), QString());
        QByteArray out("kept");
        block.ReadFrom(out, 9);
        QCOMPARE(out, QByteArray("kept"));
        block.ReadFrom(out, 3);
        QCOMPARE(out, QByteArray("abc"));
        block.ReleaseMemory();
        QCOMPARE(block.handle(), quintptr(0));
        block.ReadFrom(out, 1);
        QCOMPARE(out, QByteArray("abc"));
    }
};

QTEST_GUILESS_MAIN(tst_UrlCacheWalk)
#include "tst_UrlCacheWalk.moc"
