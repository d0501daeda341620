#include "platform/DiskSpace.h"

#include "runtime/RuntimeError.h"

#include <QFileInfo>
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
    // The file system that holds the folder, made yet or not: its nearest
    // existing ancestor tells.
    QString existing = path;
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).path();
        existing = parent == existing ? QString() : parent;
    }
    const QStorageInfo storage(existing);
    if (existing.isEmpty() || !storage.isValid())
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
