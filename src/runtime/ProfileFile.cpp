#include "runtime/ProfileFile.h"

#include "runtime/AnsiText.h"
#include "runtime/TextFiles.h"

#include <QFile>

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

QString MapKey(const QString &section, const QString &key)
{
    return section.toCaseFolded() + QLatin1Char('\n') + key.toCaseFolded();
}
} // namespace

ProfileFile ProfileFile::Load(const QString &path)
{
    ProfileFile profile;
    QString section;
    bool inSection = false;
    for (const QString &raw : LinesOf(path)) {
        const QString line = AnsiText::TrimBlanks(raw);
        QString name;
        if (IsSectionLine(line, name)) {
            section = name;
            inSection = true;
            continue;
        }
        if (!inSection || line.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = MapKey(section, AnsiText::TrimBlanks(line.left(eq)));
        if (!profile.m_values.contains(key))
            profile.m_values.insert(key, Unquote(AnsiText::TrimBlanks(line.mid(eq + 1))));
    }
    return profile;
}

std::optional<QString> ProfileFile::Value(const QString &section, const QString &key) const
{
    const auto it = m_values.constFind(MapKey(section, key));
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

bool ProfileFile::Read(const QString &path, const QString &section, const QString &key, QString &value)
{
    const std::optional<QString> found = Load(path).Value(section, key);
    if (found)
        value = *found;
    return found.has_value();
}

bool ProfileFile::Write(const QString &path, const QString &section, const QString &key, const QString &value)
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
