#pragma once

#include <QString>

// The program's own temp folder: a per-user folder under the system's temp
// location, never the shared temp folder itself, so a purge of it cannot
// reach other programs' files.
namespace TempPath
{

// The folder with a trailing "/", created (for its owner only) when
// missing; "" when it cannot be made, is not a plain folder of ours, or
// grants any access to group or others.
QString GetTempPath();

} // namespace TempPath
