#pragma once

#include <QFile>
#include <QIODevice>
#include <QString>

// The table of files opened by number: a free number is the lowest one not
// in use, from 1; CloseAll closes every entry, whoever opened it.
namespace NumberedFiles
{

int FreeFile();
// Opens path under number; error 55 when the number is taken, 53 when a file
// to read is missing, 75 when it cannot be opened.
void Open(int number, const QString &path, QIODevice::OpenMode mode);
// Opens path under the lowest free number and returns it.
int OpenFree(const QString &path, QIODevice::OpenMode mode);
// The open file of a number; error 52 when none is open under it.
QFile &File(int number);
bool IsOpen(int number);
// Closing a file written to checks that every byte landed: error 61 when
// the disk is full, 57 for another write error. CloseAll closes every file
// first and then raises the first such error.
void Close(int number);
void CloseAll();
int OpenCount();

} // namespace NumberedFiles
