#include "leadscan/AddressPieces.h"

#include "parsing/ParsingPatterns.h"

#include <cstring>

namespace AddressPieces
{

void ForEachMatch(const RegExp &re, const QByteArray &text,
                  const std::function<bool(const RegExpMatch &)> &visit,
                  const std::function<bool()> &betweenPieces, qsizetype pieceSize)
{
    using ParsingPatterns::InEmailRun;
    const char *data = text.constData();
    const qsizetype size = text.size();
    pieceSize = qMax<qsizetype>(pieceSize, 1);
    qsizetype pos = 0;
    // Where the last searched run ended: a run never starts before it.
    qsizetype floor = 0;
    qsizetype nextBreak = pieceSize;
    while (pos < size) {
        const qsizetype limit = qMin(size, nextBreak);
        const void *found = std::memchr(data + pos, '@', size_t(limit - pos));
        if (!found) {
            pos = limit;
        } else {
            const qsizetype at = static_cast<const char *>(found) - data;
            qsizetype start = at;
            while (start > floor && InEmailRun(data[start - 1]))
                --start;
            qsizetype end = at + 1;
            while (end < size && InEmailRun(data[end]))
                ++end;
            bool go = true;
            const QByteArray run = QByteArray::fromRawData(data + start, end - start);
            re.ForEachMatch(run, [&](const RegExpMatch &match) {
                RegExpMatch inText = match;
                inText.FirstIndex += start;
                go = visit(inText);
                return go;
            });
            if (!go)
                return;
            floor = end;
            pos = end;
        }
        if (pos >= nextBreak && pos < size) {
            if (!betweenPieces())
                return;
            nextBreak = pos + pieceSize;
        }
    }
}

} // namespace AddressPieces
