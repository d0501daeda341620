#include "runtime/ini.h"

#include "runtime/AnsiText.h"
#include "runtime/ProfileFile.h"

#include <QDir>
#include <QFile>

namespace ini
{

QString GetAppPath()
{
    QString path = qEnvironmentVariable("VANTREL_HOME");
    if (path.isEmpty())
        path = QDir::homePath() + QStringLiteral("/.local/share/Vantrel");
    path = QDir::fromNativeSeparators(path);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (!path.endsWith(QLatin1Char('/')))
        path.append(QLatin1Char('/'));
    return path;
}

void AnchorProgramFolder()
{
    const QString home = QDir::fromNativeSeparators(qEnvironmentVariable("VANTREL_HOME"));
    if (home.isEmpty() || QDir::isAbsolutePath(home))
        return;
    qputenv("VANTREL_HOME", QFile::encodeName(QDir::cleanPath(QDir::current().absoluteFilePath(home))));
}

QString ReadINI(const QString &FileName, const QString &Section, const QString &Key, const QString &Default)
{
    QString value;
    if (!ProfileFile::Read(GetAppPath() + FileName, Section, Key, value))
        value = Default;
    value = value.left(78);
    const qsizetype nul = value.indexOf(QChar(0));
    if (nul >= 0)
        value.truncate(nul);
    return AnsiText::LTrimBlanks(value);
}

void WriteINI(const QString &FileName, const QString &Section, const QString &Key, const QString &Value)
{
    QDir().mkpath(GetAppPath());
    ProfileFile::Write(GetAppPath() + FileName, Section, Key, Value);
}

} // namespace ini
