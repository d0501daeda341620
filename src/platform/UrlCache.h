#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The program's URL cache as the cleanup walks it: the page downloader's
// disk cache, enumerated entry by entry into a caller's buffer and deleted
// by source address.
//
// An entry written into a buffer is a record followed by its text:
//   bytes 0-3   the record's size (RecordSize), little-endian
//   bytes 4-11  the address of the source-address text, little-endian,
//               pointing into the same buffer (0 when the entry has none)
//   bytes 12-15 reserved
//   then the source address, windows-1252, zero-terminated.
namespace UrlCache
{

inline constexpr quint32 RecordSize = 16;

// The folder of the page downloader's disk cache.
QString PageCacheFolder();

// Without a buffer: count is set to the size the first entry needs (0 for
// an empty cache) and 0 is returned. With a buffer of count bytes: the
// first entry is written and an enumeration handle returned (0 = none).
quintptr FindFirstUrlCacheEntry(char *buffer, quint32 &count);
// Without a buffer: count is set to the next entry's size, or 0 when none
// is left. With a buffer of count bytes: the next entry is written and the
// enumeration moves on. False when nothing was written.
bool FindNextUrlCacheEntry(quintptr handle, char *buffer, quint32 &count);
void FindCloseUrlCache(quintptr handle);
// Removes the entry of that source address; false when there is none.
bool DeleteUrlCacheEntry(const QByteArray &sourceUrl);

// The source-address field of a record read out of a buffer.
quintptr SourceUrlAddress(const QByteArray &record);

} // namespace UrlCache
