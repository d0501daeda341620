#pragma once

#include "runtime/RuntimeError.h"
#include "shell/Workbook.h"

#include <QHash>
#include <QString>
#include <climits>

// A workbook in the binary .xls format, read through FreeXL. The library
// runs in a child process for each step, since a hostile file can make it
// fault: a child that fails ends the read like a damaged file, and takes
// nothing of the program with it.
class XlsWorkbook : public Workbook
{
public:
    explicit XlsWorkbook(const QString &path);

    void SelectSheet(int index) override;
    QString CellText(int row, int col) override;

    // How long one step of the library may take.
    static constexpr int StepTimeoutMs = 20000;

private:
    struct Column {
        QHash<int, QString> cells;
        int faultRow = INT_MAX;
        RuntimeError fault{Damaged};
    };
    void loadColumn(int col);

    QString m_path;
    unsigned int m_sheetCount = 0;
    int m_sheet = 0;
    QHash<int, Column> m_columns;
};
