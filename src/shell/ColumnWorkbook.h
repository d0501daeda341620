#pragma once

#include "runtime/RuntimeError.h"
#include "shell/Workbook.h"

#include <QHash>
#include <QString>
#include <climits>

// A workbook whose selected sheet is read a column at a time, the column's
// cells kept until another sheet is selected.
class ColumnWorkbook : public Workbook
{
public:
    QString CellText(int row, int col) override
    {
        if (!SheetSelected())
            Raise(91);
        auto it = m_columns.find(col);
        if (it == m_columns.end())
            it = m_columns.insert(col, LoadColumn(col));
        if (row >= it->faultRow)
            throw it->fault;
        return it->cells.value(row);
    }

protected:
    // The cells of one column read so far; reading at or past faultRow
    // meets the error that ended the walk there.
    struct Column {
        QHash<int, QString> cells;
        int faultRow = INT_MAX;
        RuntimeError fault{Damaged};
    };

    virtual bool SheetSelected() const = 0;
    virtual Column LoadColumn(int col) = 0;
    // A new sheet: the columns read so far are dropped.
    void ForgetColumns() { m_columns.clear(); }

private:
    QHash<int, Column> m_columns;
};
