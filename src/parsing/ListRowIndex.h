#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractItemModel;
class QModelIndex;

// Answers "does some row of this list read exactly so?" by a lookup instead
// of a scan. It follows every change of the model; whatever it cannot follow
// row by row (edits, moves, resets) makes it count the rows afresh at the
// next question, so its answers are always those of the scan.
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
    QHash<QString, int> m_counts;
    bool m_valid = false;
};
