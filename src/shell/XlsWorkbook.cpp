#include "shell/XlsWorkbook.h"

#include "runtime/RuntimeError.h"

#include <QFile>
#include <QFileInfo>
#include <freexl.h>

XlsWorkbook::XlsWorkbook(const QString &path)
{
    // The library reads the whole file into memory at once.
    if (QFileInfo(path).size() > MaxPartBytes)
        Raise(TooLarge);
    const int status = freexl_open(QFile::encodeName(path).constData(), &m_handle);
    if (status != FREEXL_OK) {
        if (m_handle)
            freexl_close(m_handle);
        m_handle = nullptr;
        Raise(CannotOpen);
    }
    if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &m_sheetCount) != FREEXL_OK)
        m_sheetCount = 0;
}

XlsWorkbook::~XlsWorkbook()
{
    if (m_handle)
        freexl_close(m_handle);
}

void XlsWorkbook::SelectSheet(int index)
{
    if (index < 1 || unsigned(index) > m_sheetCount)
        Raise(9);
    if (freexl_select_active_worksheet(m_handle, unsigned(index - 1)) != FREEXL_OK ||
        freexl_worksheet_dimensions(m_handle, &m_rows, &m_cols) != FREEXL_OK)
        Raise(Damaged);
    m_selected = true;
}

QString XlsWorkbook::CellText(int row, int col)
{
    if (!m_selected)
        Raise(91);
    if (row < 1 || col < 1 || unsigned(row) > m_rows || unsigned(col) > m_cols)
        return {};
    FreeXL_CellValue cell;
    if (freexl_get_cell_value(m_handle, unsigned(row - 1), (unsigned short)(col - 1), &cell) != FREEXL_OK)
        Raise(Damaged);
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return QString::number(cell.value.double_value, 'g', 15).replace(QLatin1Char('e'), QLatin1Char('E'));
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    default:
        return {};
    }
}
