#include "parsing/LinkRules.h"

#include "runtime/AnsiText.h"

namespace LinkRules
{

bool ContainsIgnoringCase(const QByteArray &text, const QByteArray &needle)
{
    return AnsiText::Lower(text).contains(AnsiText::Lower(needle));
}

bool StartsWithIgnoringCase(const QByteArray &text, const QByteArray &prefix)
{
    return text.size() >= prefix.size() && AnsiText::EqualIgnoringCase(text.left(prefix.size()), prefix);
}

bool IsHttp(const QByteArray &link)
{
    return StartsWithIgnoringCase(link, QByteArrayLiteral("http://"));
}

bool HitsSelectedDomain(ExtractorLists &lists, const QByteArray &text)
{
    const QList<QByteArray> domains = lists.SelectedDomains();
    if (domains.isEmpty())
        return false;
    const QByteArray lower = AnsiText::Lower(text);
    for (const QByteArray &domain : domains)
        if (lower.contains(AnsiText::Lower(domain)))
            return true;
    return false;
}

bool AddNewLink(ExtractorLists &lists, const QByteArray &link)
{
    const auto &dictionary = lists.Context().LinkDictionary;
    if (!dictionary || dictionary->Exists(link))
        return false;
    dictionary->Add(link, link);
    return true;
}

int SchemeShift(const QByteArray &url)
{
    return StartsWithIgnoringCase(url, QByteArrayLiteral("https://")) ? 1 : 0;
}

bool HasOtherScheme(const QByteArray &link)
{
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (link.isEmpty() || !letter(link[0]))
        return false;
    for (qsizetype i = 1; i < link.size(); ++i) {
        const char c = link[i];
        if (c == ':')
            return !StartsWithIgnoringCase(link, QByteArrayLiteral("http://"));
        if (!(letter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))
            return false;
    }
    return false;
}

QByteArray SiteRoot(const QByteArray &url)
{
    const int slash = AnsiText::InStr(8 + SchemeShift(url), url, QByteArrayLiteral("/"));
    return slash == 0 ? url : url.left(slash - 1);
}

} // namespace LinkRules
