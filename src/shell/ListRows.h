#pragma once

#include <QString>

class QComboBox;
class QListWidget;

// Rows of list boxes and combo boxes as the windows use them: every row has
// a text and a 32-bit item data (kept in Qt::UserRole, 0 when none was set);
// a list marked sorted keeps its rows in case-insensitive alphabetical order,
// a row added later going to its place.
namespace ListRows
{

void SetSorted(QListWidget *list, bool sorted);
void SetSorted(QComboBox *combo, bool sorted);
bool IsSorted(const QListWidget *list);
bool IsSorted(const QComboBox *combo);

// Adds a row at its place (the end of an unsorted list) and returns its index.
int AddItem(QListWidget *list, const QString &text);
int AddItem(QListWidget *list, const QString &text, qint32 itemData);
int AddItem(QComboBox *combo, const QString &text, qint32 itemData);

qint32 ItemData(const QListWidget *list, int row);
qint32 ItemData(const QComboBox *combo, int row);
void SetItemData(QListWidget *list, int row, qint32 itemData);

// The number of rows whose selection is on.
int SelCount(const QListWidget *list);
bool Selected(const QListWidget *list, int row);
void SetSelected(QListWidget *list, int row, bool selected);

} // namespace ListRows
