#pragma once

#include "runtime/RuntimeError.h"
#include "shell/ColumnWorkbook.h"

#include <QHash>
#include <QString>
#include <climits>

// A workbook in the binary .xls format, read through FreeXL. The library
// runs in a child process for each step, since a hostile file can make it
// fault: a child that fails ends the read like a damaged file, and takes
// nothing of the program with it.
class XlsWorkbook : public ColumnWorkbook
{
public:
    explicit XlsWorkbook(const QString &path);

    void SelectSheet(int index) override;

    // How long one step of the library may take.
    static constexpr int StepTimeoutMs = 20000;

private:
    bool SheetSelected() const override;
    Column LoadColumn(int col) override;

    QString m_path;
    unsigned int m_sheetCount = 0;
    int m_sheet = 0;
};
