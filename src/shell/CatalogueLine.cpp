#include "shell/CatalogueLine.h"

#include "runtime/AnsiText.h"
#include "runtime/NumberedFiles.h"
#include "runtime/RuntimeError.h"
#include "runtime/TextFiles.h"
#include "runtime/ini.h"
#include "shell/MEmailExtractor.h"

#include <QDir>
#include <QFile>

#include <limits>

CatalogueLine CatalogueLine::Parse(const QString &plain)
{
    const qsizetype at = plain.indexOf(QLatin1Char('@'));
    if (at < 0)
        Raise(5);
    CatalogueLine row;
    row.id = AnsiText::ToInt32(plain.left(at));
    row.rest = plain.mid(at + 1);
    row.line = plain;
    return row;
}

bool CatalogueLine::IsBlank(const QString &plain)
{
    return AnsiText::TrimBlanks(plain).isEmpty();
}

QStringList CatalogueLine::Fields(int count) const
{
    QStringList out;
    QString remaining = rest;
    for (int i = 1; i < count; ++i) {
        const qsizetype at = remaining.indexOf(QLatin1Char('@'));
        out.append(at < 0 ? remaining : remaining.left(at));
        remaining = at < 0 ? QString() : remaining.mid(at + 1);
    }
    if (count > 0)
        out.append(remaining);
    return out;
}

namespace Catalogue
{

QString FolderPath()
{
    return ini::GetAppPath() + QStringLiteral("IOFiles");
}

QString PathOf(const QString &fileName)
{
    return FolderPath() + QLatin1Char('/') + fileName;
}

void EnsureFolder()
{
    if (!QDir().mkpath(FolderPath()))
        Raise(75);
}

void EnsureFile(const QString &path)
{
    if (QFile::exists(path))
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        Raise(75);
}

QStringList ReadPlainLines(const QString &path)
{
    QStringList out;
    for (const QByteArray &line : TextFiles::ReadLines(path))
        out.append(AnsiText::Decode(MEmailExtractor::ScrambleBytes(line)));
    return out;
}

qint32 ForEachRow(const QString &path, const std::function<void(const CatalogueLine &)> &visit)
{
    qint32 lastId = 0;
    for (const QString &plain : ReadPlainLines(path)) {
        if (CatalogueLine::IsBlank(plain))
            continue;
        const CatalogueLine row = CatalogueLine::Parse(plain);
        lastId = row.id;
        if (visit)
            visit(row);
    }
    if (lastId == std::numeric_limits<qint32>::max())
        Raise(6);
    return lastId + 1;
}

qint32 NextId(const QString &path)
{
    return ForEachRow(path, {});
}

bool IsStorable(const QString &plain)
{
    if (!AnsiText::IsEncodable(plain))
        return false;
    for (char c : AnsiText::Encode(plain)) {
        const int scrambled = MEmailExtractor::ScrambleKey - static_cast<unsigned char>(c);
        if (scrambled == '\r' || scrambled == '\n' || scrambled == 0)
            return false;
    }
    return true;
}

namespace
{
QByteArray StoredForm(const QString &plain)
{
    if (!IsStorable(plain))
        Raise(5);
    return MEmailExtractor::ScrambleBytes(AnsiText::Encode(plain));
}
} // namespace

void AppendLine(const QString &path, const QString &plain)
{
    TextFiles::AppendLines(path, {StoredForm(plain)});
}

void Rewrite(const QString &path, const QStringList &plainLines)
{
    QList<QByteArray> stored;
    stored.reserve(plainLines.size());
    for (const QString &plain : plainLines)
        stored.append(StoredForm(plain));
    NumberedFiles::CloseAll();
    TextFiles::WriteAtomically(path, TextFiles::JoinLines(stored));
}

} // namespace Catalogue
