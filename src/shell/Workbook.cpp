#include "shell/Workbook.h"

#include "runtime/RuntimeError.h"
#include "shell/CsvWorkbook.h"
#include "shell/XlsWorkbook.h"
#include "shell/XlsxWorkbook.h"

#include <QFile>
#include <QFileInfo>

std::unique_ptr<Workbook> Workbook::Open(const QString &path)
{
    const QFileInfo info(path);
    QFile file(path);
    if (path.isEmpty() || !info.isFile() || !file.open(QIODevice::ReadOnly))
        Raise(CannotOpen);
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith("PK\x03\x04"))
        return std::make_unique<XlsxWorkbook>(path);
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return std::make_unique<XlsWorkbook>(path);
    if (info.suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
        return std::make_unique<CsvWorkbook>(path);
    Raise(CannotOpen);
}
