#pragma once

#include "crawl/CrawlWindow.h"
#include "parsing/FakeLists.h"
#include "runtime/RuntimeError.h"

#include <QList>
#include <QObject>
#include <QStringList>

// The harvester window as plain members. The crawl queues are the parser
// lists' result and details rows; the selectable lists keep their selection.
struct FakeCrawlWindow : CrawlWindow {
    struct Row {
        QString text;
        bool selected = false;
        qint32 data = 0;
    };

    FakeLists lists;
    qint16 searchType = 1;
    bool excludeEmails = false;
    bool buildKB = false;
    QList<Row> engines, keywords, urls;
    QString singleURL;
    qint32 pageTimeoutMs = 5000;
    Hauler::Proxy proxy;
    QString shownPages;
    bool scheduler = false;
    bool runClock = false;
    bool startEnabled = false;
    // What the window was asked to do, in order: "stop", "message:<text>",
    // "kb:<url>".
    QStringList calls;
    QList<QByteArray> savedPages;
    // The queues' and the result list's sizes at each knowledge-base save.
    QList<QPair<qsizetype, qsizetype>> sizesAtSave;

    static int First(const QList<Row> &rows, int from = 0)
    {
        for (int i = qMax(0, from); i < rows.size(); ++i)
            if (rows[i].selected)
                return i;
        return -1;
    }
    static QString Top(const QByteArrayList &queue)
    {
        if (queue.isEmpty())
            Raise(9);
        return QString::fromLatin1(queue.first());
    }

    QObject *Owner() override { return &lists.owner; }
    ExtractorLists &Lists() override { return lists; }
    qint16 SearchType() override { return searchType; }
    bool ExcludeEmails() override { return excludeEmails; }
    bool BuildKnowledgeBase() override { return buildKB; }
    int ResultCount() override { return int(lists.result.size()); }
    QString ResultTop() override { return Top(lists.result); }
    void RemoveResultTop() override { lists.result.removeFirst(); }
    int DetailsCount() override { return int(lists.details.size()); }
    QString DetailsTop() override { return Top(lists.details); }
    void RemoveDetailsTop() override { lists.details.removeFirst(); }
    int FirstSelectedEngine() override { return First(engines); }
    QString EngineText(int row) override { return engines.at(row).text; }
    qint32 EngineData(int row) override { return engines.at(row).data; }
    void DeselectEngine(int row) override { engines[row].selected = false; }
    int FirstSelectedKeyword(int from) override { return First(keywords, from); }
    QString KeywordText(int row) override { return keywords.at(row).text; }
    int FirstSelectedURL() override { return First(urls); }
    QString URLText(int row) override { return urls.at(row).text; }
    void RemoveURL(int row) override { urls.removeAt(row); }
    QString SingleURL() override { return singleURL; }
    void ShowPagesScanned(qint32 count) override { shownPages = QString::number(count); }
    qint32 &PageTimeoutMs() override { return pageTimeoutMs; }
    Hauler::Proxy ProxyFrame() override { return proxy; }
    void EnableScheduler() override { scheduler = true; }
    void EnableRunClock() override { runClock = true; }
    void StopTimers() override
    {
        scheduler = false;
        runClock = false;
        calls.append(QStringLiteral("timers off"));
    }
    void RunStop() override { calls.append(QStringLiteral("stop")); }
    void DisableStart() override { calls.append(QStringLiteral("start off")); }
    void ShowMessage(const QString &text) override { calls.append(QStringLiteral("message:") + text); }
    void SaveTaxonomy(const QString &URL, const QByteArray &Html) override
    {
        calls.append(QStringLiteral("kb:") + URL);
        savedPages.append(Html);
        sizesAtSave.append({lists.details.size(), lists.mail.size()});
    }
};
