#include "knowledgebase/clsIOFile.h"

#include "knowledgebase/KBFolder.h"
#include "runtime/AnsiText.h"
#include "runtime/NumberedFiles.h"
#include "runtime/RuntimeError.h"
#include "runtime/TextFiles.h"
#include "shell/MEmailExtractor.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

clsIOFile::clsIOFile() = default;

clsIOFile::~clsIOFile()
{
    NumberedFiles::CloseAll();
}

void clsIOFile::OpenFile(const QString &Folder, const QString &FileName)
{
    TrapErrors(QStringLiteral("OpenFile->"), [&] {
        m_fileNumber = qint16(NumberedFiles::FreeFile());
        m_folder = Folder.endsWith(QLatin1Char('/')) ? Folder : Folder + QLatin1Char('/');
        m_fileName = FileName;
        if (QFileInfo::exists(IndexPath()))
            SetRowCount();
    });
}

void clsIOFile::SetRowCount()
{
    TrapErrors(QStringLiteral("SetRowCount->"), [&] {
        NumberedFiles::Close(m_fileNumber);
        m_rowCount = 0;
        NumberedFiles::Open(m_fileNumber, IndexPath(), QIODevice::ReadOnly);
        while (!NumberedFiles::File(m_fileNumber).atEnd()) {
            ReadLine();
            ++m_rowCount;
        }
        MoveFirst();
    });
}

void clsIOFile::MoveFirst()
{
    TrapErrors(QStringLiteral("MoveFirst->"), [&] {
        NumberedFiles::Close(m_fileNumber);
        if (m_fileNumber > 0)
            NumberedFiles::Open(m_fileNumber, IndexPath(), QIODevice::ReadOnly);
        m_currentRow = 0;
    });
}

void clsIOFile::MoveToRow(qint32 Row)
{
    TrapErrors(QStringLiteral("MoveToRow->"), [&] {
        if (Row > m_rowCount || m_fileNumber == 0)
            return;
        MoveFirst();
        qint32 read = 0;
        QFile &file = NumberedFiles::File(m_fileNumber);
        while (read < Row && !file.atEnd()) {
            ReadLine();
            ++read;
        }
        m_currentRow = read;
    });
}

void clsIOFile::MoveNext()
{
    MoveToRow(m_currentRow + 1);
}

void clsIOFile::MovePrevious()
{
    MoveToRow(m_currentRow - 1);
}

void clsIOFile::MoveLast()
{
    MoveToRow(m_rowCount);
}

QByteArray clsIOFile::GetDataFromRow(qint32 Row)
{
    QByteArray line;
    TrapErrors(QStringLiteral("GetDataFromRow-"), [&] {
        if (Row > m_rowCount || m_fileNumber == 0)
            return;
        // Before the first row, the current row is the first.
        const qint32 target = qMax(Row == 0 ? m_currentRow : Row, 1);
        MoveToRow(target - 1);
        // Reading past the end gives the empty text and leaves the cursor.
        if (NumberedFiles::IsOpen(m_fileNumber) && NumberedFiles::File(m_fileNumber).atEnd())
            return;
        line = ReadLine();
        m_currentRow = target;
    });
    return line;
}

void clsIOFile::DeleteRow(qint32 Row)
{
    TrapErrors(QStringLiteral("DeleteRow->"), [&] {
        if (m_rowCount == 0)
            return;
        WriteData(2, QByteArray(), Row);
        MoveToRow(m_currentRow == 1 ? 1 : m_currentRow - 1);
    });
}

void clsIOFile::WriteData(qint16 Mode, const QByteArray &Data, qint32 Row)
{
    TrapErrors(QStringLiteral("WriteData->"), [&] {
        if (Row > m_rowCount || m_fileNumber == 0)
            return;
        // Never rewritten or deleted through a link.
        if (KBFolder::IsAnyLink({m_folder, IndexPath()}))
            Raise(70);
        qint32 keep = Mode == 0 ? m_rowCount : (Row == 0 ? m_currentRow : Row) - 1;
        keep = qMax(keep, 0);

        MoveFirst();
        QFile &file = NumberedFiles::File(m_fileNumber);
        QList<QByteArray> lines;
        for (qint32 i = 0; i < keep && !file.atEnd(); ++i)
            lines.append(ReadLine());
        if (!AnsiText::TrimBlanks(Data).isEmpty())
            lines.append(Data);
        QByteArray dropped;
        const bool replacing = Mode == 2;
        if (replacing)
            dropped = ReadLine();
        while (!file.atEnd())
            lines.append(ReadLine());

        // The new index is written beside the old one and renamed over it,
        // so a failed rewrite leaves the old index and no temporary file.
        NumberedFiles::CloseAll();
        TextFiles::WriteAtomically(IndexPath(), TextFiles::JoinLines(lines));

        bool copyKept = false;
        if (replacing) {
            // The row's page copy is named by the number before its first
            // "#"; anything else names no copy of ours, and a copy that is
            // already gone does not keep the row.
            const QByteArray plain = MEmailExtractor::ScrambleBytes(dropped);
            const QByteArray number = plain.left(plain.indexOf('#') < 0 ? 0 : plain.indexOf('#'));
            const bool digits = !number.isEmpty() && std::all_of(number.cbegin(), number.cend(),
                                                                 [](char c) { return c >= '0' && c <= '9'; });
            const QString copy = MEmailExtractor::KBCurrentFolder + QLatin1Char('/') +
                                 QString::fromLatin1(number) + QStringLiteral(".htm");
            copyKept = digits && QFileInfo::exists(copy) && !QFile::remove(copy);
        }

        OpenFile(m_folder, m_fileName);
        if (m_rowCount == 0) {
            NumberedFiles::CloseAll();
            QFile::remove(IndexPath());
            KBFolder::DeleteWithForce(m_folder.chopped(1));
        }
        m_currentRow = keep + 1;
        MoveToRow(keep + 1);
        if (copyKept)
            Raise(70);
    });
}

QByteArray clsIOFile::ReadLine()
{
    QFile &file = NumberedFiles::File(m_fileNumber);
    if (file.atEnd())
        Raise(62);
    QByteArray line;
    char c = 0;
    while (file.getChar(&c)) {
        if (c == '\n')
            break;
        if (c == '\r') {
            char next = 0;
            if (file.peek(&next, 1) == 1 && next == '\n')
                file.getChar(&next);
            break;
        }
        line.append(c);
    }
    return line;
}
