#include "runtime/NumberedFiles.h"

#include "runtime/RuntimeError.h"
#include "runtime/TextFiles.h"

#include <map>
#include <memory>

namespace NumberedFiles
{

namespace
{
std::map<int, std::unique_ptr<QFile>> &table()
{
    static std::map<int, std::unique_ptr<QFile>> t;
    return t;
}
} // namespace

int FreeFile()
{
    int n = 1;
    for (const auto &entry : table()) {
        if (entry.first != n)
            break;
        ++n;
    }
    if (n > 511)
        Raise(67);
    return n;
}

void Open(int number, const QString &path, QIODevice::OpenMode mode)
{
    if (number < 1 || number > 511)
        Raise(52);
    if (table().count(number))
        Raise(55);
    auto file = std::make_unique<QFile>(path);
    if ((mode & QIODevice::ReadOnly) && !(mode & QIODevice::WriteOnly) && !file->exists())
        Raise(53);
    if (!file->open(mode))
        Raise(file->error() == QFileDevice::PermissionsError ? 70 : 75);
    table()[number] = std::move(file);
}

int OpenFree(const QString &path, QIODevice::OpenMode mode)
{
    const int n = FreeFile();
    Open(n, path, mode);
    return n;
}

QFile &File(int number)
{
    auto it = table().find(number);
    if (it == table().end())
        Raise(52);
    return *it->second;
}

bool IsOpen(int number)
{
    return table().count(number) != 0;
}

namespace
{
// Closes a file; a file written to must have every byte land, or its write
// error is returned (0 when all is well).
int Closed(QFile &file)
{
    if (!file.isWritable()) {
        file.close();
        return 0;
    }
    return TextFiles::Finish(file) ? 0 : TextFiles::WriteErrorNumber(file);
}
} // namespace

void Close(int number)
{
    auto it = table().find(number);
    if (it == table().end())
        return;
    const std::unique_ptr<QFile> file = std::move(it->second);
    table().erase(it);
    if (const int error = Closed(*file))
        Raise(error);
}

void CloseAll()
{
    auto files = std::move(table());
    table().clear();
    int error = 0;
    for (auto &entry : files)
        if (const int failed = Closed(*entry.second); failed && !error)
            error = failed;
    if (error)
        Raise(error);
}

int OpenCount()
{
    return int(table().size());
}

} // namespace NumberedFiles
