#include "shell/LeadsCsv.h"

#include "platform/Platform.h"
#include "runtime/AnsiText.h"
#include "runtime/MessageLoop.h"
#include "runtime/RuntimeError.h"
#include "runtime/TextFiles.h"

#include <QPointer>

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

void ReplaceAfterWait(QObject *owner, const QString &chosenName, const std::function<QStringList()> &rows)
{
    QPointer<QObject> alive = owner;
    if (!alive || chosenName.isEmpty())
        return;
    YieldToMessageLoop();
    Platform::Sleep(2000);
    if (!alive)
        return;
    TrapErrors(QStringLiteral("SaveLeads->"), [&] { Write(FileNameFor(chosenName), rows()); });
}

} // namespace LeadsCsv
