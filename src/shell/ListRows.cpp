#include "shell/ListRows.h"

#include "runtime/AnsiText.h"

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

void SetSorted(QComboBox *combo, bool sorted)
{
    combo->setProperty(SortedProperty, sorted);
}
bool IsSorted(const QComboBox *combo)
{
    return combo->property(SortedProperty).toBool();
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

qint32 ItemData(const QComboBox *combo, int row)
{
    return combo->itemData(row).value<qint32>();
}

} // namespace ListRows
