#pragma once

#include <QString>

namespace MGetFolder
{
// The folder picker, rooted at the file system's root: the chosen folder's
// path, or "" when cancelled or when the item has no file-system path.
QString BrowseForFolder();
} // namespace MGetFolder
