#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Services of the desktop that the program uses through one door each, so
// that the window layer can install the real dialogs and a test its script.
namespace Platform
{

struct FileDialogRequest {
    bool save = false;
    QString title;
    QString filter; // Qt filter text, "Text files (*.txt);;All files (*)"
    QString initialDir;
    QString defaultName;
};

// The chosen file's path, or "" when the dialog was cancelled.
QString GetFileName(const FileDialogRequest &request);
// The shell's folder picker: the chosen folder, or "".
QString PickFolder(const QString &instruction);
// Opens a web address or a local file in the user's default program. Only
// http and https addresses and existing local files are opened; the result
// is whether the request was handed on.
bool OpenInDefaultProgram(const QString &target, const QString &workingFolder = {});
void Beep();
void Sleep(int milliseconds);

using FileDialogHandler = std::function<QString(const FileDialogRequest &)>;
using FolderPickerHandler = std::function<QString(const QString &)>;
using OpenHandler = std::function<bool(const QString &target, const QString &workingFolder)>;
using BeepHandler = std::function<void()>;
using SleepHandler = std::function<void(int milliseconds)>;

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);
FolderPickerHandler SetFolderPickerHandler(FolderPickerHandler handler);
OpenHandler SetOpenHandler(OpenHandler handler);
BeepHandler SetBeepHandler(BeepHandler handler);
// Tests replace the wait so that a case never blocks for seconds.
SleepHandler SetSleepHandler(SleepHandler handler);

// True for the targets OpenInDefaultProgram may hand on.
bool IsOpenable(const QString &target);

} // namespace Platform
