#pragma once

#include <QObject>
#include <QString>
#include <functional>

// Tells whether a web site can be reached: a TCP connection to the
// address's host and port (80 for http, 443 for https unless the address
// names one). Nothing here holds the window thread: the host is looked up
// on a worker thread and the connection is opened without blocking.
namespace ConnectionProbe
{

inline constexpr int DefaultTimeoutMs = 3000;

// Probes url and calls back once, from the event loop, with the answer:
// online when the connection was made within timeoutMs (lookup included).
// Nothing is called when context is destroyed first.
void Probe(const QString &url, QObject *context, std::function<void(bool online)> callback,
           int timeoutMs = DefaultTimeoutMs);

// An answer at once, from the background monitor of url (see
// ConnectionMonitor): at most a few seconds old; the first ask waits a few
// ms at most, and counts as offline when no probe answered by then.
bool InternetCheckConnection(const QString &url);

} // namespace ConnectionProbe
