#include "platform/Platform.h"

#include <QFileInfo>
#include <QThread>
#include <QUrl>

namespace Platform
{

namespace
{
template <typename H> H &slot()
{
    static H h;
    return h;
}
template <typename H> H swapIn(H handler)
{
    H previous = std::move(slot<H>());
    slot<H>() = std::move(handler);
    return previous;
}
} // namespace

QString GetFileName(const FileDialogRequest &request)
{
    return slot<FileDialogHandler>() ? slot<FileDialogHandler>()(request) : QString();
}

QString PickFolder(const QString &instruction)
{
    return slot<FolderPickerHandler>() ? slot<FolderPickerHandler>()(instruction) : QString();
}

bool IsOpenable(const QString &target)
{
    const QUrl url(target);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.isValid() && !url.host().isEmpty();
    return QFileInfo(target).isFile();
}

bool OpenInDefaultProgram(const QString &target, const QString &workingFolder)
{
    if (!IsOpenable(target))
        return false;
    return slot<OpenHandler>() ? slot<OpenHandler>()(target, workingFolder) : false;
}

void Beep()
{
    if (slot<BeepHandler>())
        slot<BeepHandler>()();
}

void Sleep(int milliseconds)
{
    if (slot<SleepHandler>())
        slot<SleepHandler>()(milliseconds);
    else
        QThread::msleep(qMax(0, milliseconds));
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler h)
{
    return swapIn(std::move(h));
}
FolderPickerHandler SetFolderPickerHandler(FolderPickerHandler h)
{
    return swapIn(std::move(h));
}
OpenHandler SetOpenHandler(OpenHandler h)
{
    return swapIn(std::move(h));
}
SleepHandler SetSleepHandler(SleepHandler h)
{
    return swapIn(std::move(h));
}

BeepHandler SetBeepHandler(BeepHandler h)
{
    return swapIn(std::move(h));
}

} // namespace Platform
