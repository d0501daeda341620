// vantrel-xls-reader: runs the .xls library on one file for the workbook
// reader, in a process of its own, so that a hostile file that makes the
// library fault or run away ends this process alone. The program starts it
// afresh for each step, with limits on memory and CPU time, and reads the
// records of shell/XlsRecords.h from its standard output.
//
//   vantrel-xls-reader open FILE                 the Opened record
//   vantrel-xls-reader column FILE SHEET COLUMN  a CellRecord for each
//       non-empty cell of COLUMN (from 1) of worksheet SHEET (from 1), in
//       row order up to the last row read, then End
// Exit status 0 when every record was sent, 2 when the library failed.
#include "shell/Workbook.h"
#include "shell/XlsRecords.h"

#include <QString>
#include <freexl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace
{

void Send(XlsRecords::Tag tag, const QByteArray &payload)
{
    const QByteArray record = XlsRecords::Record(tag, payload);
    const char *data = record.constData();
    size_t size = size_t(record.size());
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            std::exit(3);
        data += n;
        size -= size_t(n);
    }
}

QString CellValueText(const FreeXL_CellValue &cell)
{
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

bool ToNumber(const char *text, unsigned long &value)
{
    char *end = nullptr;
    errno = 0;
    value = std::strtoul(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && value > 0 && value <= 65536;
}

int Open(const char *file)
{
    const void *handle = nullptr;
    unsigned int count = 0;
    const int status = freexl_open(file, &handle);
    if (status == FREEXL_OK && freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        count = 0;
    Send(XlsRecords::Opened, XlsRecords::Number(status == FREEXL_OK ? 1 : 0) + XlsRecords::Number(count));
    if (handle)
        freexl_close(handle);
    return 0;
}

int Column(const char *file, unsigned long sheet, unsigned long col)
{
    const void *handle = nullptr;
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_open(file, &handle) != FREEXL_OK ||
        freexl_select_active_worksheet(handle, (unsigned short)(sheet - 1)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK)
        return 2;
    const unsigned int last = qMin<unsigned int>(rows, unsigned(Workbook::LastRow));
    for (unsigned int r = 0; col <= cols && r < last; ++r) {
        FreeXL_CellValue cell;
        if (freexl_get_cell_value(handle, r, (unsigned short)(col - 1), &cell) != FREEXL_OK)
            return 2;
        const QString text = CellValueText(cell);
        if (!text.isEmpty())
            Send(XlsRecords::CellRecord,
                 XlsRecords::Number(r + 1) + text.left(Workbook::MaxCellChars + 1).toUtf8());
    }
    Send(XlsRecords::End, {});
    freexl_close(handle);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    unsigned long sheet = 0;
    unsigned long col = 0;
    if (argc == 3 && std::strcmp(argv[1], "open") == 0)
        return Open(argv[2]);
    if (argc == 5 && std::strcmp(argv[1], "column") == 0 && ToNumber(argv[3], sheet) &&
        ToNumber(argv[4], col))
        return Column(argv[2], sheet, col);
    return 64;
}
