#pragma once

#include <QString>
#include <QStringList>

// The folder that holds the knowledge bases, and the folder of one knowledge
// base, as the writer makes it: an absolute path whose last component is
// the knowledge base's name (base, date "mm-dd-yy" and time "HHMM", joined
// by "-").
namespace KBFolder
{

// The folder that holds the knowledge bases, from the text of the harvester's
// folder box: trimmed of blanks, then "/" unless it already ends so. The
// writer puts each knowledge base in it, and the free-space check reads it.
QString BaseFolder(const QString &pathText);

// What keeps the folder box's text from holding knowledge bases that the
// catalogue lists and the viewer can open and delete.
enum class Problem {
    None,
    Empty,
    Relative,    // it would land elsewhere from another working folder
    NotUtf8,     // a name of bytes that are no UTF-8: Qt's paths never reach it
    NotStorable, // the catalogue line cannot hold it (windows-1252, control characters)
    Missing,
    NotFolder,
    NotWritable,
};

// The checks of the text alone, without looking at the disk.
Problem TextProblem(const QString &pathText);
// TextProblem, then the folder itself: it must exist, be a folder, and take
// a new folder (tried for real, as permission bits say yes to root).
Problem FolderProblem(const QString &pathText);

// True only for such a folder of that name; never for the root, the home
// folder, an empty or relative path, a symbolic link, or a name the writer
// would not make.
bool IsOwnFolder(const QString &path, const QString &kbName);

// What the writer puts after the base of a knowledge base's name: "-", the
// date "mm-dd-yy", "-" and the time "HHMM".
constexpr qsizetype NameSuffixLength = 14;

// Where the writer takes the base of a knowledge base's name from: the new
// mail group's box or the chosen mail group (search engines), or the name
// asked when "Build Knowledge Base" was ticked (URL list, one URL).
enum class NameSource { NewMailGroup, ChosenMailGroup, AskedName };

// What keeps a text from naming its folder and its catalogue row.
enum class NameProblem {
    None,
    Empty,
    HoldsSeparator, // "@", which splits the middle fields of KBMailGroup.qxr
    NotFolderName,  // "/", a control character, "." or ".."
    NotStorable,    // the catalogue line cannot hold it (see Catalogue::IsStorable)
    TooLong,        // longer than a folder's name may be
};

// The base of a knowledge base's name, trimmed of blanks: the folder is the
// base and the suffix, and KBMailGroup.qxr holds that name as a middle field.
NameProblem BaseNameProblem(const QString &base);
// A taxonomy term as listed: the name of its keyword folder, and trimmed the
// last field of its KBKeyword.qxr row.
NameProblem TermProblem(const QString &term);

// True for a name that can be one entry of a folder and stays in it: not
// empty, not "." or "..", no "/" or control character, and no longer than a
// file name may be.
bool IsStorableName(const QString &name);

// True when the text holds a control character (NUL, a line end, a tab...).
bool HasControlCharacter(const QString &text);

// True when any of the paths is a symbolic link: what lies behind it may be
// outside the knowledge base, so nothing is deleted or rewritten through it.
bool IsAnyLink(const QStringList &paths);

// The plain refusal for a folder that is not the knowledge base's own.
QString NotOwnFolderMessage(const QString &path);

// Deletes the folder with everything in it, read-only entries included.
// Error 76 when it does not exist, 70 when something in it cannot be removed.
void DeleteWithForce(const QString &path);

} // namespace KBFolder
