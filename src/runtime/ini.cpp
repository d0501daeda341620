#include "runtime/ini.h"

#include "runtime/AnsiText.h"
#include "runtime/TextFiles.h"

#include <QDir>
#include <QFile>

namespace ProfileFile
{

namespace
{
bool IsSectionLine(const QString &trimmed, QString &name)
{
    if (!trimmed.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    name = AnsiText::TrimBlanks(trimmed.mid(1, close - 1));
    return true;
}

QString Unquote(const QString &value)
{
    if (value.size() >= 2 && ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) ||
                              (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))))
        return value.mid(1, value.size() - 2);
    return value;
}

QStringList LinesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QByteArray &line : TextFiles::SplitLines(file.readAll()))
        lines.append(AnsiText::Decode(line));
    return lines;
}
} // namespace

bool Read(const QString &path, const QString &section, const QString &key, QString &value)
{
    bool inSection = false;
    for (const QString &raw : LinesOf(path)) {
        const QString line = AnsiText::TrimBlanks(raw);
        QString name;
        if (IsSectionLine(line, name)) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection || line.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (AnsiText::TrimBlanks(line.left(eq)).compare(key, Qt::CaseInsensitive) == 0) {
            value = Unquote(AnsiText::TrimBlanks(line.mid(eq + 1)));
            return true;
        }
    }
    return false;
}

bool Write(const QString &path, const QString &section, const QString &key, const QString &value)
{
    QStringList lines = LinesOf(path);
    const QString entry = key + QLatin1Char('=') + value;
    qsizetype sectionAt = -1, insertAt = -1;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = AnsiText::TrimBlanks(lines[i]);
        QString name;
        if (IsSectionLine(line, name)) {
            if (inSection)
                break;
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection)
                sectionAt = insertAt = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        if (!line.isEmpty())
            insertAt = i + 1;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && AnsiText::TrimBlanks(line.left(eq)).compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = entry;
            sectionAt = -2;
            break;
        }
    }
    if (sectionAt == -1) {
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(entry);
    } else if (sectionAt >= 0) {
        lines.insert(insertAt, entry);
    }
    QList<QByteArray> encoded;
    for (const QString &line : lines)
        encoded.append(AnsiText::Encode(line));
    try {
        TextFiles::WriteAtomically(path, TextFiles::JoinLines(encoded));
    } catch (...) {
        return false;
    }
    return true;
}

} // namespace ProfileFile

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
