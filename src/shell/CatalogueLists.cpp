#include "shell/CatalogueLists.h"

#include "runtime/AnsiText.h"
#include "runtime/RuntimeError.h"
#include "shell/CatalogueLine.h"
#include "shell/ListBox.h"

#include <QFile>

namespace CatalogueLists
{

bool Load(ListBox *list, const QString &path, RowText text)
{
    return TrapErrors(
        [&] {
            Catalogue::EnsureFile(path);
            Catalogue::ForEachRow(path, [&](const CatalogueLine &row) {
                list->addItem(text == RowText::WholeLine ? row.line : row.rest, row.id);
            });
        },
        [](const RuntimeError &) {});
}

void RemoveRows(ListBox *list, const std::function<bool(int row)> &remove)
{
    list->removeIf(remove);
}

void RemoveSelectedRows(ListBox *list)
{
    RemoveRows(list, [list](int row) { return list->isSelected(row); });
}

std::optional<qint32> LeadingNumber(const QString &text)
{
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at < 0)
        return std::nullopt;
    const QString number = text.left(at);
    std::optional<qint32> value;
    if (AnsiText::IsNumeric(number))
        ResumeNext([&] { value = AnsiText::ToInt32(number); });
    return value;
}

QStringList Renumbered(const ListBox *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(QString::number(i + 1) + QLatin1Char('@') + list->text(i));
    return lines;
}

QString KnowledgeBaseName(const ListBox *kbMailGroups, qint32 kbId)
{
    QString name;
    for (int row = 0; row < kbMailGroups->count(); ++row)
        if (kbMailGroups->itemData(row) == kbId)
            name = CatalogueLine::Parse(kbMailGroups->text(row)).Fields(3).value(1);
    return name;
}

void Rewrite(const QString &path, const QStringList &plainLines)
{
    if (!QFile::exists(path))
        return;
    Catalogue::Rewrite(path, plainLines);
}

} // namespace CatalogueLists
