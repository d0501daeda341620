#include "platform/ConnectionProbe.h"

#include "platform/ConnectionAttempt.h"
#include "platform/ConnectionMonitor.h"

namespace ConnectionProbe
{

void Probe(const QString &url, QObject *context, std::function<void(bool online)> callback, int timeoutMs)
{
    Q_ASSERT(context);
    // The attempt is the context's child, so it goes when the context does.
    auto *attempt = new ConnectionAttempt(url, timeoutMs, context);
    QObject::connect(attempt, &ConnectionAttempt::Finished, context,
                     [attempt, callback = std::move(callback)](bool online) {
                         attempt->deleteLater();
                         callback(online);
                     });
}

bool InternetCheckConnection(const QString &url)
{
    return ConnectionMonitor::For(url).Online();
}

} // namespace ConnectionProbe
