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
    return shardOf(qHash(text)).contains(text);
}

QHash<QString, int> &ListRowIndex::shardOf(size_t hash)
{
    // The top bits: each table uses the low bits for its own buckets.
    return m_counts[(hash >> (8 * sizeof(size_t) - 6)) % Shards];
}

void ListRowIndex::rebuild()
{
    for (QHash<QString, int> &shard : m_counts)
        shard.clear();
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QString text = m_model->index(row, 0).data(Qt::DisplayRole).toString();
        ++shardOf(qHash(text))[text];
    }
    m_valid = true;
}

void ListRowIndex::add(const QModelIndex &parent, int first, int last, int delta)
{
    if (!m_valid || parent.isValid() || !m_model)
        return;
    for (int row = first; row <= last; ++row) {
        const QString text = m_model->index(row, 0).data(Qt::DisplayRole).toString();
        QHash<QString, int> &counts = shardOf(qHash(text));
        auto it = counts.find(text);
        if (delta > 0) {
            if (it == counts.end())
                counts.insert(text, 1);
            else
                ++it.value();
        } else if (it != counts.end() && --it.value() == 0) {
            counts.erase(it);
        }
    }
}
