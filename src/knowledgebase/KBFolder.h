#pragma once

#include <QString>

// The folder of one knowledge base, as the writer makes it: an absolute
// path whose last component is the knowledge base's name (base, date
// "mm-dd-yy" and time "HHMM", joined by "-").
namespace KBFolder
{

// True only for such a folder of that name; never for the root, the home
// folder, an empty or relative path, or a name the writer would not make.
bool IsOwnFolder(const QString &path, const QString &kbName);

// True for a name that can be one entry of a folder and stays in it: not
// empty, not "." or "..", no "/" or NUL, and no longer than a file name may be.
bool IsStorableName(const QString &name);

// Deletes the folder with everything in it, read-only entries included.
// Error 76 when it does not exist, 70 when something in it cannot be removed.
void DeleteWithForce(const QString &path);

} // namespace KBFolder
