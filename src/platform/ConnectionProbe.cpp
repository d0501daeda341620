#include "platform/ConnectionProbe.h"

#include <QTcpSocket>
#include <QUrl>

namespace ConnectionProbe
{

bool InternetCheckConnection(const QString &url, int timeoutMs)
{
    const QUrl address(url.trimmed());
    const QString scheme = address.scheme().toLower();
    int defaultPort = -1;
    if (scheme == QLatin1String("http"))
        defaultPort = 80;
    else if (scheme == QLatin1String("https"))
        defaultPort = 443;
    const int port = address.port(defaultPort);
    if (!address.isValid() || address.host().isEmpty() || port <= 0)
        return false;

    QTcpSocket socket;
    socket.connectToHost(address.host(), quint16(port));
    const bool connected = socket.waitForConnected(timeoutMs);
    socket.abort();
    return connected;
}

} // namespace ConnectionProbe
