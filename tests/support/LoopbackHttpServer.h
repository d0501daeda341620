#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace TestSupport
{

// A small HTTP/1.1 server on 127.0.0.1 (a free port) with scripted answers
// per path. Every connection gets one answer and is closed.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray target;                     // path and query as sent
        QByteArray path;                       // without the query
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };
    struct Response {
        int status = 200;
        QByteArray contentType = "text/html; charset=windows-1252";
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        // Never answered: the connection stays open and silent.
        bool silent = false;
        // The body goes out one byte every dripMs ms.
        int dripMs = 0;
        // Content-Length promises this many bytes more than the body; after
        // the body the connection stays open and silent, or is closed.
        qint64 promisedExtra = 0;
        bool closeShort = false;
    };
    using Handler = std::function<Response(const Request &)>;

    explicit LoopbackHttpServer(QObject *parent = nullptr);
    ~LoopbackHttpServer() override;

    bool isListening() const;
    quint16 port() const;
    // "http://127.0.0.1:<port>" followed by path (which starts with "/").
    QString url(const QString &path = QStringLiteral("/")) const;

    // Answers for a path; a key with "?" matches that exact target, one
    // without matches the path whatever the query.
    void setPage(const QByteArray &path, const QByteArray &body,
                 const QByteArray &contentType = "text/html; charset=windows-1252", int status = 200);
    void setRedirect(const QByteArray &path, const QByteArray &location, int status = 302);
    void setHandler(const QByteArray &path, Handler handler);
    // Answer for paths without one of their own (404 unless set).
    void setFallback(Handler handler);

    // Bodies for the "gzip" and "deflate" content codings.
    static QByteArray Gzip(const QByteArray &data);
    static QByteArray Deflate(const QByteArray &data);

    QList<Request> requests;
    // Number of requests for a path (query ignored).
    int hits(const QByteArray &path) const;

Q_SIGNALS:
    void requestServed(const QByteArray &path);

private:
    void onConnection();
    void onReadable(QTcpSocket *socket);
    void drip(QTcpSocket *socket, const QByteArray &body, int intervalMs);
    Response answer(const Request &request) const;

    QTcpServer *m_server;
    QHash<QByteArray, Handler> m_handlers;
    Handler m_fallback;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace TestSupport
