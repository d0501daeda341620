#include "runtime/TextFiles.h"

#include "runtime/AnsiText.h"
#include "runtime/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace TextFiles
{

namespace
{
DeviceOpener &deviceOpener()
{
    static DeviceOpener opener;
    return opener;
}

std::unique_ptr<QIODevice> Open(const QString &path, WriteMode mode)
{
    if (!QFileInfo(path).absoluteDir().exists())
        Raise(76);
    return deviceOpener() ? deviceOpener()(path, mode) : OpenFileDevice(path, mode);
}

// Writes bytes through device and finishes it, raising the error of a
// write that did not land whole.
void WriteThrough(QIODevice &device, const QByteArray &bytes)
{
    const bool written = device.write(bytes) == bytes.size();
    if (written && Finish(device))
        return;
    const int number = WriteErrorNumber(device);
    if (auto *save = qobject_cast<QSaveFile *>(&device))
        save->cancelWriting(); // the old file stays; the copy goes with the object
    else
        device.close();
    Raise(number);
}
} // namespace

QList<QByteArray> SplitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.append(bytes.mid(start, i - start));
            if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(bytes.mid(start));
    return lines;
}

QList<QByteArray> ReadLines(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        Raise(53);
    if (!file.open(QIODevice::ReadOnly))
        Raise(file.error() == QFileDevice::PermissionsError ? 70 : 75);
    return SplitLines(file.readAll());
}

QStringList ReadTextLines(const QString &path)
{
    QStringList out;
    for (const QByteArray &line : ReadLines(path))
        out.append(AnsiText::Decode(line));
    return out;
}

QByteArray JoinLines(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &line : lines) {
        out.append(line);
        out.append("\r\n");
    }
    return out;
}

void AppendLines(const QString &path, const QList<QByteArray> &lines)
{
    const std::unique_ptr<QIODevice> device = Open(path, WriteMode::Append);
    auto *file = qobject_cast<QFile *>(device.get());
    const qint64 oldSize = file && !file->isSequential() ? file->size() : -1;
    try {
        WriteThrough(*device, JoinLines(lines));
    } catch (const RuntimeError &) {
        if (oldSize >= 0)
            QFile::resize(path, oldSize);
        throw;
    }
}

void WriteAtomically(const QString &path, const QByteArray &content)
{
    WriteThrough(*Open(path, WriteMode::Replace), content);
}

void SetDeviceOpener(DeviceOpener opener)
{
    deviceOpener() = std::move(opener);
}

std::unique_ptr<QIODevice> OpenFileDevice(const QString &path, WriteMode mode)
{
    std::unique_ptr<QFileDevice> file;
    if (mode == WriteMode::Replace)
        file = std::make_unique<QSaveFile>(path);
    else
        file = std::make_unique<QFile>(path);
    // A device file (a pipe, a terminal) has no end to append at.
    const QFileInfo info(path);
    const bool stream = info.exists() && !info.isFile();
    const QIODevice::OpenMode openMode = mode == WriteMode::Replace || stream
                                             ? QIODevice::WriteOnly
                                             : QIODevice::WriteOnly | QIODevice::Append;
    if (!file->open(openMode))
        Raise(file->error() == QFileDevice::PermissionsError ? 70 : 75);
    return file;
}

bool Finish(QIODevice &device)
{
    // A failed flush inside commit() goes unreported and the short copy
    // replaces the file, so the copy is flushed and checked first.
    if (auto *save = qobject_cast<QSaveFile *>(&device))
        return save->flush() && save->error() == QFileDevice::NoError && save->commit();
    if (auto *file = qobject_cast<QFileDevice *>(&device)) {
        const bool flushed = file->flush();
        file->close();
        return flushed && file->error() == QFileDevice::NoError;
    }
    while (device.bytesToWrite() > 0)
        if (!device.waitForBytesWritten(-1)) {
            device.close();
            return false;
        }
    device.close();
    return true;
}

int WriteErrorNumber(const QIODevice &device)
{
    if (auto *file = qobject_cast<const QFileDevice *>(&device)) {
        switch (file->error()) {
        case QFileDevice::ResourceError:
            return 61;
        case QFileDevice::PermissionsError:
            return 70;
        case QFileDevice::OpenError:
        case QFileDevice::RenameError:
        case QFileDevice::RemoveError:
        case QFileDevice::CopyError:
            return 75;
        default:
            break;
        }
    }
    return 57;
}

} // namespace TextFiles
