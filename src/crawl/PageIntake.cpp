#include "crawl/PageIntake.h"

#include "crawl/CrawlState.h"
#include "crawl/CrawlWindow.h"
#include "parsing/clsExtractor.h"
#include "runtime/AnsiText.h"
#include "runtime/MessageLoop.h"
#include "runtime/RuntimeError.h"
#include "runtime/UrlText.h"

int PageIntake::GroupOf(qint32 index)
{
    if (index == 1)
        return 1;
    if (index >= 2 && index <= 6)
        return 2;
    if (index >= 7 && index <= 15)
        return 3;
    if (index >= 16 && index <= 24)
        return 4;
    if (index >= 25 && index <= 32)
        return 5;
    if (index >= 33 && index <= 40)
        return 6;
    if (index >= 41 && index <= 50)
        return 7;
    return 0;
}

PageIntake::PageIntake(CrawlWindow &window) : m_window(window) {}

PageIntake::~PageIntake()
{
    *m_alive = false;
}

const clsExtractor *PageIntake::Extractor(int group) const
{
    return group >= 1 && group <= Groups ? m_extractors[group - 1].get() : nullptr;
}

clsExtractor &PageIntake::ExtractorFor(int group)
{
    std::unique_ptr<clsExtractor> &slot = m_extractors[group - 1];
    if (!slot)
        slot = std::make_unique<clsExtractor>(m_window.Lists());
    return *slot;
}

void PageIntake::SourceSent(quint64 request, const QString &source)
{
    if (request != 0)
        m_sources.insert(request, source);
}

void PageIntake::DownloadComplete(qint32 Index, const QString &URL, const QByteArray &Data, quint64 request)
{
    QString source;
    if (Index == 1) {
        const auto sent = m_sources.constFind(request);
        if (sent != m_sources.cend()) {
            source = *sent;
            m_sources.erase(sent);
        } else {
            // A page nobody here asked for: the current source stands.
            source = CrawlState::Program().MainURL;
        }
    }
    m_waiting.enqueue(Page{Index, URL, Data, source});
    if (m_busy)
        return;
    m_busy = true;
    while (!m_waiting.isEmpty()) {
        const Page page = m_waiting.dequeue();
        if (!Process(page))
            return;
    }
    m_busy = false;
}

bool PageIntake::Process(const Page &page)
{
    const std::shared_ptr<bool> alive = m_alive;
    const QByteArray &Text = page.data;
    const int group = GroupOf(page.index);
    if (AnsiText::TrimBlanks(Text).isEmpty() || group == 0)
        return true;

    // The mode and the boxes as they stand when the page comes in.
    bool engines = false;
    bool excludeEmails = false;
    bool buildKB = false;
    ResumeNext([&] { engines = m_window.SearchType() == 0; });
    ResumeNext([&] { excludeEmails = m_window.ExcludeEmails(); });
    ResumeNext([&] { buildKB = m_window.BuildKnowledgeBase(); });
    const bool hasAt = Text.contains('@');

    clsExtractor *extractor = nullptr;
    ResumeNext([&] { extractor = &ExtractorFor(group); });
    if (!extractor)
        return true;

    const QString url = AnsiText::TrimBlanks(page.url);
    // A source page's links go to "Main Pages", from the source address it
    // was requested under; any other page's to "Link Pages", from its own.
    const bool sourcePage = page.index == 1;
    QByteArray Base;
    ResumeNext([&] {
        // Letters that windows-1252 lacks go in the form the request took,
        // so that the links resolved against the address ask for its folder.
        const QString address = sourcePage ? AnsiText::TrimBlanks(page.source) : url;
        Base = extractor->MakeBaseURL(AnsiText::Encode(
            UrlText::PercentEncode(address, [](QStringView c) { return AnsiText::IsEncodable(c); })));
    });
    if (!*alive)
        return false;
    ResumeNext([&] {
        if (sourcePage)
            engines ? extractor->FetchLinks(Text, Base) : extractor->FetchURLLinks(Text, Base);
        else
            engines ? extractor->FetchDetails(Text, Base) : extractor->FetchURLDetails(Text, Base);
    });
    if (!*alive)
        return false;
    YieldToMessageLoop();
    if (!*alive)
        return false;
    if (!excludeEmails && hasAt)
        ResumeNext([&] { extractor->ExtractEmails(Text); });
    if (sourcePage || !*alive)
        return *alive;
    YieldToMessageLoop();
    if (!*alive)
        return false;
    if (buildKB) {
        ResumeNext([&] { m_window.SaveTaxonomy(url, Text); });
        if (!*alive)
            return false;
        YieldToMessageLoop();
    }
    return *alive;
}
