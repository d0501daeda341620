#pragma once

#include <QString>

// File names are matched without regard to letter case, as the original
// file system did: "img_Button_Close.gif" and "img_Button_close.gif" are one
// file.
namespace FileNames
{

// The path of the entry of folder whose name equals name ignoring case; an
// exact match wins. When there is none, folder + "/" + name, so that opening
// it reports the missing file.
QString FindIgnoringCase(const QString &folder, const QString &name);

} // namespace FileNames
