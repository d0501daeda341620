#include "leadscan/LeadsCsv.h"

#include "runtime/AnsiText.h"
#include "runtime/TextFiles.h"

namespace LeadsCsv
{

QString FileNameFor(const QString &chosenName)
{
    return chosenName + QStringLiteral(".csv");
}

void Write(const QString &path, const QStringList &leads)
{
    QByteArray content = "Email Id\r\n";
    for (const QString &lead : leads)
        content += AnsiText::Encode(lead) + "\r\n";
    TextFiles::WriteAtomically(path, content);
}

} // namespace LeadsCsv
