#include "knowledgebase/KBFolder.h"

#include "runtime/RuntimeError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace KBFolder
{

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

bool IsStorableName(const QString &name)
{
    constexpr qsizetype NameMax = 255;
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !HasControlCharacter(name) &&
           QFile::encodeName(name).size() <= NameMax;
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
