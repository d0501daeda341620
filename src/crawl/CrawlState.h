#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class ListProvider;

// The values that only the crawl uses. They belong to the program, not to
// the harvester window: a paused run, a resume answer and the query
// provider outlive the window, and the drivers' last source and engine
// page stay across window loads.
struct CrawlState {
    // The current source page, the base for the links of a source page.
    QString MainURL;
    // The taken engine row's item data and the result page asked for next.
    qint16 EngineId = 0;
    qint16 EnginePage = 0;
    // Stop came before the run was finished: the next Start resumes it.
    bool SearchPaused = false;
    // "Resume Mode" was chosen: connection loss is waited out silently.
    bool ResumeMode = false;
    // "ok" while an answer of the resume dialog waits for the harvester
    // window's next activation, else empty.
    QString MessageStatus;
    // Whole seconds of the page time-out, taken by Start.
    qint32 PageTimeoutSeconds = 0;
    // The provider of the search engine's query addresses, made at its
    // first use and kept while the program runs.
    std::shared_ptr<ListProvider> QueryProvider;

    // The program's crawl state, made at its first use; resetting the
    // shared state puts it back to its start values too.
    static CrawlState &Program();
};
