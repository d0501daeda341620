#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The clean-up of the program's temp folder during a run: every file last
// written more than five minutes back is deleted, then the subfolders are
// removed. It never yields.
//
// Failures end the current folder's clean-up: a denied access or a file or
// folder that cannot be removed (in use, protected, not empty) silently;
// anything else with "ClearAllPath-> " and the description. Each folder is
// held open while it is cleaned and its entries are named relative to it,
// so symbolic links are removed as links and never followed, whatever
// changes in the folder meanwhile.
namespace TempFolderPurge
{

// True when more than five minute boundaries of the local clock lie between
// the file's last write and now, or when its time cannot be read.
bool FileIsOld(const QString &Path, const QDateTime &now = QDateTime::currentDateTime());

void CleanAllPath(QString Path);

// One listing's files of Path: attributes cleared, the old ones deleted. False when a failure ended the
// folder's clean-up.
bool CleanListedFiles(const QString &Path, const QStringList &names);

} // namespace TempFolderPurge
