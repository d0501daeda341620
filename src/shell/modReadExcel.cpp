#include "shell/modReadExcel.h"

#include "runtime/RuntimeError.h"
#include "runtime/SystemMessageBox.h"
#include "shell/MEmailExtractor.h"
#include "shell/Workbook.h"

#include <QHash>
#include <QPointer>
#include <memory>

namespace modReadExcel
{

namespace
{
struct Registration {
    QPointer<QObject> owner;
    Target target;
};
QHash<qint16, Registration> &Targets()
{
    static QHash<qint16, Registration> targets;
    return targets;
}
// The workbook being read; released at the end of each read so that no
// file stays open between reads.
std::unique_ptr<Workbook> xlBook;
} // namespace

void SetTarget(qint16 excelTarget, QObject *owner, Target target)
{
    Targets().insert(excelTarget, Registration{owner, std::move(target)});
}

void WithdrawTarget(QObject *owner)
{
    for (auto it = Targets().begin(); it != Targets().end();) {
        if (it->owner == owner || !it->owner)
            it = Targets().erase(it);
        else
            ++it;
    }
}

void OpenWorkbook(const QString &path)
{
    xlBook.reset();
    xlBook = Workbook::Open(path);
}

void SelectSheet(qint16 Index)
{
    if (!xlBook)
        Raise(91);
    xlBook->SelectSheet(Index);
}

void ReadEmailColumn(qint16 &Row, qint16 &Col, const std::function<void(const QString &)> &AppendEmail)
{
    if (!xlBook)
        Raise(91);
    for (;;) {
        const QString text = xlBook->CellText(Row, Col);
        if (text.isEmpty())
            return;
        if (text.contains(QLatin1Char('@')))
            AppendEmail(text);
        if (Row == Workbook::LastRow)
            Raise(6);
        ++Row;
    }
}

void CloseWorkbook()
{
    xlBook.reset();
}

void ReadExcel()
{
    const auto found = Targets().constFind(MEmailExtractor::ExcelTarget);
    if (found == Targets().cend() || !found->owner)
        return;
    const QPointer<QObject> owner = found->owner;
    const Target target = found->target;
    TrapErrors(
        [&] {
            OpenWorkbook(target.Path());
            SelectSheet(1);
            qint16 row = 1;
            qint16 col = 1;
            ReadEmailColumn(row, col, [&](const QString &email) {
                if (owner)
                    target.AppendEmail(email);
            });
        },
        [&](const RuntimeError &error) {
            if (error.number != Workbook::CannotOpen)
                return;
            MsgBox(QStringLiteral("File does not exists"), Vb::Information);
            if (owner)
                target.FocusPath();
        });
    CloseWorkbook();
}

QStringList ReadAddresses(const QString &path, int *error)
{
    QStringList out;
    if (error)
        *error = 0;
    TrapErrors(
        [&] {
            OpenWorkbook(path);
            SelectSheet(1);
            qint16 row = 1;
            qint16 col = 1;
            ReadEmailColumn(row, col, [&](const QString &email) { out.append(email); });
        },
        [&](const RuntimeError &e) {
            if (error)
                *error = e.number;
        });
    CloseWorkbook();
    return out;
}

} // namespace modReadExcel
