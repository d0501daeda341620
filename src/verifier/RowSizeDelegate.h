#pragma once

#include <QSize>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

// The styled delegate, remembering the size of the row it measured last.
// A list of uniform rows asks for the size of one row at every relayout,
// and every relayout of a long list (each row that comes or goes) would
// otherwise lay out that row's text again.
class RowSizeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    mutable QStyleOptionViewItem m_measured;
    mutable QSize m_size;
};
