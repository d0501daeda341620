#include "shell/ListRows.h"

#include "runtime/AnsiText.h"
#include "shell/ListBox.h"

#include <QComboBox>
#include <QVariant>

namespace ListRows
{

namespace
{
const char *const SortedProperty = "vantrelSorted";
} // namespace

QByteArray SortKey(const QString &text)
{
    return AnsiText::Lower(AnsiText::Encode(text));
}

void SetSorted(ListBox *list, bool sorted)
{
    list->setSorted(sorted);
}
void SetSorted(QComboBox *combo, bool sorted)
{
    combo->setProperty(SortedProperty, sorted);
}
bool IsSorted(const ListBox *list)
{
    return list->isSorted();
}
bool IsSorted(const QComboBox *combo)
{
    return combo->property(SortedProperty).toBool();
}

int AddItem(ListBox *list, const QString &text)
{
    return list->addItem(text);
}

int AddItem(ListBox *list, const QString &text, qint32 itemData)
{
    return list->addItem(text, itemData);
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

qint32 ItemData(const ListBox *list, int row)
{
    return list->itemData(row);
}

qint32 ItemData(const QComboBox *combo, int row)
{
    return combo->itemData(row).value<qint32>();
}

void SetItemData(ListBox *list, int row, qint32 itemData)
{
    list->setItemData(row, itemData);
}

int SelCount(const ListBox *list)
{
    return list->selCount();
}

bool Selected(const ListBox *list, int row)
{
    return list->isSelected(row);
}

void SetSelected(ListBox *list, int row, bool selected)
{
    list->setSelected(row, selected);
}

} // namespace ListRows
