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

// What a name becomes: a taxonomy term names its keyword folder; a mail
// group's name is the base of a knowledge base's name, with the date and
// time after it, and a middle field of KBMailGroup.qxr.
enum class NameKind { Term, KnowledgeBase };

// Why a name cannot be taken, as a message for the user, or empty when it can.
// Names become folders of the knowledge base, so "/", control characters,
// "." and "..", and names too long for a folder are refused, and so are
// characters that the catalogue lines cannot hold; a knowledge base's name
// may hold no "@" either. subject begins the message, e.g. "A mail group
// name". An empty name is not refused here.
QString RefusedName(const QString &name, const QString &subject, NameKind kind);

} // namespace SearchCatalogue
