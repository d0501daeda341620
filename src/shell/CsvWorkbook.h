#pragma once

#include "shell/Workbook.h"

#include <QList>
#include <QStringList>
#include <climits>

// A CSV text read as a workbook of one sheet: comma-separated fields, quoted
// fields with doubled quotes, windows-1252 unless the text starts with a
// UTF-8 byte order mark.
class CsvWorkbook : public Workbook
{
public:
    explicit CsvWorkbook(const QString &path);

    void SelectSheet(int index) override;
    QString CellText(int row, int col) override;

    // The fields of the first rows of data, at most Workbook::LastRow rows;
    // a field past Workbook::MaxCellChars is cut one character after it.
    static QList<QStringList> ParseRows(const QByteArray &data);

private:
    QString m_path;
    bool m_loaded = false;
    int m_faultRow = INT_MAX;
    QList<QStringList> m_rows;
};
