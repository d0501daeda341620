#include "knowledgebase/KBFolder.h"

#include "runtime/AnsiText.h"
#include "runtime/RuntimeError.h"
#include "shell/CatalogueLine.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace KBFolder
{

namespace
{
constexpr qsizetype NameMax = 255; // bytes of one entry's name
}

QString BaseFolder(const QString &pathText)
{
    const QString trimmed = AnsiText::TrimBlanks(pathText);
    return trimmed.endsWith(QLatin1Char('/')) ? trimmed : trimmed + QLatin1Char('/');
}

Problem TextProblem(const QString &pathText)
{
    const QString trimmed = AnsiText::TrimBlanks(pathText);
    if (trimmed.isEmpty())
        return Problem::Empty;
    if (!QDir::isAbsolutePath(trimmed))
        return Problem::Relative;
    if (!trimmed.isValidUtf16())
        return Problem::NotUtf8;
    if (!Catalogue::IsStorable(BaseFolder(trimmed)) || HasControlCharacter(trimmed))
        return Problem::NotStorable;
    return Problem::None;
}

Problem FolderProblem(const QString &pathText)
{
    if (const Problem problem = TextProblem(pathText); problem != Problem::None)
        return problem;
    const QString base = BaseFolder(pathText);
    // Without its final "/", so that a file reads as a file.
    QString folder = base;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QFileInfo info(folder);
    if (!info.exists())
        return Problem::Missing;
    if (!info.isDir())
        return Problem::NotFolder;
    const QTemporaryDir probe(base + QStringLiteral(".vantrel-probe-XXXXXX"));
    return probe.isValid() ? Problem::None : Problem::NotWritable;
}

bool IsOwnFolder(const QString &path, const QString &kbName)
{
    static const QRegularExpression writerName(QStringLiteral("^.*-\\d\\d-\\d\\d-\\d\\d-\\d{4}$"));
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || kbName.contains(QLatin1Char('/')) ||
        !writerName.match(kbName).hasMatch())
        return false;
    const QString clean = QDir::cleanPath(path);
    if (clean == QDir::rootPath() || clean == QDir::cleanPath(QDir::homePath()))
        return false;
    const QFileInfo info(clean);
    return !info.isSymLink() && info.fileName() == kbName;
}

namespace
{
// Neither "." nor "..", and nothing that would end the name or split it.
bool StaysInItsFolder(const QString &name)
{
    return name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/')) &&
           !HasControlCharacter(name);
}

bool FitsAName(const QString &name)
{
    return QFile::encodeName(name).size() <= NameMax;
}

NameProblem FolderNameProblem(const QString &name, const QString &folderName)
{
    if (AnsiText::TrimBlanks(name).isEmpty())
        return NameProblem::Empty;
    if (!StaysInItsFolder(folderName))
        return NameProblem::NotFolderName;
    if (!Catalogue::IsStorable(name))
        return NameProblem::NotStorable;
    if (!FitsAName(folderName))
        return NameProblem::TooLong;
    return NameProblem::None;
}
} // namespace

bool IsStorableName(const QString &name)
{
    return !name.isEmpty() && StaysInItsFolder(name) && FitsAName(name);
}

NameProblem BaseNameProblem(const QString &base)
{
    const QString trimmed = AnsiText::TrimBlanks(base);
    if (trimmed.contains(QLatin1Char('@')))
        return NameProblem::HoldsSeparator;
    // The date and time are digits and "-": any of them stands for the suffix.
    return FolderNameProblem(trimmed, trimmed + QString(NameSuffixLength, QLatin1Char('0')));
}

NameProblem TermProblem(const QString &term)
{
    return FolderNameProblem(term, term);
}

bool HasControlCharacter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

bool IsAnyLink(const QStringList &paths)
{
    return std::any_of(paths.cbegin(), paths.cend(), [](const QString &path) {
        return !path.isEmpty() && QFileInfo(QDir::cleanPath(path)).isSymLink();
    });
}

QString NotOwnFolderMessage(const QString &path)
{
    return QStringLiteral("The folder \"") + path +
           QStringLiteral("\" is not the knowledge base's own folder, so it was not deleted.");
}

void DeleteWithForce(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink())
        Raise(76);
    // Folders inside must be writable for their entries to go.
    const auto writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QFile::setPermissions(path, QFile::permissions(path) | writable);
    QDirIterator it(path, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString dir = it.next();
        if (!QFileInfo(dir).isSymLink())
            QFile::setPermissions(dir, QFile::permissions(dir) | writable);
    }
    if (!QDir(path).removeRecursively())
        Raise(70);
}

} // namespace KBFolder
