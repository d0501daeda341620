#pragma once

#include "platform/RegExp.h"
#include "runtime/ScriptingDictionary.h"

#include <QString>
#include <QtGlobal>
#include <memory>

// What the page parser reads and updates besides the lists: the filter
// list, the address and link dictionaries, the two patterns, the lead count
// and the queue bookkeeping of the search-engine driver. Each member refers
// to its owner's variable, so every use sees the current value.
struct ParsingContext {
    // The accepted address endings, "#"-separated.
    QString &FilterList;
    std::shared_ptr<ScriptingDictionary> &EmailDictionary;
    std::shared_ptr<ScriptingDictionary> &LinkDictionary;
    std::shared_ptr<RegExp> &HrefRegex;
    std::shared_ptr<RegExp> &EmailRegex;
    qint32 &LeadCount;
    // The queue (1 "Main Pages", 2 "Link Pages") of the scan that begins next.
    qint16 &LinkQueueMode;
    // "Main Pages" rows after the last result page, and the driver's mark
    // that it let one step pass after a page without them.
    qint16 &MainLinksFound;
    bool &EmptyPageWaited;
};
