#include "platform/DiskSpace.h"

#include "runtime/RuntimeError.h"

#include <QStorageInfo>

namespace DiskSpace
{

namespace
{
Handler &handler()
{
    static Handler h;
    return h;
}
} // namespace

qint64 FreeBytesAvailable(const QString &path)
{
    if (handler())
        return handler()(path);
    const QStorageInfo storage(path);
    if (!storage.isValid())
        Raise(76);
    return storage.bytesAvailable();
}

Handler SetHandler(Handler h)
{
    Handler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

} // namespace DiskSpace
