#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>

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
    void rebuild();
    void add(const QModelIndex &parent, int first, int last, int delta);
    void invalidate() { m_valid = false; }

    QPointer<QAbstractItemModel> m_model;
    static constexpr size_t Shards = 64;
    QHash<QString, int> &shardOf(size_t hash);

    std::array<QHash<QString, int>, Shards> m_counts;
    bool m_valid = false;
};
