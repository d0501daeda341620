#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// Reads the e-mail addresses of a workbook's first sheet, column A, into
// the address list of the window that ExcelTarget names.
namespace modReadExcel
{

// The window that a read fills: the text of its txtPath, appending one row
// to its lstEmail, moving the focus to its txtPath.
struct Target {
    std::function<QString()> Path;
    std::function<void(const QString &)> AppendEmail;
    std::function<void()> FocusPath;
};

// Registered by frmImportLeads (ExcelTarget 1) and frmVerifyEmails
// (ExcelTarget 2) at their load; the registration of an owner that is gone
// counts as none.
void SetTarget(qint16 excelTarget, QObject *owner, Target target);
void WithdrawTarget(QObject *owner);

// The whole read for MEmailExtractor::ExcelTarget (set by the caller just
// before): "File does not exists" for a file that cannot be opened as a
// workbook, any other error ends the read silently.
void ReadExcel();

// Opens the workbook of the read (error 1004 when it cannot be opened).
void OpenWorkbook(const QString &path);
// Selects worksheet Index (from 1) of the open workbook.
void SelectSheet(qint16 Index);
// Walks column Col from row Row down to the first empty cell, appending
// every cell that holds "@"; Row is left one past the last cell read. Row
// 32767 is the last: going past it is error 6.
void ReadEmailColumn(qint16 &Row, qint16 &Col, const std::function<void(const QString &)> &AppendEmail);
// Closes the open workbook.
void CloseWorkbook();

// What a read of path appends, for callers without a window; error gets
// the number of the error that ended the read, 0 when none.
QStringList ReadAddresses(const QString &path, int *error = nullptr);

} // namespace modReadExcel
