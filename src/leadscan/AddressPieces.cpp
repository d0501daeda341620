#include "leadscan/AddressPieces.h"

#include "parsing/ParsingPatterns.h"

#include <cstring>

namespace
{

bool IsAlnum(char byte)
{
    const auto c = static_cast<unsigned char>(byte);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

const char *Find(const char *from, const char *end, char byte)
{
    const void *found = std::memchr(from, byte, size_t(end - from));
    return found ? static_cast<const char *>(found) : end;
}

// The matches of the address pattern in one run of bytes of its classes
// (and "@"), as the expression's leftmost-first, greedy search finds them:
// a local part runs back to the run's start, the previous match or the
// previous "@"; the domain takes the last "." that a letter or digit
// follows, with at least one byte before it; the match ends where the
// letters and digits after that "." end.
template <typename Visit> bool MatchRun(const char *text, const char *pos, const char *end, Visit &&visit)
{
    while (pos < end) {
        const char *at = Find(pos, end, '@');
        if (at == end)
            return true;
        if (at == pos) {
            ++pos;
            continue;
        }
        const char *domainEnd = Find(at + 1, end, '@');
        const char *dot = nullptr;
        for (const char *p = domainEnd - 2; p >= at + 2; --p) {
            if (*p == '.' && IsAlnum(p[1])) {
                dot = p;
                break;
            }
        }
        if (!dot) {
            pos = at + 1;
            continue;
        }
        const char *matchEnd = dot + 1;
        while (matchEnd < domainEnd && IsAlnum(*matchEnd))
            ++matchEnd;
        RegExpMatch match;
        match.FirstIndex = pos - text;
        match.Length = matchEnd - pos;
        match.Value = QByteArray::fromRawData(pos, match.Length);
        if (!visit(match))
            return false;
        pos = matchEnd;
    }
    return true;
}

} // namespace

namespace AddressPieces
{

void ForEachMatch(const QByteArray &text, const std::function<bool(const RegExpMatch &)> &visit,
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
            if (!MatchRun(data, data + start, data + end, visit))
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
