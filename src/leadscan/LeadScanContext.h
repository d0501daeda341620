#pragma once

#include "runtime/ScriptingDictionary.h"

#include <QString>
#include <memory>

// What the local-file scan shares with the rest of the program, handed in
// by whoever puts the program together. The places are shared, not copies:
// a harvester window loaded later replaces the dictionary, and the scan then
// de-duplicates against the new one.
struct LeadScanContext {
    // The address filter list: written when the scan window loads, read
    // afresh for every address.
    QString &FilterList;
    // Every address added so far, by the scan or the harvester.
    std::shared_ptr<ScriptingDictionary> &EmailDictionary;
    // Addresses added since the harvester window loaded.
    qint32 &LeadCount;
    // The shared dialogs' protocol: the confirmation's mode and question,
    // the help window's page.
    qint16 &ConfirmMode;
    QString &ConfirmText;
    QString &HelpPage;
};
