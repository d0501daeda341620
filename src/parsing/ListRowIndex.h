#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <vector>

class QAbstractItemModel;
class QModelIndex;

// Answers "does some row of this list read exactly so?" by a lookup instead
// of a scan. It follows every change of the model; whatever it cannot follow
// row by row (edits, moves, resets) makes it count the rows afresh at the
// next question, so its answers are always those of the scan. The texts are
// spread over many small tables: a table that grows rehashes only its own
// share, so a list of a million rows never stalls on one big rehash.
class ListRowIndex : public QObject
{
    Q_OBJECT
public:
    explicit ListRowIndex(QAbstractItemModel *model, QObject *parent = nullptr);

    bool Contains(const QString &text);

private:
    // One share of the texts, each with the number of rows that read so. A
    // question touches the slots, which hold each text's hash, and reads a
    // text only when its hash matches: a text that no row reads, the lead
    // scans' usual question, costs a few slots and no text.
    class Table
    {
    public:
        bool contains(const QString &text, quint32 hash) const;
        void add(const QString &text, quint32 hash);
        void remove(const QString &text, quint32 hash);
        void clear();

    private:
        struct Slot {
            quint32 hash = 0;
            // The entry's place plus 1; 0 for a free slot.
            quint32 entry = 0;
        };
        struct Entry {
            QString text;
            quint32 hash;
            qint32 rows;
        };
        // The slot that holds text, or the free slot where it would go.
        size_t slotOf(const QString &text, quint32 hash) const;
        size_t slotOfEntry(quint32 entry) const;
        void grow();

        std::vector<Slot> m_slots;
        std::vector<Entry> m_entries;
    };

    void rebuild();
    void add(const QModelIndex &parent, int first, int last, int delta);
    void invalidate() { m_valid = false; }
    static quint32 hashOf(const QString &text);
    Table &tableOf(quint32 hash) { return m_tables[hash >> 26]; }

    QPointer<QAbstractItemModel> m_model;
    std::array<Table, 64> m_tables;
    bool m_valid = false;
};
