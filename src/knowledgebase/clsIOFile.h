#pragma once

#include <QByteArray>
#include <QString>

// A row cursor over the index file of one keyword folder. Rows are the
// file's lines, numbered from 1, returned and written in their stored
// (scrambled) form. Every move reads the file again from its start through
// a numbered file, so a cursor whose file was closed by someone else reads
// correctly at its next move.
class clsIOFile
{
public:
    clsIOFile();
    // Closes every numbered file.
    ~clsIOFile();
    clsIOFile(const clsIOFile &) = delete;
    clsIOFile &operator=(const clsIOFile &) = delete;

    void OpenFile(const QString &Folder, const QString &FileName);
    void MoveFirst();
    qint32 RowCount() const { return m_rowCount; }
    qint32 CurrentRow() const { return m_currentRow; }
    void MoveToRow(qint32 Row);
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    // The stored line of a row (0: the current row); "" past the end.
    QByteArray GetDataFromRow(qint32 Row = 0);
    // Deletes the row and its page copy in KBCurrentFolder, then stands on
    // the row before it (on row 1 after deleting row 1).
    void DeleteRow(qint32 Row);
    // Mode 0 appends Data, 1 inserts it before Row, 2 puts it in place of
    // Row (deletes the row when Data is blank); Row 0 is the current row.
    void WriteData(qint16 Mode, const QByteArray &Data, qint32 Row = 0);

private:
    void SetRowCount();
    // One line of the open file, without its line end; error 62 at the end.
    QByteArray ReadLine();
    QString IndexPath() const { return m_folder + m_fileName; }

    qint16 m_fileNumber = 0;
    QString m_folder;
    QString m_fileName;
    qint32 m_currentRow = 0;
    qint32 m_rowCount = 0;
};
