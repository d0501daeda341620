#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// What the .xls reader helper sends back on its standard output: records
// of a tag byte, a 32-bit big-endian length and that many bytes.
//   Opened: 32-bit 1 when the library opened the file, else 0, then the
//           32-bit number of worksheets.
//   CellRecord: the 32-bit row (from 1), then the cell's text in UTF-8.
//   End: the column was sent whole.
namespace XlsRecords
{

enum Tag : char { Opened = 'O', CellRecord = 'C', End = 'E' };

inline QByteArray Number(quint32 value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

inline quint32 NumberAt(const QByteArray &data, qsizetype at)
{
    return (quint32(uchar(data.at(at))) << 24) | (quint32(uchar(data.at(at + 1))) << 16) |
           (quint32(uchar(data.at(at + 2))) << 8) | quint32(uchar(data.at(at + 3)));
}

inline QByteArray Record(Tag tag, const QByteArray &payload)
{
    return tag + Number(quint32(payload.size())) + payload;
}

// The whole records of out, up to the first incomplete one.
inline QList<QPair<char, QByteArray>> Records(const QByteArray &out)
{
    QList<QPair<char, QByteArray>> records;
    qsizetype at = 0;
    while (at + 5 <= out.size()) {
        const quint32 length = NumberAt(out, at + 1);
        if (quint64(at) + 5 + length > quint64(out.size()))
            break;
        records.append({out.at(at), out.mid(at + 5, qsizetype(length))});
        at += 5 + qsizetype(length);
    }
    return records;
}

} // namespace XlsRecords
