#pragma once

#include <QString>

// Settings that the program supplies, kept in vantrel.ini in the program
// folder, section [Settings], with built-in defaults.
namespace Settings
{

QString Value(const QString &key);
// Empty by default: no start page.
QString StartPageURL();
QString ConnectionProbeURL();
QString ProgramHelpFile();
// The contacts store's folder; without the key, "Contacts" in the program
// folder. An empty value means no store.
QString ContactsFolder();

} // namespace Settings
