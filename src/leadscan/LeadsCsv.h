#pragma once

#include <QString>
#include <QStringList>

// The leads CSV file that every leads list is saved as: the header
// "Email Id", then one address per line, every line ended by CR LF, in
// windows-1252.
namespace LeadsCsv
{

// The name chosen in a save dialog with ".csv" appended, always.
QString FileNameFor(const QString &chosenName);

// Writes the file anew; the old file stays whole when the write fails.
void Write(const QString &path, const QStringList &leads);

} // namespace LeadsCsv
