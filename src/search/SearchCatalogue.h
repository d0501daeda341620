#pragma once

#include "shell/CatalogueLine.h"

#include <QString>

// The search catalogue files of IOFiles: mail groups, their keywords and the
// taxonomy terms. IOFiles itself is made at program start, not here.
namespace SearchCatalogue
{

QString MailGroupFile(); // "MailGroup.qxr": groupId@name
QString KeywordFile();   // "Keyword.qxr": keywordId@groupId@keyword
QString TaxonomyFile();  // "Taxonomy.qxr": taxId@term

struct KeywordRow {
    qint32 keywordId = 0;
    qint32 groupId = 0;
    QString groupAndKeyword; // the line after the keyword id
    QString keyword;
};

// The group and keyword of a Keyword.qxr line: error 5 when the rest has no
// "@", 13 (or 6) when the group id is no number.
KeywordRow ParseKeyword(const CatalogueLine &row);

// Creates the file empty when it is missing; error 76 when IOFiles is
// missing, 75 when the file cannot be made.
void CreateIfMissing(const QString &path);

// Appends one line to an existing file: error 53 when it is missing, 5 when
// the text holds a character that the file cannot keep.
void Append(const QString &path, const QString &plain);

// Why a name cannot be taken, as a message for the user, or empty when it can.
// Names become folders of the knowledge base, so "/", a null character, "."
// and ".." are refused; where the name is a middle field of a catalogue line
// (mail groups and knowledge bases), "@" is refused too. subject begins the
// message, e.g. "A mail group name".
QString RefusedName(const QString &name, const QString &subject, bool middleField);

} // namespace SearchCatalogue
