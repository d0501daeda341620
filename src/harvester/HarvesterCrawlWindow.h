#pragma once

#include "crawl/CrawlWindow.h"

class frmMain;

// The harvester window's controls as the crawl reads and drives them.
class HarvesterCrawlWindow : public CrawlWindow
{
public:
    explicit HarvesterCrawlWindow(frmMain &window);

    QObject *Owner() override;
    ExtractorLists &Lists() override;
    qint16 SearchType() override;
    bool ExcludeEmails() override;
    bool BuildKnowledgeBase() override;
    int ResultCount() override;
    QString ResultTop() override;
    void RemoveResultTop() override;
    int DetailsCount() override;
    QString DetailsTop() override;
    void RemoveDetailsTop() override;
    int FirstSelectedEngine() override;
    QString EngineText(int row) override;
    qint32 EngineData(int row) override;
    void DeselectEngine(int row) override;
    int FirstSelectedKeyword(int from) override;
    QString KeywordText(int row) override;
    int FirstSelectedURL() override;
    QString URLText(int row) override;
    void RemoveURL(int row) override;
    QString SingleURL() override;
    void ShowPagesScanned(qint32 count) override;
    qint32 &PageTimeoutMs() override;
    Hauler::Proxy ProxyFrame() override;
    void EnableScheduler() override;
    void EnableRunClock() override;
    void StopTimers() override;
    void RunStop() override;
    void DisableStart() override;
    void ShowMessage(const QString &text) override;
    void SaveTaxonomy(const QString &URL, const QByteArray &Html) override;

private:
    frmMain &w;
};
