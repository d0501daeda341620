#include "parsing/ListRowIndex.h"

#include <QAbstractItemModel>

ListRowIndex::ListRowIndex(QAbstractItemModel *model, QObject *parent) : QObject(parent), m_model(model)
{
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &p, int first, int last) { add(p, first, last, 1); });
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &p, int first, int last) { add(p, first, last, -1); });
    connect(model, &QAbstractItemModel::dataChanged, this, &ListRowIndex::invalidate);
    connect(model, &QAbstractItemModel::rowsMoved, this, &ListRowIndex::invalidate);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ListRowIndex::invalidate);
    connect(model, &QAbstractItemModel::modelReset, this, &ListRowIndex::invalidate);
}

bool ListRowIndex::Contains(const QString &text)
{
    if (!m_model)
        return false;
    if (!m_valid)
        rebuild();
    return m_counts.contains(text);
}

void ListRowIndex::rebuild()
{
    m_counts.clear();
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row)
        ++m_counts[m_model->index(row, 0).data(Qt::DisplayRole).toString()];
    m_valid = true;
}

void ListRowIndex::add(const QModelIndex &parent, int first, int last, int delta)
{
    if (!m_valid || parent.isValid() || !m_model)
        return;
    for (int row = first; row <= last; ++row) {
        const QString text = m_model->index(row, 0).data(Qt::DisplayRole).toString();
        auto it = m_counts.find(text);
        if (delta > 0) {
            if (it == m_counts.end())
                m_counts.insert(text, 1);
            else
                ++it.value();
        } else if (it != m_counts.end() && --it.value() == 0) {
            m_counts.erase(it);
        }
    }
}
