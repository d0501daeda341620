#include "parsing/clsExtractor.h"

#include "parsing/Import_Bookmark.h"
#include "parsing/LinkRules.h"
#include "runtime/AnsiText.h"
#include "runtime/MessageLoop.h"
#include "runtime/RuntimeError.h"

#include <memory>

namespace
{
const QByteArray kHttp = QByteArrayLiteral("http://");
// "HREF=" and the opening quote of a match.
constexpr qsizetype kHrefPrefix = 6;
// Source-page links taken between two turns of the message loop: an index
// page of tens of thousands of links would otherwise hold the window.
constexpr int kLinksPerYield = 500;

// A relative link of the URL modes against a base or root.
QByteArray Resolve(const QByteArray &base, const QByteArray &link)
{
    if (link.startsWith('/'))
        return base + link;
    if (link.startsWith("../"))
        return base + link.mid(2);
    return base + '/' + link;
}

// The items of FilterList, lower case, parsed again whenever the list
// changes. Text after the last "#" counts as one more item.
class FilterItems
{
public:
    bool OccursIn(const QString &FilterList, const QByteArray &suffix)
    {
        if (!m_parsed || FilterList != m_source)
            parse(FilterList);
        const QByteArray lower = AnsiText::Lower(suffix);
        for (const QByteArray &item : m_items)
            if (lower.contains(item))
                return true;
        return false;
    }

private:
    void parse(const QString &FilterList)
    {
        m_source = FilterList;
        m_items.clear();
        for (const QByteArray &raw : AnsiText::Encode(m_source).split('#')) {
            const QByteArray item = AnsiText::TrimBlanks(raw);
            if (!item.isEmpty())
                m_items.append(AnsiText::Lower(item));
        }
        m_parsed = true;
    }

    bool m_parsed = false;
    QString m_source;
    QList<QByteArray> m_items;
};

bool AnyEqualIgnoringCase(const QList<QByteArray> &rows, const QByteArray &text)
{
    for (const QByteArray &row : rows)
        if (AnsiText::EqualIgnoringCase(row, text))
            return true;
    return false;
}

// Steps 1 to 7 of the acceptance of one address V. Returns false when the
// lists went away during a yield.
bool TakeAddress(ExtractorLists &lists, const ListsGuard &guard, FilterItems &filter, const QByteArray &V)
{
    const qsizetype at = V.indexOf('@');
    const QByteArray local = V.left(at);
    const QByteArray domain = V.mid(at + 1);
    const qsizetype dot = domain.indexOf('.');
    if (dot < 0 || !filter.OccursIn(lists.Context().FilterList, domain.mid(dot)))
        return true;

    YieldToMessageLoop();
    if (!guard.Alive())
        return false;
    bool failed = LinkRules::HitsSelectedDomain(lists, domain);

    YieldToMessageLoop();
    if (!guard.Alive())
        return false;
    bool included = false;
    const qint16 typeOption = lists.ExcludeOption();
    if (typeOption == 0) {
        failed = failed || AnyEqualIgnoringCase(lists.SelectedExcludedTypes(), local);
    } else if (typeOption == 1) {
        YieldToMessageLoop();
        if (!guard.Alive())
            return false;
        included = AnyEqualIgnoringCase(lists.SelectedIncludedTypes(), local);
    }

    const qint16 addOption = lists.ExcludeOption();
    if (addOption != 0 && addOption != 1)
        return true;
    YieldToMessageLoop();
    if (!guard.Alive())
        return false;
    if (failed || (addOption == 1 && !included))
        return true;

    // From the result-list test to the adding nothing yields, so a page
    // parsed meanwhile cannot slip the same address in between.
    if (lists.MailListHas(V))
        return true;
    qint32 limit = 0;
    // A limit text that is no number adds nothing while it stands.
    if (!ResumeNext([&] { limit = AnsiText::ToInt32(lists.LeadsLimitText()); }))
        return true;
    const std::shared_ptr<ScriptingDictionary> dictionary = lists.Context().EmailDictionary;
    if (!dictionary || qint64(dictionary->Count()) + 1 > limit || dictionary->Exists(V))
        return true;
    dictionary->Add(V, V);
    lists.AppendMailList(V);
    qint32 &LeadCount = lists.Context().LeadCount;
    ++LeadCount;
    lists.ShowLeadCount(LeadCount);
    return true;
}
} // namespace

QByteArray clsExtractor::MakeBaseURL(const QByteArray &URL)
{
    const QByteArray url = URL;
    // The scheme's own slashes never count: "https://host" is its own base.
    const int shift = LinkRules::SchemeShift(url);
    const qsizetype last = url.lastIndexOf('/') + 1;
    const int dbl = AnsiText::InStr(9 + shift, url, QByteArrayLiteral("//"));
    YieldToMessageLoop();
    if (last < 8 + shift)
        return url;
    if (dbl != 0)
        return QByteArray();
    return url.left(last - 1);
}

void clsExtractor::ExtractEmails(const QByteArray &Text)
{
    ExtractorLists &lists = m_lists;
    const ListsGuard guard(lists);
    const std::shared_ptr<RegExp> regex = lists.Context().EmailRegex;
    if (!regex)
        return;
    const QByteArray text = Text;
    FilterItems filter;
    regex->ForEachMatch(text, [&](const RegExpMatch &match) {
        bool alive = true;
        ResumeNext([&] { alive = TakeAddress(lists, guard, filter, match.Value); });
        return alive && guard.Alive();
    });
}

void clsExtractor::FetchURLDetails(const QByteArray &Text, const QByteArray &URL)
{
    ExtractorLists &lists = m_lists;
    const ListsGuard guard(lists);
    const std::shared_ptr<RegExp> regex = lists.Context().HrefRegex;
    if (!regex)
        return;
    const QByteArray text = Text;
    const QByteArray root = LinkRules::SiteRoot(URL);
    regex->ForEachMatch(text, [&](const RegExpMatch &match) {
        bool alive = true;
        ResumeNext([&] {
            YieldToMessageLoop();
            if (!(alive = guard.Alive()))
                return;
            const QByteArray &T = match.Value;
            const QByteArray L = T.mid(kHrefPrefix);
            // Only http links are followed; another scheme is no relative link.
            if (LinkRules::HasOtherScheme(L))
                return;
            if (LinkRules::ContainsIgnoringCase(T, kHttp)) {
                if (!LinkRules::ContainsIgnoringCase(T, root) || LinkRules::HitsSelectedDomain(lists, T))
                    return;
                YieldToMessageLoop();
                if (!(alive = guard.Alive()))
                    return;
                if (!L.contains('@') && LinkRules::AddNewLink(lists, L))
                    lists.AppendDetails(L);
            } else {
                const QByteArray candidate = Resolve(root, L);
                YieldToMessageLoop();
                if (!(alive = guard.Alive()))
                    return;
                if (LinkRules::HitsSelectedDomain(lists, candidate) || (root + L).contains('@'))
                    return;
                if (LinkRules::AddNewLink(lists, candidate))
                    lists.AppendDetails(candidate);
            }
        });
        return alive;
    });
}

void clsExtractor::FetchURLLinks(const QByteArray &Text, const QByteArray &BaseURL)
{
    ExtractorLists &lists = m_lists;
    const ListsGuard guard(lists);
    const std::shared_ptr<RegExp> regex = lists.Context().HrefRegex;
    if (!regex)
        return;
    const QByteArray text = Text;
    const QByteArray base = BaseURL;
    int sinceYield = 0;
    regex->ForEachMatch(text, [&](const RegExpMatch &match) {
        ResumeNext([&] {
            const QByteArray &T = match.Value;
            const QByteArray L = T.mid(kHrefPrefix);
            if (LinkRules::HasOtherScheme(L))
                return;
            QByteArray candidate;
            if (LinkRules::ContainsIgnoringCase(T, kHttp)) {
                if (T.contains('@'))
                    return;
                candidate = L;
            } else {
                if ((base + L).contains('@'))
                    return;
                candidate = Resolve(base, L);
            }
            if (LinkRules::AddNewLink(lists, candidate))
                lists.AppendResult(candidate);
        });
        if (++sinceYield < kLinksPerYield)
            return true;
        sinceYield = 0;
        YieldToMessageLoop();
        return guard.Alive();
    });
}

void clsExtractor::FetchLinks(const QByteArray &Text, const QByteArray &)
{
    ExtractorLists &lists = m_lists;
    const ListsGuard guard(lists);
    lists.Context().LinkQueueMode = 1;
    Import_Bookmark::GetLinks(lists, Text);
    if (!guard.Alive())
        return;
    ParsingContext &context = lists.Context();
    context.MainLinksFound = qint16(qMin<qint32>(lists.ResultCount(), 32767));
    if (context.MainLinksFound > 0)
        context.EmptyPageWaited = false;
}

void clsExtractor::FetchDetails(const QByteArray &Text, QByteArray &URL)
{
    ExtractorLists &lists = m_lists;
    URL = LinkRules::SiteRoot(URL);
    lists.Context().LinkQueueMode = 2;
    Import_Bookmark::GetDetailLinks(lists, URL, Text);
}
