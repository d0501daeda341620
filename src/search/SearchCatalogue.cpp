#include "search/SearchCatalogue.h"

#include "knowledgebase/KBFolder.h"
#include "runtime/AnsiText.h"
#include "runtime/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace SearchCatalogue
{

QString MailGroupFile()
{
    return Catalogue::PathOf(QStringLiteral("MailGroup.qxr"));
}
QString KeywordFile()
{
    return Catalogue::PathOf(QStringLiteral("Keyword.qxr"));
}
QString TaxonomyFile()
{
    return Catalogue::PathOf(QStringLiteral("Taxonomy.qxr"));
}

KeywordRow ParseKeyword(const CatalogueLine &row)
{
    const qsizetype at = row.rest.indexOf(QLatin1Char('@'));
    if (at < 0)
        Raise(5);
    KeywordRow out;
    out.keywordId = row.id;
    out.groupId = AnsiText::ToInt32(row.rest.left(at));
    out.groupAndKeyword = row.rest;
    out.keyword = row.rest.mid(at + 1);
    return out;
}

void CreateIfMissing(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return;
    if (!info.dir().exists())
        Raise(76);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        Raise(75);
}

void Append(const QString &path, const QString &plain)
{
    if (!QFileInfo(path).isFile())
        Raise(53);
    if (!Catalogue::IsStorable(plain))
        Raise(5, QStringLiteral("The text holds a character that cannot be stored"));
    Catalogue::AppendLine(path, plain);
}

QString RefusedName(const QString &name, const QString &subject, NameKind kind)
{
    if (kind == NameKind::KnowledgeBase && name.contains(QLatin1Char('@')))
        return subject + QStringLiteral(" cannot contain \"@\". Please enter it without \"@\".");
    if (name.contains(QLatin1Char('/')))
        return subject + QStringLiteral(" cannot contain \"/\". Please enter it without \"/\".");
    if (name.contains(QChar(0)))
        return subject + QStringLiteral(" cannot contain a null character. Please enter it without one.");
    // A line end would split the catalogue line, the folder name and the
    // shortcut written from it.
    if (KBFolder::HasControlCharacter(name))
        return subject +
               QStringLiteral(
                   " cannot contain a control character (a line end or a tab). Please enter it without one.");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return subject + QStringLiteral(" cannot be \".\" or \"..\". Please enter another one.");
    switch (kind == NameKind::Term ? KBFolder::TermProblem(name) : KBFolder::BaseNameProblem(name)) {
    case KBFolder::NameProblem::NotStorable:
        return subject + QStringLiteral(" cannot hold this character. Please enter it with other letters.");
    case KBFolder::NameProblem::TooLong:
        return subject + QStringLiteral(" is too long to name a folder of the Knowledge Base. Please enter "
                                        "a shorter one.");
    default:
        return {};
    }
}

} // namespace SearchCatalogue
