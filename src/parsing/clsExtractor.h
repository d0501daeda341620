#pragma once

#include "parsing/ExtractorLists.h"

#include <QByteArray>

// The crawl's page parser: derives a page's base, files its links into the
// crawl queues and takes its new accepted addresses into the result list.
// Texts are windows-1252 bytes. Every call keeps its state in locals, so a
// page parsed inside one of its yields changes nothing of it; the object
// may even be destroyed during a yield (the call then ends quietly).
class clsExtractor
{
public:
    explicit clsExtractor(ExtractorLists &lists) : m_lists(lists) {}

    QByteArray MakeBaseURL(const QByteArray &URL);
    void ExtractEmails(const QByteArray &Text);
    void FetchURLDetails(const QByteArray &Text, const QByteArray &URL);
    void FetchURLLinks(const QByteArray &Text, const QByteArray &BaseURL);
    void FetchLinks(const QByteArray &Text, const QByteArray &BaseURL);
    // Cuts URL down to its site root.
    void FetchDetails(const QByteArray &Text, QByteArray &URL);

private:
    ExtractorLists &m_lists;
};
