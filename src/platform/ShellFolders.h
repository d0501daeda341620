#pragma once

#include <QString>

// The user's special folders.
namespace ShellFolders
{

// The user's Favorites folder: the FavoritesFolder setting ("~/Favorites"
// unless set), with a leading "~" standing for the home folder, without a
// trailing "/". "" when the setting is empty.
QString FavoritesPath();

} // namespace ShellFolders
