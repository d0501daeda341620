#include "LoopbackHttpServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace TestSupport
{

namespace
{
QByteArray ReasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}
quint32 Crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void AppendLE32(QByteArray &out, quint32 value)
{
    for (int k = 0; k < 4; ++k)
        out += char((value >> (8 * k)) & 0xFF);
}
} // namespace

QByteArray LoopbackHttpServer::Deflate(const QByteArray &data)
{
    // qCompress: a 4-byte length, then the zlib stream the coding names.
    return qCompress(data, 9).mid(4);
}

QByteArray LoopbackHttpServer::Gzip(const QByteArray &data)
{
    const QByteArray zlib = Deflate(data);
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    out += zlib.mid(2, zlib.size() - 6); // the raw deflate data
    AppendLE32(out, Crc32(data));
    AppendLE32(out, quint32(data.size()));
    return out;
}

LoopbackHttpServer::LoopbackHttpServer(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    m_fallback = [](const Request &) {
        Response r;
        r.status = 404;
        r.body = "<html><body>Not found</body></html>";
        return r;
    };
    connect(m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::onConnection);
    m_server->listen(QHostAddress::LocalHost, 0);
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

bool LoopbackHttpServer::isListening() const
{
    return m_server->isListening();
}

quint16 LoopbackHttpServer::port() const
{
    return m_server->serverPort();
}

QString LoopbackHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:") + QString::number(port()) + path;
}

void LoopbackHttpServer::setPage(const QByteArray &path, const QByteArray &body,
                                 const QByteArray &contentType, int status)
{
    setHandler(path, [=](const Request &) {
        Response r;
        r.status = status;
        r.contentType = contentType;
        r.body = body;
        return r;
    });
}

void LoopbackHttpServer::setRedirect(const QByteArray &path, const QByteArray &location, int status)
{
    setHandler(path, [=](const Request &) {
        Response r;
        r.status = status;
        r.body = "<html><body>Moved</body></html>";
        r.headers.append({"Location", location});
        return r;
    });
}

void LoopbackHttpServer::setHandler(const QByteArray &path, Handler handler)
{
    m_handlers.insert(path, std::move(handler));
}

void LoopbackHttpServer::setFallback(Handler handler)
{
    m_fallback = std::move(handler);
}

int LoopbackHttpServer::hits(const QByteArray &path) const
{
    int n = 0;
    for (const Request &r : requests)
        if (r.path == path)
            ++n;
    return n;
}

void LoopbackHttpServer::onConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackHttpServer::onReadable(QTcpSocket *socket)
{
    if (!m_buffers.contains(socket))
        return;
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;

    Request request;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    const qsizetype query = request.target.indexOf('?');
    request.path = query < 0 ? request.target : request.target.left(query);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length").toLongLong();
    if (buffer.size() < headEnd + 4 + length)
        return;
    request.body = buffer.mid(headEnd + 4, length);
    m_buffers[socket].clear();
    m_buffers.remove(socket);

    requests.append(request);
    const Response response = answer(request);
    if (response.silent) {
        Q_EMIT requestServed(request.path);
        return;
    }
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + ReasonPhrase(response.status) + "\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size() + response.promisedExtra) + "\r\n";
    out += "Connection: close\r\n";
    for (const auto &header : response.headers)
        out += header.first + ": " + header.second + "\r\n";
    out += "\r\n";
    if (response.dripMs > 0) {
        socket->write(out);
        drip(socket, request.method == "HEAD" ? QByteArray() : response.body, response.dripMs);
        Q_EMIT requestServed(request.path);
        return;
    }
    if (request.method != "HEAD")
        out += response.body;
    socket->write(out);
    if (response.promisedExtra == 0 || response.closeShort)
        socket->disconnectFromHost();
    Q_EMIT requestServed(request.path);
}

void LoopbackHttpServer::drip(QTcpSocket *socket, const QByteArray &body, int intervalMs)
{
    auto *timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    QPointer<QTcpSocket> guard = socket;
    connect(timer, &QTimer::timeout, socket, [guard, timer, body, sent] {
        if (!guard)
            return;
        if (*sent >= body.size()) {
            timer->stop();
            guard->disconnectFromHost();
            return;
        }
        guard->write(body.mid((*sent)++, 1));
    });
    timer->start(intervalMs);
}

LoopbackHttpServer::Response LoopbackHttpServer::answer(const Request &request) const
{
    if (auto it = m_handlers.find(request.target); it != m_handlers.end())
        return it.value()(request);
    if (auto it = m_handlers.find(request.path); it != m_handlers.end())
        return it.value()(request);
    return m_fallback(request);
}

} // namespace TestSupport
