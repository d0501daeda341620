#pragma once

#include "shell/Workbook.h"

// A workbook in the binary .xls format, read through FreeXL.
class XlsWorkbook : public Workbook
{
public:
    explicit XlsWorkbook(const QString &path);
    ~XlsWorkbook() override;
    XlsWorkbook(const XlsWorkbook &) = delete;
    XlsWorkbook &operator=(const XlsWorkbook &) = delete;

    void SelectSheet(int index) override;
    QString CellText(int row, int col) override;

private:
    const void *m_handle = nullptr;
    unsigned int m_sheetCount = 0;
    bool m_selected = false;
    unsigned int m_rows = 0;
    unsigned short m_cols = 0;
};
