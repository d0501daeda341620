#pragma once

#include <QString>

// Where the page downloader keeps its disk cache: "Cache/" in the program
// folder, with one trailing "/". The cleanup empties it.
namespace PageCache
{

QString Folder();

} // namespace PageCache
