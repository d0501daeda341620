#pragma once

#include "leadscan/LeadScanContext.h"
#include "leadscan/LeadScanView.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class RegExp;

// What the local-file scan does with a file: the file-type test, the read
// into the text buffer, and the address rule of the scan (the filter list,
// the lead list, the shared dictionary and the counters).
class LeadScan
{
public:
    LeadScan(LeadScanView &view, const LeadScanContext &shared);
    ~LeadScan();

    // The address pattern, case respected, every match. A scan with no
    // expression is error 91, with any other expression error 5.
    std::shared_ptr<RegExp> ScanEmailRegex;
    // The file types selected when the last folder scan started.
    QSet<QString> ChosenFileTypes;
    qint32 FilesScanned = 0;
    // The bytes (windows-1252) of the file being scanned. Never a widget: a
    // file of any size stays a plain buffer, read once and never copied.
    QByteArray txtInput;

    void SetChosenFileTypes(const QStringList &types);
    // A type is the last 4 characters of the path, case respected; ".***"
    // takes every file.
    bool IsChosen(const QString &path) const;

    // One file met by the folder walk: a file of a chosen type is read
    // whole and its addresses taken. A failed read asks Abort (skip the
    // file), Retry (read again) or Ignore (take what was read).
    void ScanFolderFile(const QString &path);

    // The addresses of txtInput; Path names the text only. Errors are
    // reported as "Extract Emails->" and end the text's scan uncounted.
    void ExtractEmail(const QString &Path);

    // Reads a file (its path NameBytes text) whole into text, yielding
    // between large blocks. Error 53 for a missing file, 70 when access is
    // denied, 75 for what is not a regular file, 7 when it cannot fit in
    // memory, 57 for a failed read (text then holds what was read).
    static void ReadWhole(const QString &path, QByteArray &text);

private:
    void extract(const QString &Path);

    LeadScanView &m_view;
    const LeadScanContext m_shared;
};
