#include "runtime/AnsiText.h"

#include "runtime/RuntimeError.h"

#include <cmath>
#include <limits>

namespace AnsiText
{

namespace
{
// windows-1252 codes 0x80..0x9F; 0 marks the five unassigned codes.
const char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int CodeOf(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    // The five unassigned codes stand for themselves both ways.
    if (u >= 0x80 && u < 0xA0 && kHigh[u - 0x80] == 0)
        return u;
    return -1;
}

QChar CharOf(unsigned char c)
{
    if (c >= 0x80 && c < 0xA0)
        return kHigh[c - 0x80] ? QChar(kHigh[c - 0x80]) : QChar(char16_t(c));
    return QChar(char16_t(c));
}

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ');
}
} // namespace

QByteArray Encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const int code = CodeOf(ch);
        out.append(code < 0 ? '?' : char(code));
    }
    return out;
}

QString Decode(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *to = out.data();
    for (char c : bytes)
        *to++ = CharOf(static_cast<unsigned char>(c));
    return out;
}

bool IsEncodable(QStringView text)
{
    for (QChar ch : text)
        if (CodeOf(ch) < 0)
            return false;
    return true;
}

QString LTrimBlanks(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return text.mid(i);
}

QString RTrimBlanks(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && IsBlank(text[n - 1]))
        --n;
    return text.left(n);
}

QString TrimBlanks(const QString &text)
{
    return LTrimBlanks(RTrimBlanks(text));
}

QByteArray TrimBlanks(const QByteArray &text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == ' ')
        ++b;
    while (e > b && text[e - 1] == ' ')
        --e;
    return text.mid(b, e - b);
}

char LowerChar(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z')
        return char(u + 32);
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7)
        return char(u + 32);
    switch (u) {
    case 0x8A:
        return char(0x9A);
    case 0x8C:
        return char(0x9C);
    case 0x8E:
        return char(0x9E);
    case 0x9F:
        return char(0xFF);
    default:
        return c;
    }
}

namespace
{
// Whole pages go through Lower, so it looks the codes up in a table.
struct CaseTable {
    char lower[256];
    CaseTable()
    {
        for (int c = 0; c < 256; ++c)
            lower[c] = LowerChar(char(c));
    }
};
const CaseTable &Cases()
{
    static const CaseTable table;
    return table;
}
} // namespace

QByteArray Lower(const QByteArray &text)
{
    const CaseTable &table = Cases();
    QByteArray out(text.size(), Qt::Uninitialized);
    char *to = out.data();
    for (char c : text)
        *to++ = table.lower[static_cast<unsigned char>(c)];
    return out;
}

QString Lower(const QString &text)
{
    QString out(text);
    for (QChar &ch : out) {
        const int code = CodeOf(ch);
        if (code >= 0)
            ch = CharOf(static_cast<unsigned char>(LowerChar(char(code))));
    }
    return out;
}

bool EqualIgnoringCase(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (LowerChar(a[i]) != LowerChar(b[i]))
            return false;
    return true;
}

namespace
{
template <typename Text> int InStrOf(int start, const Text &haystack, const Text &needle)
{
    if (start < 1)
        Raise(5);
    if (start > haystack.size())
        return 0;
    const qsizetype at = haystack.indexOf(needle, start - 1);
    return at < 0 ? 0 : int(at + 1);
}
} // namespace

int InStr(int start, const QByteArray &haystack, const QByteArray &needle)
{
    return InStrOf(start, haystack, needle);
}

int InStr(int start, const QString &haystack, const QString &needle)
{
    return InStrOf(start, haystack, needle);
}

int InStrIgnoringCase(int start, const QByteArray &haystack, const QByteArray &needle)
{
    if (start < 1)
        Raise(5);
    if (start > haystack.size())
        return 0;
    const QByteArray wanted = Lower(needle);
    if (wanted.isEmpty())
        return start;
    // Lowered a block at a time, so that a match near the start of a long
    // page costs no more than its block, and no copy of the page is made.
    constexpr qsizetype Block = 64 * 1024;
    const qsizetype overlap = wanted.size() - 1;
    for (qsizetype from = start - 1; from + wanted.size() <= haystack.size(); from += Block) {
        const qsizetype length = qMin(Block + overlap, haystack.size() - from);
        const QByteArray piece = Lower(QByteArray::fromRawData(haystack.constData() + from, length));
        const qsizetype at = piece.indexOf(wanted);
        if (at >= 0)
            return int(from + at + 1);
    }
    return 0;
}

QByteArray Mid(const QByteArray &text, int start, int length)
{
    if (start < 1)
        Raise(5);
    return text.mid(start - 1, length);
}

QString Mid(const QString &text, int start, int length)
{
    if (start < 1)
        Raise(5);
    return text.mid(start - 1, length);
}

namespace
{
// Parses a numeric text: optional blanks, sign, digits with at most one
// decimal point, optional blanks. Returns false when it is no number.
bool ParseNumber(const QString &text, double &value)
{
    const QString t = TrimBlanks(text);
    if (t.isEmpty())
        return false;
    qsizetype i = 0;
    bool negative = false;
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')) {
        negative = t[i] == QLatin1Char('-');
        ++i;
        while (i < t.size() && IsBlank(t[i]))
            ++i;
    }
    bool digits = false, point = false;
    QString clean;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits = true;
            clean.append(c);
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            clean.append(c);
        } else {
            return false;
        }
    }
    if (!digits)
        return false;
    bool ok = false;
    value = clean.toDouble(&ok);
    if (!ok)
        return false;
    if (negative)
        value = -value;
    return true;
}

double RoundHalfEven(double v)
{
    return std::nearbyint(v);
}
} // namespace

bool IsNumeric(const QString &text)
{
    double v;
    return ParseNumber(text, v);
}

double ToDouble(const QString &text)
{
    double v;
    if (!ParseNumber(text, v))
        Raise(13);
    return v;
}

qint16 RoundToInt16(double value)
{
    const double r = RoundHalfEven(value);
    if (!(r >= std::numeric_limits<qint16>::min() && r <= std::numeric_limits<qint16>::max()))
        Raise(6);
    return qint16(r);
}

qint32 RoundToInt32(double value)
{
    const double r = RoundHalfEven(value);
    if (!(r >= std::numeric_limits<qint32>::min() && r <= std::numeric_limits<qint32>::max()))
        Raise(6);
    return qint32(r);
}

qint16 ToInt16(const QString &text)
{
    return RoundToInt16(ToDouble(text));
}
qint32 ToInt32(const QString &text)
{
    return RoundToInt32(ToDouble(text));
}

} // namespace AnsiText
