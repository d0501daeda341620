#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

class BodyDecoder;
class QNetworkAccessManager;
class QNetworkProxy;
class QNetworkReply;
class QTimer;

// The page downloader: fetches pages over HTTP and HTTPS, several at once,
// and reports each one later with the index it was asked with.
//
// - Redirects are followed, at most 20, never from https to http; the page
//   is reported with the URL as it was requested.
// - gzip and deflate bodies are decoded, every member of a gzip body in
//   turn; bytes after the coded data (a broken later member among them) are
//   dropped, and the page is reported without waiting for the rest of them,
//   or for bytes that the server promised and does not send. Coded data
//   that stops where a gzip member ends is a whole page at the time-out. A body is cut at MaxPageBytes
//   (counted after decoding) and the cut page is reported. The bodies held
//   at once, until each is reported, stay within MaxBytesInFlight: a body
//   that would pass it is cut the same way.
// - The time-out is a deadline for the whole request, queueing, connecting
//   and a slow body included.
// - An HTTP error status reports its body; a network failure, a time-out,
//   an address that is no http or https address, a refused redirect and a
//   SOCKS4 proxy report empty data.
// - Pages go through the disk cache in PageCache::Folder().
// Every report comes from the event loop, never from inside Download.
class Hauler : public QObject
{
    Q_OBJECT
public:
    struct Proxy {
        enum Type { None, Http, Socks4, Socks5 };
        Type type = None;
        QString host;
        quint16 port = 0;
        QString user;
        QString password;
        // SOCKS5: names are looked up by the proxy, not here.
        bool remoteDns = false;
    };

    // The cap's setting in vantrel.ini, and its default.
    static constexpr const char *MaxPageBytesKey = "MaxPageBytes";
    static constexpr qint64 DefaultMaxPageBytes = 16 * 1024 * 1024;
    // The budget across all bodies held at once, and its default.
    static constexpr const char *MaxBytesInFlightKey = "MaxBytesInFlight";
    static constexpr qint64 DefaultMaxBytesInFlight = 128 * 1024 * 1024;
    // A time-out that is not positive stands for this one.
    static constexpr qint32 DefaultTimeoutMs = 30000;
    static constexpr int MaxRedirects = 20;
    static const char *const UserAgent;

    explicit Hauler(QObject *parent = nullptr);
    ~Hauler() override;

    // Starts fetching URL and returns at once, with the number that the
    // page's report will carry: one of its own for every request.
    quint64 Download(const QString &URL, qint32 &timeoutMs, qint32 index);
    // The proxy for the requests sent from now on.
    void SetProxy(const Proxy &proxy);
    // What Qt is told for a proxy; type None and Socks4 give no proxy.
    static QNetworkProxy MakeProxy(const Proxy &proxy);

    // Requests sent whose page has not been reported yet.
    int InFlight() const { return m_inFlight; }
    qint64 MaxPageBytes() const { return m_maxPageBytes; }
    qint64 MaxBytesInFlight() const { return m_maxBytesInFlight; }
    // Body bytes read and not yet reported.
    qint64 BytesHeld() const { return m_bytesHeld; }

Q_SIGNALS:
    // status: the HTTP status of the last answer, 0 when none came;
    // request: the number Download gave for the request.
    void DownloadComplete(qint32 index, const QString &URL, const QByteArray &data, qint32 status,
                          quint64 request);

private:
    // Why a fetch was ended here rather than by Qt.
    enum class Halt {
        None,
        // At the cap or the budget: the page so far is reported.
        Cut,
        // The coded data ended, or stopped where a gzip member ends when
        // the time-out came: the page is whole.
        Whole,
        TimedOut,
        // The coded data is broken.
        Broken,
    };
    struct Fetch {
        qint32 index = 0;
        quint64 request = 0;
        QString url;
        QByteArray body;
        QTimer *deadline = nullptr;
        Halt halt = Halt::None;
        // A gzip or deflate body, decoded here a slice per event-loop turn.
        std::shared_ptr<BodyDecoder> decoder;
        bool codingKnown = false;
        bool decodeScheduled = false;
        // Coded bytes read from the reply.
        qint64 codedBytes = 0;
        // Qt is done with the reply; decoding may still go on.
        bool replyDone = false;
    };

    void onReadable(QNetworkReply *reply);
    void onFinished(QNetworkReply *reply);
    void DecodeSome(QNetworkReply *reply);
    // The bytes a fetch's body may still grow by: within the page cap and
    // within the budget of every body held at once.
    qint64 Room(const Fetch &fetch) const;
    // Ends a reply that Qt may still be reading: aborted, or done already.
    void Stop(QNetworkReply *reply, Halt halt);
    void TimeOut(QNetworkReply *reply);
    // Whether what the fetch holds is a page to report, or empty data is.
    static bool IsPage(const Fetch &fetch, QNetworkReply *reply);
    void Finish(QNetworkReply *reply);
    void report(qint32 index, const QString &url, const QByteArray &data, qint32 status, quint64 request);

    QNetworkAccessManager *m_manager;
    Proxy m_proxy;
    qint64 m_maxPageBytes;
    qint64 m_maxBytesInFlight;
    qint64 m_bytesHeld = 0;
    QHash<QNetworkReply *, Fetch> m_fetches;
    int m_inFlight = 0;
    quint64 m_lastRequest = 0;
};
