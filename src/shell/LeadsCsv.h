#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// The leads CSV file that every leads list is saved as: the header
// "Email Id", then one address per line, every line ended by CR LF, in
// windows-1252.
namespace LeadsCsv
{

// The name chosen in a save dialog with ".csv" appended, always.
QString FileNameFor(const QString &chosenName);

// Writes the file anew; the old file stays whole when the write fails.
void Write(const QString &path, const QStringList &leads);

// The confirmation dialog's replacement of an existing leads file: after a
// yield and a 2 s wait, the rows as they stand then are written to the
// chosen name's file. Nothing is written when owner closed meanwhile or no
// name was chosen; a failed write is reported as "SaveLeads->" and keeps
// the old file.
void ReplaceAfterWait(QObject *owner, const QString &chosenName, const std::function<QStringList()> &rows);

} // namespace LeadsCsv
