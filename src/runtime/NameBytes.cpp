#include "runtime/NameBytes.h"

namespace
{

constexpr char16_t kEscape = 0xDC00;

bool Continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at p (at most end - p bytes), or 0:
// no overlong forms, no surrogates, nothing above U+10FFFF.
int SequenceLength(const unsigned char *p, const unsigned char *end)
{
    const unsigned char c = p[0];
    const qsizetype left = end - p;
    if (c >= 0xC2 && c <= 0xDF)
        return left >= 2 && Continuation(p[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !Continuation(p[1]) || !Continuation(p[2]))
            return 0;
        if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] > 0x9F))
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !Continuation(p[1]) || !Continuation(p[2]) || !Continuation(p[3]))
            return 0;
        if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

void AppendUtf8(QByteArray &out, char32_t u)
{
    if (u < 0x80) {
        out += char(u);
    } else if (u < 0x800) {
        out += char(0xC0 | (u >> 6));
        out += char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    } else {
        out += char(0xF0 | (u >> 18));
        out += char(0x80 | ((u >> 12) & 0x3F));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    }
}

} // namespace

namespace NameBytes
{

QString ToText(const char *bytes, qsizetype size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    const auto *end = p + size;
    QString out;
    out.reserve(size);
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            out += QChar(char16_t(c));
            ++p;
            continue;
        }
        const int length = SequenceLength(p, end);
        if (length == 0) {
            out += QChar(char16_t(kEscape + c));
            ++p;
            continue;
        }
        char32_t u = length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
        for (int i = 1; i < length; ++i)
            u = (u << 6) | (p[i] & 0x3F);
        if (u < 0x10000) {
            out += QChar(char16_t(u));
        } else {
            out += QChar(QChar::highSurrogate(u));
            out += QChar(QChar::lowSurrogate(u));
        }
        p += length;
    }
    return out;
}

QByteArray ToBytes(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    const auto *p = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *end = p + text.size();
    while (p < end) {
        const char16_t u = *p++;
        if (u < 0x80) {
            out += char(u);
        } else if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p)) {
            AppendUtf8(out, QChar::surrogateToUcs4(u, *p++));
        } else if (u >= kEscape + 0x80 && u <= kEscape + 0xFF) {
            out += char(u - kEscape);
        } else if (QChar::isSurrogate(u)) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

} // namespace NameBytes
