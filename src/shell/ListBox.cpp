#include "shell/ListBox.h"

#include "shell/ListRows.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimerEvent>

#include <algorithm>
#include <climits>

namespace
{
struct Row {
    QString text;
    qint32 data = 0;
    bool caption = false; // in the padding after data: no room taken
};
static_assert(sizeof(Row) == sizeof(QString) + 8);

// Changes to the rows are drawn together, once a frame at most.
constexpr int RefreshMs = 20;

// Far more characters than any list is wide.
constexpr qsizetype DrawnChars = 1024;

void Cut(QString &text, qsizetype chars)
{
    if (text.size() <= chars)
        return;
    if (chars > 0 && text.at(chars - 1).isHighSurrogate())
        --chars;
    text.truncate(chars);
}

// Draws no more of a row than can fill the row's width: the style lays out
// (and elides) all of the text it is given, and the styled delegate walks
// all of it for line breaks, each time the row is drawn.
class BoundedRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        if (value.typeId() != QMetaType::QString)
            return QStyledItemDelegate::displayText(value, locale);
        QString text = value.toString();
        Cut(text, DrawnChars);
        return QStyledItemDelegate::displayText(text, locale);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (const auto *list = qobject_cast<const ListBox *>(opt.widget);
            list && !list->hiddenTail().isEmpty()) {
            const qsizetype tail = opt.text.indexOf(list->hiddenTail());
            if (tail >= 0)
                opt.text.truncate(tail);
        }
        // As many of the narrowest characters as fill the row: a cut row is
        // still at least as wide as the row, so the style elides it as before.
        Cut(opt.text, opt.rect.width() / narrowest(opt.font) + 2);
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

private:
    int narrowest(const QFont &font) const
    {
        if (m_narrowest <= 0 || font != m_font) {
            const QFontMetrics metrics(font);
            m_narrowest = metrics.horizontalAdvance(QLatin1Char('.'));
            for (const QChar c : QStringLiteral("il|'!,:;"))
                m_narrowest = qMin(m_narrowest, metrics.horizontalAdvance(c));
            m_narrowest = qMax(1, m_narrowest);
            m_font = font;
        }
        return m_narrowest;
    }

    mutable QFont m_font;
    mutable int m_narrowest = 0;
};

} // namespace

Q_DECLARE_TYPEINFO(Row, Q_RELOCATABLE_TYPE);

class ListBox::Rows : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(rows.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rows.size())
            return {};
        const Row &row = rows.at(index.row());
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return row.text;
        if (role == Qt::UserRole)
            return QVariant::fromValue<qint32>(row.data);
        if (role == Qt::FontRole && row.caption) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || index.row() >= rows.size())
            return false;
        Row &row = rows[index.row()];
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            row.text = value.toString();
        else if (role == Qt::UserRole)
            row.data = value.value<qint32>();
        else
            return false;
        Q_EMIT dataChanged(index, index, {role});
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid() || index.row() >= rows.size())
            return Qt::NoItemFlags;
        return rows.at(index.row()).caption ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    void setCaption(int at, bool caption)
    {
        if (rows.at(at).caption == caption)
            return;
        rows[at].caption = caption;
        captions += caption ? 1 : -1;
        const QModelIndex index = this->index(at);
        Q_EMIT dataChanged(index, index, {Qt::FontRole});
    }

    void insert(int at, const QString &text, qint32 data)
    {
        beginInsertRows(QModelIndex(), at, at);
        rows.insert(at, Row{text, data, false});
        endInsertRows();
    }

    void append(const QStringList &texts)
    {
        if (texts.isEmpty())
            return;
        beginInsertRows(QModelIndex(), int(rows.size()), int(rows.size() + texts.size() - 1));
        rows.reserve(rows.size() + texts.size());
        for (const QString &text : texts)
            rows.append(Row{text, 0, false});
        endInsertRows();
    }

    void remove(int first, int last)
    {
        for (int at = first; captions > 0 && at <= last; ++at)
            captions -= rows.at(at).caption ? 1 : 0;
        beginRemoveRows(QModelIndex(), first, last);
        rows.remove(first, last - first + 1);
        endRemoveRows();
    }

    void reset()
    {
        beginResetModel();
        rows = QList<Row>();
        captions = 0;
        endResetModel();
    }

    bool isCaption(int at) const { return captions > 0 && rows.at(at).caption; }

    QList<Row> rows;
    // How many rows are captions: most lists have none, and then nothing
    // that reads the selection needs to look at a row.
    int captions = 0;
};

ListBox::ListBox(QWidget *parent) : QAbstractItemView(parent), m_rows(new Rows(this))
{
    setItemDelegate(new BoundedRowDelegate(this));
    QAbstractItemView::setModel(m_rows);
    setSelectionMode(SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerItem);
    connect(m_rows, &QAbstractItemModel::rowsRemoved, this, &ListBox::rowsChanged);
    connect(m_rows, &QAbstractItemModel::modelReset, this, &ListBox::rowsChanged);
}

ListBox::~ListBox() = default;

int ListBox::count() const
{
    return int(m_rows->rows.size());
}

QString ListBox::text(int row) const
{
    return row >= 0 && row < count() ? m_rows->rows.at(row).text : QString();
}

void ListBox::setText(int row, const QString &text)
{
    m_rows->setData(m_rows->index(row), text, Qt::DisplayRole);
}

qint32 ListBox::itemData(int row) const
{
    return row >= 0 && row < count() ? m_rows->rows.at(row).data : 0;
}

void ListBox::setItemData(int row, qint32 itemData)
{
    m_rows->setData(m_rows->index(row), QVariant::fromValue<qint32>(itemData), Qt::UserRole);
}

void ListBox::setCaption(int row, bool caption)
{
    if (row < 0 || row >= count())
        return;
    if (caption)
        setSelected(row, false);
    m_rows->setCaption(row, caption);
}

QStringList ListBox::texts() const
{
    QStringList out;
    out.reserve(count());
    for (const Row &row : m_rows->rows)
        out.append(row.text);
    return out;
}

// The first row whose text sorts after text: equal rows keep their order.
int ListBox::placeOf(const QString &text) const
{
    return ListRows::PlaceOf(count(), text, [this](int row) { return m_rows->rows.at(row).text; });
}

int ListBox::addItem(const QString &text, qint32 itemData)
{
    const int row = m_sorted ? placeOf(text) : count();
    m_rows->insert(row, text, itemData);
    return row;
}

void ListBox::addItems(const QStringList &texts)
{
    if (!m_sorted) {
        m_rows->append(texts);
        return;
    }
    for (const QString &text : texts)
        addItem(text);
}

void ListBox::insertItem(int row, const QString &text, qint32 itemData)
{
    m_rows->insert(std::clamp(row, 0, count()), text, itemData);
}

void ListBox::removeItem(int row)
{
    if (row >= 0 && row < count())
        m_rows->remove(row, row);
}

void ListBox::removeIf(const std::function<bool(int row)> &remove)
{
    // From the end, a run of neighbouring rows at a time, so the rows still
    // to be asked keep their numbers.
    int row = count() - 1;
    while (row >= 0) {
        if (!remove(row)) {
            --row;
            continue;
        }
        int first = row;
        bool more = true;
        while (first > 0 && (more = remove(first - 1)))
            --first;
        m_rows->remove(first, row);
        // The row before the run, when there is one, has been asked and stays.
        row = more ? first - 1 : first - 2;
    }
}

void ListBox::clear()
{
    m_rows->reset();
}

int ListBox::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ListBox::setCurrentRow(int row)
{
    // Where several rows are selectable, the current row is only the focus.
    selectionModel()->setCurrentIndex(m_rows->index(row), selectionMode() == SingleSelection
                                                              ? QItemSelectionModel::ClearAndSelect
                                                              : QItemSelectionModel::NoUpdate);
}

bool ListBox::isSelected(int row) const
{
    return row >= 0 && row < count() && selectionModel()->isSelected(m_rows->index(row));
}

void ListBox::setSelected(int row, bool selected)
{
    if (row < 0 || row >= count() || (selected && m_rows->isCaption(row)))
        return;
    if (!selected) {
        selectionModel()->select(m_rows->index(row), QItemSelectionModel::Deselect);
        return;
    }
    // The selection model never joins neighbouring ranges by itself, and it
    // copies and compares all of its ranges at every change: a row selected
    // next to a selected one joins its range, so rows selected one by one
    // (each URL as it is added) stay a few ranges, not one range a row.
    int top = row;
    int bottom = row;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        if (!range.isValid())
            continue;
        if (range.top() <= row && row <= range.bottom())
            return;
        if (range.bottom() == row - 1)
            top = range.top();
        else if (range.top() == row + 1)
            bottom = range.bottom();
    }
    selectionModel()->select(QItemSelection(m_rows->index(top), m_rows->index(bottom)),
                             QItemSelectionModel::Select);
}

void ListBox::setAllSelected(bool selected)
{
    const int n = count();
    if (n == 0)
        return;
    if (!selected) {
        selectionModel()->select(QItemSelection(m_rows->index(0), m_rows->index(n - 1)),
                                 QItemSelectionModel::Deselect);
        return;
    }
    // The runs of rows between the captions.
    QItemSelection all;
    for (int first = 0; first < n;) {
        while (first < n && m_rows->isCaption(first))
            ++first;
        int last = first;
        while (last + 1 < n && !m_rows->isCaption(last + 1))
            ++last;
        if (first < n)
            all.append(QItemSelectionRange(m_rows->index(first), m_rows->index(last)));
        first = last + 1;
    }
    selectionModel()->select(all, QItemSelectionModel::Select);
}

// The selection model keeps its ranges apart from one another, so the
// selected rows are counted and found by range, not by row. Qt's own
// keyboard handling may put a caption row into a range: it is passed over.
int ListBox::selCount() const
{
    int n = 0;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        if (!range.isValid())
            continue;
        n += range.height();
        for (int row = range.top(); m_rows->captions > 0 && row <= range.bottom(); ++row)
            n -= m_rows->isCaption(row) ? 1 : 0;
    }
    return n;
}

QList<int> ListBox::selectedRows() const
{
    QList<int> out;
    for (const QItemSelectionRange &range : selectionModel()->selection())
        if (range.isValid())
            for (int row = range.top(); row <= range.bottom(); ++row)
                if (!m_rows->isCaption(row))
                    out.append(row);
    std::sort(out.begin(), out.end());
    return out;
}

int ListBox::firstSelected(int from) const
{
    from = qMax(0, from);
    int first = -1;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        if (!range.isValid() || range.bottom() < from)
            continue;
        int row = qMax(range.top(), from);
        while (row <= range.bottom() && m_rows->isCaption(row))
            ++row;
        if (row <= range.bottom() && (first < 0 || row < first))
            first = row;
    }
    return first;
}

int ListBox::rowHeight() const
{
    if (m_rowHeight <= 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.text = QStringLiteral("Xg");
        option.features |= QStyleOptionViewItem::HasDisplay;
        m_rowHeight = itemDelegate()->sizeHint(option, QModelIndex()).height();
        if (m_rowHeight <= 0)
            m_rowHeight = qMax(1, fontMetrics().height());
    }
    return m_rowHeight;
}

int ListBox::topRow() const
{
    return verticalScrollBar()->value();
}

int ListBox::visibleRows() const
{
    return qMax(1, viewport()->height() / rowHeight());
}

QRect ListBox::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != m_rows)
        return {};
    const int h = rowHeight();
    return QRect(0, (index.row() - topRow()) * h, viewport()->width(), h);
}

void ListBox::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != m_rows)
        return;
    syncRange();
    const int row = index.row();
    const int full = visibleRows();
    const int top = topRow();
    int wanted = top;
    switch (hint) {
    case EnsureVisible:
        if (row < top)
            wanted = row;
        else if (row >= top + full)
            wanted = row - full + 1;
        break;
    case PositionAtTop:
        wanted = row;
        break;
    case PositionAtBottom:
        wanted = row - full + 1;
        break;
    case PositionAtCenter:
        wanted = row - full / 2;
        break;
    }
    verticalScrollBar()->setValue(wanted);
}

QModelIndex ListBox::indexAt(const QPoint &point) const
{
    if (point.y() < 0 || point.x() < 0 || point.x() >= viewport()->width())
        return {};
    const int row = topRow() + point.y() / rowHeight();
    return row < count() ? m_rows->index(row) : QModelIndex();
}

QModelIndex ListBox::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int n = count();
    if (n == 0)
        return {};
    const int current = currentRow();
    int row = current;
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        row = current - 1;
        break;
    case MoveDown:
    case MoveNext:
        row = current + 1;
        break;
    case MovePageUp:
        row = current - visibleRows();
        break;
    case MovePageDown:
        row = current + visibleRows();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = n - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    if (current < 0 && cursorAction != MoveEnd)
        row = 0;
    return m_rows->index(std::clamp(row, 0, n - 1));
}

int ListBox::horizontalOffset() const
{
    return 0;
}

int ListBox::verticalOffset() const
{
    return topRow() * rowHeight();
}

bool ListBox::isIndexHidden(const QModelIndex &) const
{
    return false;
}

void ListBox::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    const QRect r = rect.normalized();
    const int h = rowHeight();
    const auto rowAt = [&](int y) { return topRow() + (y >= 0 ? y / h : -((-y + h - 1) / h)); };
    int first = qMax(0, rowAt(r.top()));
    int last = qMin(count() - 1, rowAt(r.bottom()));
    while (first <= last && m_rows->rows.at(first).caption)
        ++first;
    while (first <= last && m_rows->rows.at(last).caption)
        --last;
    QItemSelection selection;
    if (first <= last)
        selection.select(m_rows->index(first), m_rows->index(last));
    selectionModel()->select(selection, command);
}

QRegion ListBox::visualRegionForSelection(const QItemSelection &selection) const
{
    const int top = topRow();
    const int bottom = top + visibleRows();
    const int h = rowHeight();
    QRegion region;
    for (const QItemSelectionRange &range : selection) {
        if (!range.isValid())
            continue;
        const int first = qMax(range.top(), top);
        const int last = qMin(range.bottom(), bottom);
        if (first <= last)
            region += QRect(0, (first - top) * h, viewport()->width(), (last - first + 1) * h);
    }
    return region;
}

void ListBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.decorationPosition = QStyleOptionViewItem::Left;
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const int h = rowHeight();
    const QRect area = event->rect();
    const int first = topRow() + qMax(0, area.top()) / h;
    const int last = qMin(count() - 1, topRow() + qMax(0, area.bottom()) / h);
    const QItemSelectionModel *selection = selectionModel();
    QAbstractItemDelegate *delegate = itemDelegate();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = m_rows->index(row);
        option.rect = visualRect(index);
        option.state = state;
        if (selection && selection->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        delegate->paint(&painter, option, index);
    }
}

void ListBox::updateGeometries()
{
    syncRange();
    viewport()->update();
    QAbstractItemView::updateGeometries();
}

// Only the number of rows and the list's height decide the scroll range:
// nothing is measured or laid out per row.
void ListBox::syncRange()
{
    const int full = visibleRows();
    QScrollBar *bar = verticalScrollBar();
    bar->setSingleStep(1);
    bar->setPageStep(full);
    bar->setRange(0, qMax(0, count() - full));
    horizontalScrollBar()->setRange(0, 0);
}

void ListBox::rowsChanged()
{
    m_redrawFrom = 0;
    if (!m_refresh.isActive())
        m_refresh.start(RefreshMs, this);
}

void ListBox::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_refresh.timerId()) {
        QAbstractItemView::timerEvent(event);
        return;
    }
    m_refresh.stop();
    syncRange();
    if (m_redrawFrom <= topRow() + visibleRows())
        viewport()->update();
    m_redrawFrom = INT_MAX;
}

void ListBox::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    // Rows added below the rows in view change the scroll bar alone.
    m_redrawFrom = qMin(m_redrawFrom, start);
    if (!m_refresh.isActive())
        m_refresh.start(RefreshMs, this);
}

void ListBox::selectionChanged(const QItemSelection &, const QItemSelection &)
{
    rowsChanged();
}

void ListBox::scrollContentsBy(int, int)
{
    viewport()->update();
}

void ListBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_rowHeight = 0;
        syncRange();
        viewport()->update();
    }
    QAbstractItemView::changeEvent(event);
}
