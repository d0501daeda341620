#pragma once

#include "runtime/ProfileFile.h"

#include <QString>

// The program folder and one-value access to profile (INI) files in it.
namespace ini
{

// The program folder: $VANTREL_HOME, else ~/.local/share/Vantrel/, always
// ending in exactly one "/".
QString GetAppPath();

// Makes a relative $VANTREL_HOME absolute, against the working folder of
// this moment, so that the program folder stays where it is when the
// working folder changes. The program's start calls it once.
void AnchorProgramFolder();

// The value of Key in [Section] of the profile file GetAppPath() + FileName,
// or Default when the file, section or key is missing; at most 78 characters
// come back, with leading blanks removed.
QString ReadINI(const QString &FileName, const QString &Section, const QString &Key, const QString &Default);

// Writes Value under Key in [Section], creating file, section and key as
// needed. A file that cannot be written reports nothing.
void WriteINI(const QString &FileName, const QString &Section, const QString &Key, const QString &Value);

} // namespace ini
