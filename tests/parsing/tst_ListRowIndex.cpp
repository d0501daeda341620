#include "parsing/ListRowIndex.h"

#include <QAbstractListModel>
#include <QHash>
#include <QRandomGenerator>
#include <QTest>

namespace
{
// Rows that come with their texts, as a list box's do.
class Rows : public QAbstractListModel
{
public:
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(texts.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(texts.at(index.row())) : QVariant();
    }
    void insert(int at, const QStringList &added)
    {
        beginInsertRows({}, at, at + int(added.size()) - 1);
        for (int i = 0; i < added.size(); ++i)
            texts.insert(at + i, added[i]);
        endInsertRows();
    }
    void remove(int first, int n)
    {
        beginRemoveRows({}, first, first + n - 1);
        texts.remove(first, n);
        endRemoveRows();
    }
    void set(int row, const QString &text)
    {
        texts[row] = text;
        Q_EMIT dataChanged(index(row), index(row));
    }
    QStringList texts;
};
} // namespace

class tst_ListRowIndex : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Thousands of texts, many of them on several rows, rows added and taken
    // away in runs anywhere in the list and now and then edited: the index
    // answers for every text as a count of the rows would, through the
    // growing of its tables and the closing of the gaps that removed texts
    // leave in them. An edit makes it count the rows afresh.
    void answersAsTheRowsThroughGrowthAndRemoval()
    {
        QStringList pool;
        for (int i = 0; i < 3000; ++i)
            pool.append(QStringLiteral("lead%1@example.com").arg(i));
        Rows model;
        ListRowIndex index(&model);
        QHash<QString, int> rows;
        const auto check = [&](const QString &text) {
            return index.Contains(text) == (rows.value(text) > 0);
        };
        QRandomGenerator random(11);
        for (int step = 0; step < 6000; ++step) {
            const int count = model.rowCount();
            const int pick = random.bounded(100);
            if (pick < 60 || count == 0) {
                // Mostly new texts while the list is young, known ones later.
                QStringList added;
                for (int n = 1 + random.bounded(4); n > 0; --n) {
                    added.append(pool[random.bounded(qMin(int(pool.size()), 200 + step))]);
                    ++rows[added.last()];
                }
                model.insert(random.bounded(count + 1), added);
            } else if (pick < 98) {
                const int first = random.bounded(count);
                const int n = 1 + random.bounded(qMin(count - first, 6));
                for (int i = first; i < first + n; ++i)
                    --rows[model.texts.at(i)];
                model.remove(first, n);
            } else {
                const int row = random.bounded(count);
                --rows[model.texts.at(row)];
                const QString &text = pool[random.bounded(int(pool.size()))];
                model.set(row, text);
                ++rows[text];
            }
            for (int probe = 0; probe < 8; ++probe)
                QVERIFY(check(pool[random.bounded(int(pool.size()))]));
            if (step % 500 == 499)
                for (const QString &text : std::as_const(pool))
                    QVERIFY2(check(text), qPrintable(text));
        }
        QVERIFY(model.rowCount() > 1000);
        QVERIFY(!index.Contains(QStringLiteral("nobody@example.com")));
    }
};

QTEST_GUILESS_MAIN(tst_ListRowIndex)
#include "tst_ListRowIndex.moc"
