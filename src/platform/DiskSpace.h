#pragma once

#include <QString>
#include <functional>

// Free space of the drive that holds a path.
namespace DiskSpace
{

// The bytes available to the user on the file system of path; error 76
// when the path does not exist.
qint64 FreeBytesAvailable(const QString &path);

// Tests give their own answer; the previous handler is returned.
using Handler = std::function<qint64(const QString &path)>;
Handler SetHandler(Handler handler);

} // namespace DiskSpace
