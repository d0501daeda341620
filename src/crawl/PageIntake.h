#pragma once

#include <QByteArray>
#include <QHash>
#include <QQueue>
#include <QString>
#include <memory>

class CrawlWindow;
class clsExtractor;

// Runs every page that the downloader delivers through the pipeline: its
// links into the crawl queues, its addresses into the result list, and (for
// pages of the queues, while a knowledge base is built) the knowledge-base
// save. The stages yield to the message loop between them.
//
// One page at a time: a page that arrives while another is in the pipeline
// (inside one of its yields) waits in arrival order and runs when the
// current page is done, so every page is processed once and whole and the
// nesting stays bounded however many pages are in flight.
class PageIntake
{
public:
    // Extractor groups: 1 for index 1, 2 for 2 to 6, 3 to 7 for 7 to 50.
    static constexpr int Groups = 7;
    static int GroupOf(qint32 index);

    explicit PageIntake(CrawlWindow &window);
    ~PageIntake();

    // A source page (index 1) was requested, as the downloader's request
    // number request, while source was the current source address: its
    // links are resolved from that address, however long the page takes to
    // come in or waits here, and whatever other requests for its URL do.
    void SourceSent(quint64 request, const QString &source);
    // request: the number of the downloader's request that brought the
    // page; a source page of no recorded request takes the current source.
    void DownloadComplete(qint32 Index, const QString &URL, const QByteArray &Data, quint64 request = 0);

    // The group's extractor object, made the first time a page of the group
    // arrives; null before.
    const clsExtractor *Extractor(int group) const;
    // Pages that arrived during another page's pipeline and wait for it.
    int Waiting() const { return int(m_waiting.size()); }
    // A page is in the pipeline.
    bool Busy() const { return m_busy; }

private:
    struct Page {
        qint32 index;
        QString url;
        QByteArray data;
        // A source page's source address.
        QString source;
    };
    // False when the window went away meanwhile.
    bool Process(const Page &page);
    clsExtractor &ExtractorFor(int group);

    CrawlWindow &m_window;
    std::unique_ptr<clsExtractor> m_extractors[Groups];
    QQueue<Page> m_waiting;
    // The source addresses of the source pages on their way, by request.
    QHash<quint64, QString> m_sources;
    bool m_busy = false;
    // Cleared when this object goes, which a yield may bring about.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
