#pragma once

#include <QString>

// Tells whether a web site can be reached: a TCP connection attempt to the
// address's host and port (80 for http, 443 for https unless the address
// names one). The connection attempt blocks for at most timeoutMs; looking
// up a host name comes before it and takes what the resolver takes.
namespace ConnectionProbe
{

inline constexpr int DefaultTimeoutMs = 3000;

bool InternetCheckConnection(const QString &url, int timeoutMs = DefaultTimeoutMs);

} // namespace ConnectionProbe
