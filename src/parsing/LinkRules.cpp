#include "parsing/LinkRules.h"

#include "runtime/AnsiText.h"
#include "shell/MEmailExtractor.h"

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

bool AddNewLink(const QByteArray &link)
{
    const auto &dictionary = MEmailExtractor::LinkDictionary;
    if (!dictionary || dictionary->Exists(link))
        return false;
    dictionary->Add(link, link);
    return true;
}

QByteArray SiteRoot(const QByteArray &url)
{
    const int slash = AnsiText::InStr(8, url, QByteArrayLiteral("/"));
    return slash == 0 ? url : url.left(slash - 1);
}

} // namespace LinkRules
