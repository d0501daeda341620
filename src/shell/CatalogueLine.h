#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// One line of a catalogue file in IOFiles, plain (descrambled): a numeric id,
// "@", then the further fields joined by "@"; the last field takes the rest.
struct CatalogueLine {
    qint32 id = 0;
    QString rest; // everything after the first "@"
    QString line; // the whole plain line

    // Error 5 for a line without "@", 13 (or 6) for an id that is no number.
    static CatalogueLine Parse(const QString &plain);
    // Blank: empty or spaces only after descrambling.
    static bool IsBlank(const QString &plain);
    // The line's fields after the id: count - 1 splits at "@", the last field
    // keeping any further "@". Always count entries: missing fields come
    // back empty.
    QStringList Fields(int count) const;
};

namespace Catalogue
{

// GetAppPath() + "IOFiles/" + name.
QString FolderPath();
QString PathOf(const QString &fileName);
void EnsureFolder();
// Creates the file empty when it is missing (and IOFiles with it).
void EnsureFile(const QString &path);

// Every line of the file, descrambled, blank ones included. Error 53 when
// the file is missing.
QStringList ReadPlainLines(const QString &path);

// Walks the lines that count, in file order, handing each parsed row to
// visit; a bad line raises its error there, after the rows before it were
// visited. Returns the next id: the last row's id + 1, 1 when there is none;
// error 6 when the last id is already the largest.
qint32 ForEachRow(const QString &path, const std::function<void(const CatalogueLine &)> &visit);
qint32 NextId(const QString &path);

// Whether a plain line can be stored and read back as it is: every
// character must have a windows-1252 code, and none may scramble into a
// line end or NUL.
bool IsStorable(const QString &plain);

// Appends one scrambled line and CR LF, creating the file when missing.
// Error 5 when the line cannot be stored.
void AppendLine(const QString &path, const QString &plain);

// Writes the file anew with one scrambled line per entry. Every numbered
// file is closed first. The new file is written beside the old one and
// renamed over it, so a failure leaves the old file whole. Error 5 when a
// line cannot be stored (nothing is written then).
void Rewrite(const QString &path, const QStringList &plainLines);

} // namespace Catalogue
