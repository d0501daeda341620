#include "runtime/UrlText.h"

#include <QList>

namespace UrlText
{

namespace
{
bool IsHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

// A character as one or, beyond the first plane, two UTF-16 units.
qsizetype CharacterLength(QStringView text, qsizetype at)
{
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

QString EncodePart(QStringView part, const std::function<bool(QStringView)> &keep)
{
    bool strayPercent = false;
    for (qsizetype i = 0; i < part.size() && !strayPercent; ++i)
        strayPercent = part[i] == QLatin1Char('%') &&
                       !(i + 2 < part.size() && IsHexDigit(part[i + 1]) && IsHexDigit(part[i + 2]));
    QString out;
    for (qsizetype i = 0; i < part.size();) {
        const QStringView character = part.mid(i, CharacterLength(part, i));
        i += character.size();
        if (strayPercent && character == QLatin1String("%"))
            out += QStringLiteral("%25");
        else if (keep(character))
            out += character;
        else
            out += QString::fromLatin1(character.toUtf8().toPercentEncoding());
    }
    return out;
}

// Where the parts begin: scheme and "//", authority, path, query, fragment.
QList<qsizetype> PartStarts(const QString &url)
{
    QList<qsizetype> starts{0};
    qsizetype at = 0;
    const qsizetype scheme = url.indexOf(QStringLiteral("://"));
    const auto before = [&](qsizetype from, QStringView ends) {
        while (from < url.size() && !ends.contains(url[from]))
            ++from;
        return from;
    };
    if (scheme > 0 && before(0, u"/?#") == scheme + 1) {
        at = scheme + 3;
        starts.append(at);
        at = before(at, u"/?#");
        starts.append(at);
    }
    at = before(at, u"?#");
    starts.append(at);
    if (at < url.size() && url[at] == QLatin1Char('?'))
        starts.append(before(at, u"#"));
    return starts;
}
} // namespace

QString PercentEncode(const QString &url, const std::function<bool(QStringView character)> &keep)
{
    bool allKept = true;
    for (qsizetype i = 0; i < url.size() && allKept;) {
        const qsizetype length = CharacterLength(url, i);
        allKept = keep(QStringView(url).mid(i, length));
        i += length;
    }
    if (allKept)
        return url;
    QList<qsizetype> starts = PartStarts(url);
    starts.append(url.size());
    QString out;
    for (qsizetype k = 0; k + 1 < starts.size(); ++k)
        out += EncodePart(QStringView(url).mid(starts[k], starts[k + 1] - starts[k]), keep);
    return out;
}

} // namespace UrlText
