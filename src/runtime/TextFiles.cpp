#include "runtime/TextFiles.h"

#include "runtime/AnsiText.h"
#include "runtime/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace TextFiles
{

namespace
{
WriteFilter &writeFilter()
{
    static WriteFilter f;
    return f;
}
} // namespace

QList<QByteArray> SplitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.append(bytes.mid(start, i - start));
            if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(bytes.mid(start));
    return lines;
}

QList<QByteArray> ReadLines(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        Raise(53);
    if (!file.open(QIODevice::ReadOnly))
        Raise(file.error() == QFileDevice::PermissionsError ? 70 : 75);
    return SplitLines(file.readAll());
}

QStringList ReadTextLines(const QString &path)
{
    QStringList out;
    for (const QByteArray &line : ReadLines(path))
        out.append(AnsiText::Decode(line));
    return out;
}

QByteArray JoinLines(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &line : lines) {
        out.append(line);
        out.append("\r\n");
    }
    return out;
}

void AppendLines(const QString &path, const QList<QByteArray> &lines)
{
    QFile file(path);
    if (!QFileInfo(path).absoluteDir().exists())
        Raise(76);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        Raise(file.error() == QFileDevice::PermissionsError ? 70 : 75);
    const QByteArray bytes = JoinLines(lines);
    if (file.write(bytes) != bytes.size())
        Raise(61);
}

void WriteAtomically(const QString &path, const QByteArray &content)
{
    if (!QFileInfo(path).absoluteDir().exists())
        Raise(76);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        Raise(file.error() == QFileDevice::PermissionsError ? 70 : 75);
    const qint64 written =
        writeFilter() ? writeFilter()(file, content.constData(), content.size()) : file.write(content);
    if (written != content.size()) {
        file.cancelWriting();
        Raise(61);
    }
    if (!file.commit())
        Raise(75);
}

void SetWriteFilterForTests(WriteFilter filter)
{
    writeFilter() = std::move(filter);
}

} // namespace TextFiles
