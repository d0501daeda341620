#include "verifier/RowSizeDelegate.h"

#include <QListWidget>
#include <QTest>

// The remembered size must follow the row it is asked for: a stale one
// would give every row of a uniform list the width of a row long gone.
class tst_RowSizeDelegate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answersAsTheStyledDelegateForEachRow()
    {
        QListWidget list;
        list.addItems({QStringLiteral("a@b.test"), QStringLiteral("a.much.longer.address@example.test"),
                       QStringLiteral("a@b.test")});
        auto *delegate = new RowSizeDelegate(&list);
        list.setItemDelegate(delegate);
        QStyledItemDelegate styled;
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.widget = &list;
        const auto sizes = [&](int row) {
            const QModelIndex index = list.model()->index(row, 0);
            return std::pair{delegate->sizeHint(option, index), styled.sizeHint(option, index)};
        };
        for (int row : {0, 0, 1, 2, 1}) {
            const auto [remembered, measured] = sizes(row);
            QCOMPARE(remembered, measured);
        }
        QVERIFY(sizes(1).first.width() > sizes(0).first.width());

        // The same text again, in another font.
        sizes(1);
        QFont bigger = list.font();
        bigger.setPointSize(bigger.pointSize() * 3);
        list.item(1)->setFont(bigger);
        QCOMPARE(sizes(1).first, sizes(1).second);
        sizes(2);
        list.item(2)->setText(QStringLiteral("another.address@example.test"));
        QCOMPARE(sizes(2).first, sizes(2).second);
        list.item(0)->setSizeHint(QSize(7, 9));
        QCOMPARE(sizes(0).first, QSize(7, 9));
    }
};

QTEST_MAIN(tst_RowSizeDelegate)
#include "tst_RowSizeDelegate.moc"
