#pragma once

#include <QString>
#include <memory>

// A workbook opened for reading cell values, whatever its format: .xlsx,
// .xls or a CSV text. Limits keep a damaged or hostile file from costing
// unbounded memory or time.
class Workbook
{
public:
    // Error numbers of a read: the file cannot be opened as a workbook; a
    // part of it is damaged; it goes past one of the limits below.
    static constexpr int CannotOpen = 1004;
    static constexpr int Damaged = 57;
    static constexpr int TooLarge = 7;

    // Bytes read from one part or file (after inflation), and text
    // characters of one cell.
    static constexpr qint64 MaxPartBytes = 64 * 1024 * 1024;
    static constexpr int MaxCellChars = 32767;
    // Cells walked in one pass over a sheet.
    static constexpr qint64 MaxCellsWalked = 4 * 1024 * 1024;
    // The last row a sheet is read to.
    static constexpr int LastRow = 32767;

    virtual ~Workbook() = default;

    // Opens the workbook at path, by its content: a zip package is .xlsx, a
    // compound document is .xls, and a file named *.csv is a CSV text.
    // CannotOpen when the file is none of these or cannot be read.
    static std::unique_ptr<Workbook> Open(const QString &path);

    // Makes worksheet index (from 1, in workbook order) the one whose cells
    // are read; error 9 when there is none.
    virtual void SelectSheet(int index) = 0;
    // The value of the selected sheet's cell as text, "" for an empty or
    // missing cell; rows and columns count from 1.
    virtual QString CellText(int row, int col) = 0;
};
