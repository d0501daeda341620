#include "shell/ListRows.h"

#include "runtime/AnsiText.h"

#include <QComboBox>
#include <QListWidget>
#include <QVariant>

namespace ListRows
{

namespace
{
const char *const SortedProperty = "vantrelSorted";

QByteArray SortKey(const QString &text)
{
    return AnsiText::Lower(AnsiText::Encode(text));
}

// The first row whose text sorts after text: equal rows keep their order.
template <typename RowText> int PlaceOf(int count, const QString &text, RowText rowText)
{
    const QByteArray key = SortKey(text);
    int lo = 0;
    int hi = count;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (key < SortKey(rowText(mid)))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}
} // namespace

void SetSorted(QListWidget *list, bool sorted)
{
    list->setProperty(SortedProperty, sorted);
}
void SetSorted(QComboBox *combo, bool sorted)
{
    combo->setProperty(SortedProperty, sorted);
}
bool IsSorted(const QListWidget *list)
{
    return list->property(SortedProperty).toBool();
}
bool IsSorted(const QComboBox *combo)
{
    return combo->property(SortedProperty).toBool();
}

int AddItem(QListWidget *list, const QString &text)
{
    const int row = IsSorted(list)
                        ? PlaceOf(list->count(), text, [list](int i) { return list->item(i)->text(); })
                        : list->count();
    auto *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, qint32(0));
    list->insertItem(row, item);
    return row;
}

int AddItem(QListWidget *list, const QString &text, qint32 itemData)
{
    const int row = AddItem(list, text);
    SetItemData(list, row, itemData);
    return row;
}

int AddItem(QComboBox *combo, const QString &text, qint32 itemData)
{
    const int row = IsSorted(combo)
                        ? PlaceOf(combo->count(), text, [combo](int i) { return combo->itemText(i); })
                        : combo->count();
    // A combo box chooses its first row by itself; a row added here is never chosen.
    const bool noneChosen = combo->currentIndex() < 0;
    combo->insertItem(row, text, QVariant::fromValue<qint32>(itemData));
    if (noneChosen)
        combo->setCurrentIndex(-1);
    return row;
}

qint32 ItemData(const QListWidget *list, int row)
{
    const QListWidgetItem *item = list->item(row);
    return item ? item->data(Qt::UserRole).value<qint32>() : 0;
}

qint32 ItemData(const QComboBox *combo, int row)
{
    return combo->itemData(row).value<qint32>();
}

void SetItemData(QListWidget *list, int row, qint32 itemData)
{
    if (QListWidgetItem *item = list->item(row))
        item->setData(Qt::UserRole, itemData);
}

int SelCount(const QListWidget *list)
{
    int n = 0;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            ++n;
    return n;
}

bool Selected(const QListWidget *list, int row)
{
    const QListWidgetItem *item = list->item(row);
    return item && item->isSelected();
}

void SetSelected(QListWidget *list, int row, bool selected)
{
    if (QListWidgetItem *item = list->item(row))
        item->setSelected(selected);
}

} // namespace ListRows
