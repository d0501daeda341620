#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Text files in windows-1252 with CR LF line ends.
namespace TextFiles
{

// Splits bytes into lines at CR LF, LF or CR, without the line ends. A last
// line without a line end counts; a final line end adds no empty line.
QList<QByteArray> SplitLines(const QByteArray &bytes);

// Reads a whole file's lines; error 53 when it is missing, 75 when it
// cannot be read.
QList<QByteArray> ReadLines(const QString &path);
QStringList ReadTextLines(const QString &path);

// Appends each line followed by CR LF, creating the file when missing.
void AppendLines(const QString &path, const QList<QByteArray> &lines);

// Replaces the file's whole content so that a failure leaves either the old
// file or the complete new one: written beside it, then renamed over.
void WriteAtomically(const QString &path, const QByteArray &content);
QByteArray JoinLines(const QList<QByteArray> &lines);

// Tests only: every write of WriteAtomically goes through this filter, which
// may fail it (return -1) to show what a broken write leaves behind.
using WriteFilter = std::function<qint64(QIODevice &, const char *, qint64)>;
void SetWriteFilterForTests(WriteFilter filter);

} // namespace TextFiles
