#include "parsing/ListRowIndex.h"

#include <QAbstractItemModel>
#include <QHashFunctions>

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
    const quint32 hash = hashOf(text);
    return tableOf(hash).contains(text, hash);
}

quint32 ListRowIndex::hashOf(const QString &text)
{
    const size_t hash = qHash(text, QHashSeed::globalSeed());
    return quint32(hash ^ (quint64(hash) >> 32));
}

void ListRowIndex::rebuild()
{
    for (Table &table : m_tables)
        table.clear();
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QString text = m_model->index(row, 0).data(Qt::DisplayRole).toString();
        const quint32 hash = hashOf(text);
        tableOf(hash).add(text, hash);
    }
    m_valid = true;
}

void ListRowIndex::add(const QModelIndex &parent, int first, int last, int delta)
{
    if (!m_valid || parent.isValid() || !m_model)
        return;
    for (int row = first; row <= last; ++row) {
        const QString text = m_model->index(row, 0).data(Qt::DisplayRole).toString();
        const quint32 hash = hashOf(text);
        if (delta > 0)
            tableOf(hash).add(text, hash);
        else
            tableOf(hash).remove(text, hash);
    }
}

size_t ListRowIndex::Table::slotOf(const QString &text, quint32 hash) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot &slot = m_slots[at];
        if (slot.entry == 0 || (slot.hash == hash && m_entries[slot.entry - 1].text == text))
            return at;
    }
}

size_t ListRowIndex::Table::slotOfEntry(quint32 entry) const
{
    const size_t mask = m_slots.size() - 1;
    size_t at = m_entries[entry - 1].hash & mask;
    while (m_slots[at].entry != entry)
        at = (at + 1) & mask;
    return at;
}

bool ListRowIndex::Table::contains(const QString &text, quint32 hash) const
{
    return !m_slots.empty() && m_slots[slotOf(text, hash)].entry != 0;
}

void ListRowIndex::Table::add(const QString &text, quint32 hash)
{
    // At most half the slots are taken, so a probe always meets a free one.
    if ((m_entries.size() + 1) * 2 > m_slots.size())
        grow();
    Slot &slot = m_slots[slotOf(text, hash)];
    if (slot.entry != 0) {
        ++m_entries[slot.entry - 1].rows;
        return;
    }
    m_entries.push_back(Entry{text, hash, 1});
    slot = Slot{hash, quint32(m_entries.size())};
}

void ListRowIndex::Table::remove(const QString &text, quint32 hash)
{
    if (m_slots.empty())
        return;
    size_t hole = slotOf(text, hash);
    const quint32 entry = m_slots[hole].entry;
    if (entry == 0 || --m_entries[entry - 1].rows > 0)
        return;
    // The slots after the freed one that would not be found past it move up
    // into it, so every probe still ends at its text or a free slot.
    const size_t mask = m_slots.size() - 1;
    for (size_t next = (hole + 1) & mask; m_slots[next].entry != 0; next = (next + 1) & mask) {
        const size_t home = m_slots[next].hash & mask;
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            m_slots[hole] = m_slots[next];
            hole = next;
        }
    }
    m_slots[hole] = Slot{};
    // The last entry takes the freed entry's place.
    const quint32 last = quint32(m_entries.size());
    if (entry != last) {
        m_slots[slotOfEntry(last)].entry = entry;
        m_entries[entry - 1] = std::move(m_entries.back());
    }
    m_entries.pop_back();
}

void ListRowIndex::Table::clear()
{
    m_slots = {};
    m_entries = {};
}

void ListRowIndex::Table::grow()
{
    m_slots.assign(m_slots.empty() ? 16 : m_slots.size() * 2, Slot{});
    const size_t mask = m_slots.size() - 1;
    for (quint32 entry = 1; entry <= quint32(m_entries.size()); ++entry) {
        const quint32 hash = m_entries[entry - 1].hash;
        size_t at = hash & mask;
        while (m_slots[at].entry != 0)
            at = (at + 1) & mask;
        m_slots[at] = Slot{hash, entry};
    }
}
