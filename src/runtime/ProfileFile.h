#pragma once

#include <QHash>
#include <QString>
#include <optional>

// A profile (INI) file on any path: "[Section]" lines, "Key=Value" lines,
// ";" comments; sections and keys are matched ignoring case, blanks around
// names and values are dropped, one pair of quotes around a value too. The
// first occurrence of a key in a section counts.
//
// Load reads and decodes the file once; a caller that reads many values
// (the list provider's thousands of engines) asks the loaded copy.
class ProfileFile
{
public:
    // The file's contents as they stand now; a missing or unreadable file
    // holds nothing.
    static ProfileFile Load(const QString &path);

    // The value of key in section; none when either is missing.
    std::optional<QString> Value(const QString &section, const QString &key) const;

    // One value read afresh from the file; false when the file, section or
    // key is missing.
    static bool Read(const QString &path, const QString &section, const QString &key, QString &value);
    // Writes value under key in section, creating file, section and key as
    // needed; false when the file cannot be written.
    static bool Write(const QString &path, const QString &section, const QString &key, const QString &value);

private:
    QHash<QString, QString> m_values; // folded section "\n" folded key -> value
};
