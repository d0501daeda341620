// The harvester window's crawl procedures: each forwards to the crawl run.
#include "harvester/frmMain.h"

#include "crawl/CrawlRun.h"
#include "harvester/HarvesterCrawlWindow.h"
#include "platform/Hauler.h"
#include "runtime/Handlers.h"

void frmMain::SetUpCrawl()
{
    Hauler1 = new Hauler(this);
    Hauler1->setObjectName(QStringLiteral("Hauler1"));
    m_crawlWindow = std::make_unique<HarvesterCrawlWindow>(*this);
    m_crawl = std::make_unique<CrawlRun>(*m_crawlWindow, *Hauler1);
    Handlers::On(
        Hauler1, &Hauler::DownloadComplete, this, QStringLiteral("Hauler1_DownloadComplete->"),
        [this](qint32 index, const QString &url, const QByteArray &data, qint32, quint64 request) {
            Hauler1_DownloadComplete(index, url, data, request);
        },
        ErrorReport::Silent);
}

CrawlRun &frmMain::Crawl()
{
    return *m_crawl;
}

void frmMain::DownloadNextPage(QString &URL)
{
    m_crawl->DownloadNextPage(URL);
}

void frmMain::DownloadMainPages()
{
    m_crawl->DownloadMainPages();
}

void frmMain::DownloadPages()
{
    m_crawl->DownloadPages();
}

void frmMain::Hauler1_DownloadComplete(qint32 Index, const QString &URL, const QByteArray &Data,
                                       quint64 Request)
{
    m_crawl->Intake().DownloadComplete(Index, URL, Data, Request);
}

void frmMain::SearchEngines()
{
    m_crawl->SearchEngines();
}

void frmMain::FromURLList()
{
    m_crawl->FromURLList();
}

void frmMain::FromURL()
{
    m_crawl->FromURL();
}

void frmMain::ProcessLinks()
{
    m_crawl->ProcessLinks();
}
