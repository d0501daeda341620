// libFuzzer target: the workbook reader, on any file. The first byte picks
// the file name's extension; the rest is the file.
#include "shell/Workbook.h"
#include "shell/modReadExcel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

// The .xls reader starts its helper through QProcess, which wants an
// application object.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const char *const extensions[] = {".xlsx", ".xls", ".csv", ".txt"};
    const QString path = QDir::tempPath() + QStringLiteral("/vantrel-fuzz-%1").arg(getpid()) +
                         QString::fromLatin1(extensions[data[0] % 4]);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            abort();
        file.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1));
    }
    int error = 0;
    const QStringList read = modReadExcel::ReadAddresses(path, &error);
    QFile::remove(path);
    if (read.size() > 32767)
        abort();
    for (const QString &cell : read) {
        if (!cell.contains(QLatin1Char('@')) || cell.size() > Workbook::MaxCellChars)
            abort();
    }
    return 0;
}
