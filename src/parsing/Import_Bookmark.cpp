#include "parsing/Import_Bookmark.h"

#include "parsing/LinkRules.h"
#include "runtime/AnsiText.h"
#include "runtime/MessageLoop.h"
#include "runtime/RuntimeError.h"

#include <QFile>
#include <array>
#include <limits>

namespace Import_Bookmark
{

namespace
{
const QByteArray kStart = QByteArrayLiteral("href=");
const QByteArray kEnd = QByteArrayLiteral("</a>");
// What ends an unquoted or double-quoted link value.
const QByteArray kValueEnd = QByteArrayLiteral(" >\"\r\n");
constexpr qint32 kNoneFound = std::numeric_limits<qint16>::max();

// 1-based position of the first of chars at or after start, 0 when none.
qint32 FirstOf(qint32 start, const QByteArray &text, const QByteArray &chars)
{
    std::array<bool, 256> wanted{};
    for (char c : chars)
        wanted[static_cast<unsigned char>(c)] = true;
    for (qsizetype i = qMax(start, 1) - 1; i < text.size(); ++i)
        if (wanted[static_cast<unsigned char>(text[i])])
            return qint32(i + 1);
    return 0;
}

// The anchor walk: every span from "href=" to the next "</a>", in any case,
// handed on as "<a " and the span of the original text.
template <typename Visit> void WalkAnchors(ExtractorLists &lists, const QByteArray &Html, Visit visit)
{
    const ListsGuard guard(lists);
    const QByteArray lower = AnsiText::Lower(Html);
    qsizetype href = lower.indexOf(kStart);
    while (href >= 0) {
        YieldToMessageLoop();
        if (!guard.Alive())
            return;
        const qsizetype end = lower.indexOf(kEnd, href + 1);
        if (end < 0)
            return;
        const QByteArray anchor = QByteArrayLiteral("<a ") + Html.mid(href, end + kEnd.size() - href);
        href = lower.indexOf(kStart, end + 1);
        ResumeNext([&] { visit(anchor); });
    }
}

bool EndsWithAny(const QByteArray &lower, std::initializer_list<const char *> endings)
{
    for (const char *ending : endings)
        if (lower.endsWith(ending))
            return true;
    return false;
}

// R1 to R4 of the link-page scan, and R5 when withArchives.
bool Rejected(const QByteArray &text, bool withArchives)
{
    const QByteArray lower = AnsiText::Lower(text);
    if (lower.contains("javascript") || text.contains('@'))
        return true;
    if (AnsiText::InStr(8, lower, QByteArrayLiteral("http")) != 0)
        return true;
    if (EndsWithAny(lower, {".css"}))
        return true;
    return withArchives && EndsWithAny(lower, {".exe", ".zip"});
}

void AppendIfNew(ExtractorLists &lists, const QByteArray &link,
                 const std::function<void(const QByteArray &)> &append)
{
    if (LinkRules::AddNewLink(lists, link))
        append(link);
}
} // namespace

QByteArray ReadWholeFile(const QString &Path)
{
    QFile file(Path);
    if (Path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("#ERROR#");
    const qint64 length = file.size();
    QByteArray text = file.read(length);
    if (file.error() != QFileDevice::NoError || text.size() != length)
        return QByteArrayLiteral("#ERROR#");
    return text;
}

qint16 InStrAny(qint32 Start, const QByteArray &Text, const QByteArray &Chars)
{
    const qint32 at = FirstOf(Start, Text, Chars);
    if (at == 0)
        return qint16(kNoneFound);
    if (at > kNoneFound)
        Raise(6);
    return qint16(at);
}

QByteArray LinkOfAnchor(const QByteArray &AnchorText)
{
    const qint32 p = AnsiText::InStrIgnoringCase(1, AnchorText.left(kNoneFound), kStart);
    const qint32 s = p + kStart.size();
    QByteArray link;
    // An end beyond the 16-bit positions overflows and leaves the link empty.
    ResumeNext([&] {
        const qint16 e = InStrAny(s + 1, AnchorText, kValueEnd);
        link = AnsiText::Lower(AnsiText::Mid(AnchorText, s, e - s));
    });
    if (link.startsWith('"'))
        link.remove(0, 1);
    return link;
}

void ExtractLink(ExtractorLists &lists, const QByteArray &AnchorText, qint16 QueueMode)
{
    const QByteArray link = LinkOfAnchor(AnchorText);
    if (link.contains('+') || link.contains("mailto:"))
        return;
    if (LinkRules::HitsSelectedDomain(lists, link))
        return;
    if (!lists.SearchEnginesChosen()) {
        if (LinkRules::IsHttp(link))
            lists.AppendURLList(link);
        return;
    }
    if (QueueMode == 1) {
        if (LinkRules::IsHttp(link))
            AppendIfNew(lists, link, [&](const QByteArray &l) { lists.AppendResult(l); });
    } else if (QueueMode == 2) {
        if (LinkRules::IsHttp(link) && link.size() >= 11)
            AppendIfNew(lists, link, [&](const QByteArray &l) { lists.AppendDetails(l); });
    }
}

void ExtractDetailLink(ExtractorLists &lists, const QByteArray &BaseURL, const QByteArray &AnchorText,
                       qint16 QueueMode)
{
    const QByteArray link = LinkOfAnchor(AnchorText);
    if (link.contains('+'))
        return;
    if (LinkRules::HitsSelectedDomain(lists, link))
        return;
    if (!lists.SearchEnginesChosen()) {
        AppendIfNew(lists, link, [&](const QByteArray &l) { lists.AppendURLList(l); });
        return;
    }
    if (QueueMode == 1) {
        if (!Rejected(link, false) && LinkRules::IsHttp(link))
            AppendIfNew(lists, link, [&](const QByteArray &l) { lists.AppendResult(l); });
        return;
    }
    if (QueueMode != 2)
        return;

    const qsizetype dot = BaseURL.indexOf('.');
    const QByteArray siteKey = dot < 0 ? BaseURL : BaseURL.mid(dot + 1);
    QByteArray candidate;
    if (LinkRules::IsHttp(link))
        candidate = link;
    else if (link.startsWith('/'))
        candidate = BaseURL + link;
    else if (link.startsWith("./"))
        candidate = BaseURL + link.mid(1);
    else if (link.startsWith("../"))
        candidate = BaseURL + link.mid(2);
    else
        candidate = BaseURL + '/' + link;
    if (Rejected(candidate, true))
        return;
    if (candidate.contains(siteKey) && LinkRules::IsHttp(candidate) && candidate.size() >= 11)
        AppendIfNew(lists, candidate, [&](const QByteArray &l) { lists.AppendDetails(l); });
}

void GetLinks(ExtractorLists &lists, const QByteArray &Html)
{
    const qint16 mode = lists.Context().LinkQueueMode;
    WalkAnchors(lists, Html, [&](const QByteArray &anchor) { ExtractLink(lists, anchor, mode); });
}

void GetDetailLinks(ExtractorLists &lists, const QByteArray &BaseURL, const QByteArray &Html)
{
    const qint16 mode = lists.Context().LinkQueueMode;
    const QByteArray base = BaseURL;
    WalkAnchors(lists, Html, [&](const QByteArray &anchor) { ExtractDetailLink(lists, base, anchor, mode); });
}

} // namespace Import_Bookmark
