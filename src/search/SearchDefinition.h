#pragma once

#include "knowledgebase/KBFolder.h"

#include <QString>
#include <functional>

// The checks of a search definition, on the values that the harvester
// window's controls hold, and the reading of the engine list.
namespace SearchDefinition
{

struct Inputs {
    qint16 searchType = 0; // 0 engines, 1 URL list, 2 one URL
    int enginesSelected = 0;
    int urlsSelected = 0;
    QString url;
    int keywordsSelected = 0;
    QString stop;     // run time in minutes
    QString searched; // pages limit
    QString email;    // leads limit
    bool buildKB = false;
    QString kbPath;
    // The base of the knowledge base's name, as the writer takes it, and
    // where it comes from.
    QString kbName;
    KBFolder::NameSource kbNameFrom = KBFolder::NameSource::AskedName;
    // Start resumes a paused run whose crawl queues still hold pages: a URL
    // list whose sent rows are gone has nothing left to select.
    bool resumingQueuedRun = false;
};

// The combo box that a failed settings check gives the focus.
enum class Field { None, Stop, Searched, Email };

struct Verdict {
    QString message; // empty when the check passed
    Field focus = Field::None;
    bool ok() const { return message.isEmpty(); }
};

// The Next buttons of the search tab, the keyword tab and the settings tab.
QString CheckSources(const Inputs &in);
QString CheckKeywords(const Inputs &in);
Verdict CheckSettings(const Inputs &in);

// The whole definition as Start judges it: the message of the first failing
// check, or empty. A number beyond 32 bits raises error 6.
QString Validate(const Inputs &in);

// The two messages for an empty knowledge-base folder.
QString KBFolderMessage();
QString KBFolderMessageAtStart();

// Start's message for a knowledge-base folder that cannot hold the knowledge
// bases (the empty one's above), or empty when it can.
QString KBFolderProblemAtStart(const QString &pathText);

// Start's message for a base of the knowledge base's name that cannot make
// its folder and its catalogue row, or empty when it can.
QString KBNameProblemAtStart(const QString &base, KBFolder::NameSource from);

// Walks an engine list: records each followed by "#", a record being the
// name, "$" and the rest. visit gets the name and the rest from its "$" on.
// Error 5 for a record without "$" and for text after the last "#", after
// the records before it were visited. A text without any "#" has no record.
void ForEachEngine(const QString &list,
                   const std::function<void(const QString &name, const QString &rest)> &visit);

} // namespace SearchDefinition
