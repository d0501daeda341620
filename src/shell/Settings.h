#pragma once

#include <QString>

// Settings that the program supplies, kept in vantrel.ini in the program
// folder, section [Settings], with built-in defaults.
namespace Settings
{

QString Value(const QString &key);
QString StartPageURL();
QString ConnectionProbeURL();
QString ProgramHelpFile();

} // namespace Settings
