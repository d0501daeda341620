#include "shell/CsvWorkbook.h"

#include "runtime/AnsiText.h"
#include "runtime/RuntimeError.h"

#include <QFile>

CsvWorkbook::CsvWorkbook(const QString &path) : m_path(path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Raise(CannotOpen);
}

void CsvWorkbook::SelectSheet(int index)
{
    if (index != 1)
        Raise(9);
}

QString CsvWorkbook::CellText(int row, int col)
{
    if (!m_loaded) {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            Raise(Damaged);
        const QByteArray data = file.read(MaxPartBytes + 1);
        m_rows = ParseRows(data.left(MaxPartBytes));
        // A text cut at the limit: its last row may be cut too.
        if (data.size() > MaxPartBytes)
            m_faultRow = int(m_rows.size());
        m_loaded = true;
    }
    if (row >= m_faultRow)
        Raise(TooLarge);
    if (row < 1 || row > m_rows.size())
        return {};
    const QStringList &fields = m_rows.at(row - 1);
    if (col < 1 || col > fields.size())
        return {};
    if (fields.at(col - 1).size() > MaxCellChars)
        Raise(TooLarge);
    return fields.at(col - 1);
}

QList<QStringList> CsvWorkbook::ParseRows(const QByteArray &data)
{
    const QString text =
        data.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(data.mid(3)) : AnsiText::Decode(data);
    QList<QStringList> rows;
    QStringList fields;
    QString field;
    bool atFieldStart = true;
    bool quoted = false;
    // A field is kept to one character past the cell limit: enough to tell
    // that it went past.
    const auto add = [&field](QChar c) {
        if (field.size() <= MaxCellChars)
            field += c;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n && rows.size() < LastRow; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    add(c);
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                add(c);
            }
            continue;
        }
        if (c == QLatin1Char('"') && atFieldStart) {
            quoted = true;
            atFieldStart = false;
        } else if (c == QLatin1Char(',')) {
            fields.append(field);
            field.clear();
            atFieldStart = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            fields.append(field);
            rows.append(fields);
            fields.clear();
            field.clear();
            atFieldStart = true;
        } else {
            add(c);
            atFieldStart = false;
        }
    }
    if (rows.size() < LastRow && (!field.isEmpty() || !fields.isEmpty() || !atFieldStart)) {
        fields.append(field);
        rows.append(fields);
    }
    return rows;
}
