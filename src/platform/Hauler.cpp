#include "platform/Hauler.h"

#include "platform/BodyDecoder.h"
#include "platform/PageCache.h"
#include "runtime/AnsiText.h"
#include "runtime/Settings.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

const char *const Hauler::UserAgent = "Vantrel/1.0 (desktop lead harvester)";

namespace
{
// Qt buffers at most this much of a body before we read it, so a page that
// streams faster than we read stays bounded.
constexpr qint64 ReadBufferBytes = 256 * 1024;
// A coded body is decoded at most this much per event-loop turn, so that a
// bomb cut at the cap never holds the window thread for long.
constexpr qint64 DecodeSliceBytes = 1024 * 1024;

qint64 SizeFromSettings(const char *key, qint64 fallback)
{
    const QString text = Settings::Value(QLatin1String(key));
    if (!AnsiText::IsNumeric(text))
        return fallback;
    bool ok = false;
    const qint64 value = AnsiText::TrimBlanks(text).toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}
// Keeps only answers that a later request can take from the cache (fresh
// for a while, or able to be revalidated): storing the rest would cost a
// file per page and give nothing back.
class PageDiskCache : public QNetworkDiskCache
{
public:
    using QNetworkDiskCache::QNetworkDiskCache;
    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override
    {
        bool validator = false;
        for (const auto &header : metaData.rawHeaders())
            if (header.first.compare("ETag", Qt::CaseInsensitive) == 0)
                validator = true;
        if (!metaData.expirationDate().isValid() && !metaData.lastModified().isValid() && !validator)
            return nullptr;
        return QNetworkDiskCache::prepare(metaData);
    }
};

// The errors Qt raises for an HTTP error status of the server itself.
bool IsServerAnswer(QNetworkReply::NetworkError error)
{
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}
} // namespace

Hauler::Hauler(QObject *parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this)),
      m_maxPageBytes(SizeFromSettings(MaxPageBytesKey, DefaultMaxPageBytes)),
      m_maxBytesInFlight(SizeFromSettings(MaxBytesInFlightKey, DefaultMaxBytesInFlight))
{
    auto *cache = new PageDiskCache(m_manager);
    cache->setCacheDirectory(PageCache::Folder());
    m_manager->setCache(cache);
    m_manager->setProxy(QNetworkProxy::NoProxy);
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

Hauler::~Hauler()
{
    // Pages still on their way are not reported once the downloader goes.
    for (auto it = m_fetches.begin(); it != m_fetches.end(); ++it) {
        it.key()->disconnect(this);
        it.key()->abort();
    }
}

QNetworkProxy Hauler::MakeProxy(const Proxy &proxy)
{
    const QString host = AnsiText::TrimBlanks(proxy.host);
    if (host.isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    switch (proxy.type) {
    case Proxy::Http:
        return QNetworkProxy(QNetworkProxy::HttpProxy, host, proxy.port ? proxy.port : 8080, proxy.user,
                             proxy.password);
    case Proxy::Socks5: {
        QNetworkProxy p(QNetworkProxy::Socks5Proxy, host, proxy.port ? proxy.port : 1080, proxy.user,
                        proxy.password);
        QNetworkProxy::Capabilities caps = p.capabilities();
        caps.setFlag(QNetworkProxy::HostNameLookupCapability, proxy.remoteDns);
        p.setCapabilities(caps);
        return p;
    }
    case Proxy::None:
    case Proxy::Socks4:
        break;
    }
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

void Hauler::SetProxy(const Proxy &proxy)
{
    m_proxy = proxy;
    m_manager->setProxy(MakeProxy(proxy));
}

quint64 Hauler::Download(const QString &URL, qint32 &timeoutMs, qint32 index)
{
    ++m_inFlight;
    const quint64 number = ++m_lastRequest;
    const QUrl url(URL.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    const bool fetchable = url.isValid() && !url.host().isEmpty() &&
                           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
    if (!fetchable || (m_proxy.type == Proxy::Socks4 && !AnsiText::TrimBlanks(m_proxy.host).isEmpty())) {
        QMetaObject::invokeMethod(
            this, [this, index, URL, number] { report(index, URL, QByteArray(), 0, number); },
            Qt::QueuedConnection);
        return number;
    }

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(UserAgent));
    request.setMaximumRedirectsAllowed(MaxRedirects);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
    // Asking for the codings ourselves leaves the body coded: Qt would
    // decode a whole chunk at once, however far it expands, where the
    // decoder here stops at the cap and yields between slices.
    request.setRawHeader("Accept-Encoding", "gzip, deflate");
    request.setDecompressedSafetyCheckThreshold(-1);
    request.setTransferTimeout(0);

    QNetworkReply *reply = m_manager->get(request);
    reply->setReadBufferSize(ReadBufferBytes);
    Fetch fetch;
    fetch.index = index;
    fetch.url = URL;
    fetch.request = number;
    fetch.deadline = new QTimer(reply);
    fetch.deadline->setSingleShot(true);
    connect(fetch.deadline, &QTimer::timeout, this, [this, reply] { TimeOut(reply); });
    fetch.deadline->start(timeoutMs > 0 ? timeoutMs : DefaultTimeoutMs);
    m_fetches.insert(reply, fetch);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { onReadable(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
    return number;
}

void Hauler::onReadable(QNetworkReply *reply)
{
    auto it = m_fetches.find(reply);
    if (it == m_fetches.end() || it->halt != Halt::None)
        return;
    if (!it->codingKnown) {
        it->codingKnown = true;
        it->decoder = BodyDecoder::For(reply->rawHeader("Content-Encoding"));
    }
    if (it->decoder) {
        if (!it->decodeScheduled)
            DecodeSome(reply);
        return;
    }
    const qint64 room = Room(*it);
    QByteArray chunk = reply->read(room + 1);
    const bool cut = chunk.size() > room;
    if (cut)
        chunk.truncate(room);
    it->body += chunk;
    m_bytesHeld += chunk.size();
    if (cut)
        Stop(reply, Halt::Cut);
}

qint64 Hauler::Room(const Fetch &fetch) const
{
    // Hostile servers could otherwise make every reply in flight hold a
    // whole page at once.
    return qMin(m_maxPageBytes - fetch.body.size(), qMax<qint64>(0, m_maxBytesInFlight - m_bytesHeld));
}

void Hauler::DecodeSome(QNetworkReply *reply)
{
    auto it = m_fetches.find(reply);
    if (it == m_fetches.end())
        return;
    Fetch &fetch = *it;
    fetch.decodeScheduled = false;
    if (fetch.halt != Halt::None)
        return;
    BodyDecoder &decoder = *fetch.decoder;
    // Bytes after the coded data are read as well, and dropped: left
    // unread, they would stall the reply once its buffer is full.
    if (decoder.Buffered() < ReadBufferBytes && reply->isReadable()) {
        const QByteArray coded = reply->read(ReadBufferBytes);
        fetch.codedBytes += coded.size();
        decoder.Feed(coded);
    }
    if (decoder.Pending()) {
        const qint64 room = Room(fetch);
        const qsizetype before = fetch.body.size();
        const bool ok = decoder.Decode(fetch.body, qMin(room + 1, DecodeSliceBytes));
        const bool cut = fetch.body.size() > before + room;
        if (cut)
            fetch.body.truncate(before + room);
        m_bytesHeld += fetch.body.size() - before;
        if (cut || !ok) {
            Stop(reply, cut ? Halt::Cut : Halt::Broken);
            return;
        }
    }
    if (decoder.Ended()) {
        // The page is whole, and what the server still sends or promises
        // is not waited for. A reply that is all here already is let
        // finish, so that the cache keeps it; one of no stated length may
        // be about to end, and the deadline reports it whole if it does not.
        const qint64 unread = reply->isReadable() ? reply->bytesAvailable() : 0;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        const bool allHere = length.isValid() && fetch.codedBytes + unread >= length.toLongLong();
        if (fetch.replyDone)
            Finish(reply);
        else if ((decoder.Trailed() || unread > 0 || length.isValid()) && !allHere)
            Stop(reply, Halt::Whole);
        return;
    }
    // A stream that can go no further with what it has waits for the
    // reply's next bytes, or for its end.
    const bool more =
        (decoder.Pending() && decoder.Progressed()) || (reply->isReadable() && reply->bytesAvailable() > 0);
    if (more) {
        fetch.decodeScheduled = true;
        QTimer::singleShot(0, reply, [this, reply] { DecodeSome(reply); });
        return;
    }
    if (fetch.replyDone)
        Finish(reply);
}

void Hauler::Stop(QNetworkReply *reply, Halt halt)
{
    auto it = m_fetches.find(reply);
    if (it == m_fetches.end())
        return;
    if (it->halt == Halt::None)
        it->halt = halt;
    if (it->replyDone)
        Finish(reply);
    else if (reply->error() == QNetworkReply::NoError)
        reply->abort();
    // else Qt has ended the reply already, and its finished signal is on
    // its way.
}

void Hauler::TimeOut(QNetworkReply *reply)
{
    // Coded data that stops where a member ends holds whole text: after a
    // gzip member another may follow, but none came in time.
    const auto it = m_fetches.constFind(reply);
    const bool whole = it != m_fetches.cend() && it->decoder && it->decoder->Whole();
    Stop(reply, whole ? Halt::Whole : Halt::TimedOut);
}

void Hauler::onFinished(QNetworkReply *reply)
{
    auto it = m_fetches.find(reply);
    if (it == m_fetches.end())
        return;
    it->replyDone = true;
    if (it->halt != Halt::None) {
        Finish(reply);
        return;
    }
    if (!it->codingKnown && reply->isReadable())
        onReadable(reply);
    it = m_fetches.find(reply);
    if (it == m_fetches.end())
        return;
    // A coded reply that failed is reported at once; what is left of one
    // that did not, or whose server closed the connection before the bytes
    // it promised, is decoded over the next turns, then reported.
    if (it->decoder && (IsPage(*it, reply) || reply->error() == QNetworkReply::RemoteHostClosedError)) {
        if (!it->decodeScheduled)
            DecodeSome(reply);
        return;
    }
    if (!it->decoder && reply->isReadable())
        onReadable(reply);
    Finish(reply);
}

bool Hauler::IsPage(const Fetch &fetch, QNetworkReply *reply)
{
    switch (fetch.halt) {
    case Halt::Cut:
    case Halt::Whole:
        return true;
    case Halt::TimedOut:
    case Halt::Broken:
        return false;
    case Halt::None:
        break;
    }
    // An error status of the server: its page is a page like any other.
    const qint32 status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError || (status >= 400 && IsServerAnswer(reply->error())))
        return true;
    // A server that closed the connection short of its length: coded data
    // that had ended by then is whole all the same.
    return reply->error() == QNetworkReply::RemoteHostClosedError && fetch.decoder && fetch.decoder->Whole();
}

void Hauler::Finish(QNetworkReply *reply)
{
    if (!m_fetches.contains(reply))
        return;
    Fetch fetch = m_fetches.take(reply);
    fetch.deadline->stop();
    const qint64 bodySize = fetch.body.size();
    const qint32 status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QByteArray data;
    if (IsPage(fetch, reply))
        data = std::move(fetch.body);
    reply->disconnect(this);
    m_bytesHeld -= bodySize - data.size();
    // The reply is still inside its own signal; it is freed, and the page
    // reported, once control is back in the event loop.
    QMetaObject::invokeMethod(
        this,
        [this, reply, index = fetch.index, url = fetch.url, data = std::move(data), status,
         request = fetch.request]() mutable {
            delete reply;
            m_bytesHeld -= data.size();
            report(index, url, data, status, request);
        },
        Qt::QueuedConnection);
}

void Hauler::report(qint32 index, const QString &url, const QByteArray &data, qint32 status, quint64 request)
{
    --m_inFlight;
    Q_EMIT DownloadComplete(index, url, data, status, request);
}
