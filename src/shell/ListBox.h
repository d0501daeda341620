#pragma once

#include <QAbstractItemView>
#include <QBasicTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <climits>
#include <functional>

// The list box of every window: rows of one text and a 32-bit item data, all
// of one height. A row is placed by its number alone: nothing is measured or
// laid out per row, the row height is measured once for the list's font and
// style, only the rows in sight are painted, and the list is drawn again at
// most once a frame however many rows come and go meanwhile. Adding a row at
// the end and removing the first row take the same time in a list of ten
// rows as in one of a million; a row put in or taken out in the middle moves
// the rows after it, and a sorted list finds a new row's place by halving.
// Selecting a row and counting the selected rows go by the runs of
// neighbouring selected rows, not by the rows (in a list with a caption row,
// counting looks at each selected row). A row's drawn text is bounded: a row
// far wider than the list is cut when drawn, its full text kept. No list
// scrolls sideways: a row wider than the list is elided (clipped under
// Qt::ElideNone).
//
// A sorted list keeps its rows in case-insensitive alphabetical order (the
// windows-1252 letters), a row added later going to its place; positions
// count from 0; "the selected row" of a multi-selection list is the current
// row, "selected rows" are all rows whose selection is on. A caption row is
// never one of the selected rows.
class ListBox : public QAbstractItemView
{
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);
    ~ListBox() override;

    int count() const;
    // The row's text, or the empty text for a row that is not there.
    QString text(int row) const;
    void setText(int row, const QString &text);
    // The row's item data, 0 for a row that is not there or has none.
    qint32 itemData(int row) const;
    void setItemData(int row, qint32 itemData);
    QStringList texts() const;
    // A caption row (a folder list's open folder) is drawn bold and is never
    // selected (a selected row made a caption is deselected); it heads or
    // ends the list.
    void setCaption(int row, bool caption);

    // Rows whose text goes on, after padding, with a part that is never to
    // be seen (an engine's query address): nothing from the padding on is drawn.
    void setHiddenTail(const QString &padding) { m_hiddenTail = padding; }
    const QString &hiddenTail() const { return m_hiddenTail; }

    bool isSorted() const { return m_sorted; }
    void setSorted(bool sorted) { m_sorted = sorted; }

    // Adds a row at its place (the end of an unsorted list) and returns its index.
    int addItem(const QString &text, qint32 itemData = 0);
    // Adds the rows in their order, each at its place.
    void addItems(const QStringList &texts);
    // Puts a row at row, whether the list is sorted or not.
    void insertItem(int row, const QString &text, qint32 itemData = 0);
    void removeItem(int row);
    // Removes every row for which remove(row) holds, each row asked once, with
    // the row numbers as they stand before any removal.
    void removeIf(const std::function<bool(int row)> &remove);
    void clear();

    int currentRow() const;
    // In a single-selection list the current row is the selected row; where
    // several rows are selectable it is only the focus, and setting it leaves
    // every row's selection as it was.
    void setCurrentRow(int row);
    bool isSelected(int row) const;
    void setSelected(int row, bool selected);
    // Every row but the caption rows, or none.
    void setAllSelected(bool selected);
    // The number of selected rows, caption rows never among them.
    int selCount() const;
    QList<int> selectedRows() const;
    // The first selected row at or after from, or -1.
    int firstSelected(int from = 0) const;

    int rowHeight() const;
    int topRow() const;

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void paintEvent(QPaintEvent *event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent *event) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void timerEvent(QTimerEvent *event) override;

private:
    int visibleRows() const;
    void rowsChanged();
    void syncRange();
    int placeOf(const QString &text) const;

    class Rows;
    Rows *m_rows;
    bool m_sorted = false;
    mutable int m_rowHeight = 0;
    QString m_hiddenTail;
    QBasicTimer m_refresh;
    // The first row whose drawing has changed since the last refresh.
    int m_redrawFrom = INT_MAX;
};
