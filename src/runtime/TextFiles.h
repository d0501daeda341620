#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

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

// Appends each line followed by CR LF, creating the file when missing. A
// failed write, flush or close raises its error and takes the file back to
// its old length, so no part of a line is left behind.
void AppendLines(const QString &path, const QList<QByteArray> &lines);

// Replaces the file's whole content so that a failure leaves either the old
// file or the complete new one: written beside it, then renamed over.
void WriteAtomically(const QString &path, const QByteArray &content);
QByteArray JoinLines(const QList<QByteArray> &lines);

// How a writer opens its file.
enum class WriteMode {
    Append,  // the bytes go after the file's content
    Replace, // the bytes become the file's content once all are written
};

// Opens the device the writers above write a file through. The default
// opens the file itself (a QSaveFile for Replace); another opener (a store
// elsewhere, a device that fails on purpose) gets the same writes. The
// device is finished with Finish, so a device that buffers reports its
// bytes through bytesToWrite() and waitForBytesWritten(). An empty opener
// restores the default.
using DeviceOpener = std::function<std::unique_ptr<QIODevice>(const QString &path, WriteMode mode)>;
void SetDeviceOpener(DeviceOpener opener);
// The default: error 70 or 75 when the file cannot be opened.
std::unique_ptr<QIODevice> OpenFileDevice(const QString &path, WriteMode mode);

// Makes everything written to device reach its place and closes it: a
// QSaveFile is committed, a file flushed and closed, any other device
// drained. False when a byte did not land; a QSaveFile is then left open
// for the caller to cancel.
bool Finish(QIODevice &device);
// The runtime error of a failed write to device: 61 "Disk full" when the
// file system is full, 70 when access is refused, 75 when the file could
// not be put in place, else 57 "Device I/O error".
int WriteErrorNumber(const QIODevice &device);

} // namespace TextFiles
