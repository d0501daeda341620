#pragma once

#include "platform/Hauler.h"

#include <QByteArray>
#include <QString>

class ExtractorLists;
class QObject;

// The harvester window as the crawl reads and drives it: its search type,
// check boxes, source lists, crawl queues, labels, timers and proxy frame.
// Every call reads the window afresh. The window's adapter implements it, a
// test fakes it. Rows number from 0; "none" is -1.
class CrawlWindow
{
public:
    virtual ~CrawlWindow() = default;

    // The object whose destruction ends every crawl call that yields.
    virtual QObject *Owner() = 0;
    // The lists the page parser reads and fills.
    virtual ExtractorLists &Lists() = 0;

    // 0 search engines, 1 URL list, 2 single URL, -1 none chosen.
    virtual qint16 SearchType() = 0;
    // "Exclude Email Extraction" and "Build Knowledge Base" are ticked.
    virtual bool ExcludeEmails() = 0;
    virtual bool BuildKnowledgeBase() = 0;

    // "Main Pages" and "Link Pages".
    virtual int ResultCount() = 0;
    virtual QString ResultTop() = 0;
    virtual void RemoveResultTop() = 0;
    virtual int DetailsCount() = 0;
    virtual QString DetailsTop() = 0;
    virtual void RemoveDetailsTop() = 0;

    // The engine list: first selected row, its text and item data.
    virtual int FirstSelectedEngine() = 0;
    virtual QString EngineText(int row) = 0;
    virtual qint32 EngineData(int row) = 0;
    virtual void DeselectEngine(int row) = 0;
    // The first selected keyword at or after row from.
    virtual int FirstSelectedKeyword(int from) = 0;
    virtual QString KeywordText(int row) = 0;
    // The URL list.
    virtual int FirstSelectedURL() = 0;
    virtual QString URLText(int row) = 0;
    virtual void RemoveURL(int row) = 0;
    // The single URL box.
    virtual QString SingleURL() = 0;

    virtual void ShowPagesScanned(qint32 count) = 0;
    // The page time-out that every request carries, in ms.
    virtual qint32 &PageTimeoutMs() = 0;
    // The proxy frame's type, host, port, user name, password and DNS box.
    virtual Hauler::Proxy ProxyFrame() = 0;

    // The scheduler and the run clock.
    virtual void EnableScheduler() = 0;
    virtual void EnableRunClock() = 0;
    virtual void StopTimers() = 0;
    // What the Stop button does.
    virtual void RunStop() = 0;
    virtual void DisableStart() = 0;
    // frmMsgBox with text, modal.
    virtual void ShowMessage(const QString &text) = 0;

    // Offers a page to the knowledge base being built.
    virtual void SaveTaxonomy(const QString &URL, const QByteArray &Html) = 0;
};
