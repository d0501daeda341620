#include "runtime/FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace FileNames
{

QString FindIgnoringCase(const QString &folder, const QString &name)
{
    QString base = folder;
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QString exact = base + QLatin1Char('/') + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return base + QLatin1Char('/') + entry;
    return exact;
}

} // namespace FileNames
