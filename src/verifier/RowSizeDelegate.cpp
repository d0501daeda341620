#include "verifier/RowSizeDelegate.h"

#include <QStyle>
#include <QWidget>

namespace
{

// Everything of the option that the style's size of a view item reads.
bool SameMeasure(const QStyleOptionViewItem &a, const QStyleOptionViewItem &b)
{
    return a.text == b.text && a.font == b.font && a.features == b.features &&
           a.decorationSize == b.decorationSize && a.decorationPosition == b.decorationPosition &&
           a.decorationAlignment == b.decorationAlignment && a.displayAlignment == b.displayAlignment &&
           a.textElideMode == b.textElideMode && a.rect.size() == b.rect.size() &&
           a.direction == b.direction && a.checkState == b.checkState &&
           a.icon.cacheKey() == b.icon.cacheKey() && a.widget == b.widget &&
           (a.widget ? a.widget->style() : nullptr) == (b.widget ? b.widget->style() : nullptr);
}

} // namespace

QSize RowSizeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant hint = index.data(Qt::SizeHintRole);
    if (hint.isValid())
        return hint.toSize();
    QStyleOptionViewItem measured = option;
    initStyleOption(&measured, index);
    if (!m_size.isValid() || !SameMeasure(measured, m_measured)) {
        m_size = QStyledItemDelegate::sizeHint(option, index);
        m_measured = measured;
    }
    return m_size;
}
