#pragma once

#include <QByteArray>
#include <QString>

class QComboBox;

// The rows of combo boxes as the windows use them, and the order of sorted
// lists, which list boxes share: every row has a text and a 32-bit item data
// (a combo box keeps it in Qt::UserRole, 0 when none was set); a list marked
// sorted keeps its rows in case-insensitive alphabetical order, a row added
// later going to its place.
namespace ListRows
{

// The key a sorted list orders its rows by: the text's windows-1252 lower case.
QByteArray SortKey(const QString &text);

// The first of count rows whose text sorts after text: equal rows keep their order.
template <typename RowText> int PlaceOf(int count, const QString &text, RowText rowText)
{
    const QByteArray key = SortKey(text);
    int lo = 0;
    int hi = count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (key < SortKey(rowText(mid)))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

void SetSorted(QComboBox *combo, bool sorted);
bool IsSorted(const QComboBox *combo);

// Adds a row at its place (the end of an unsorted list) and returns its index.
int AddItem(QComboBox *combo, const QString &text, qint32 itemData);

qint32 ItemData(const QComboBox *combo, int row);

} // namespace ListRows
