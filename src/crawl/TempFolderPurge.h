#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <sys/types.h>

// The clean-up of the program's temp folder during a run: every file last
// written more than five minutes back is deleted, then the subfolders are
// removed. It never yields, but its message box lets timers tick: a purge
// started while that box is open returns at once.
//
// A listed file or subfolder that is gone by its turn (another running copy
// of the program removed it) is passed over without a word. Other failures
// end the current folder's clean-up: a denied access or a file or folder
// that cannot be removed (in use, protected, not empty) silently; anything
// else with "ClearAllPath-> " and the description. A system that
// cannot change a mode without following a link leaves the mode as it is,
// and the file is still removed when old. Each folder is held open while it
// is cleaned and its entries are named relative to it, so symbolic links
// are removed as links and never followed, whatever changes in the folder
// meanwhile.
namespace TempFolderPurge
{

// True when more than five minute boundaries of the local clock lie between
// the file's last write and now, or when its time cannot be read.
bool FileIsOld(const QString &Path, const QDateTime &now = QDateTime::currentDateTime());

void CleanAllPath(QString Path);

// One listing's files of Path: attributes cleared, the old ones deleted. False when a failure ended the
// folder's clean-up.
bool CleanListedFiles(const QString &Path, const QStringList &names);

// Sets the mode of the entry name of the open folder dir, never a link's
// target; gives 0 or the system's error number. The system's call unless a
// test puts another in its place.
using ChangeModeHandler = std::function<int(int dir, const char *name, mode_t mode)>;
// Installs a handler (an empty one restores the system's) and returns the previous one.
ChangeModeHandler SetChangeModeHandler(ChangeModeHandler handler);

} // namespace TempFolderPurge
