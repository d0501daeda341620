#include "shell/Controls.h"
#include "shell/ListBox.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>

namespace
{
// One step of a script run against a list: "add:text[:data]", "ins:row:text",
// "del:row", "set:row:text", "data:row:value", "click:row", "cur:row",
// "sel:row", "unsel:row", "all", "none", "ctrl+a" (the key), "cap:row" (a
// caption row), "keep:<letters>" (removeIf keeps the rows whose text starts
// with one of the letters).
void Run(ListBox *list, const QString &step)
{
    const QStringList p = step.split(QLatin1Char(':'));
    const QString &op = p.at(0);
    if (op == QLatin1String("add"))
        list->addItem(p.at(1), p.size() > 2 ? p.at(2).toInt() : 0);
    else if (op == QLatin1String("ins"))
        list->insertItem(p.at(1).toInt(), p.at(2));
    else if (op == QLatin1String("del"))
        list->removeItem(p.at(1).toInt());
    else if (op == QLatin1String("set"))
        list->setText(p.at(1).toInt(), p.at(2));
    else if (op == QLatin1String("data"))
        list->setItemData(p.at(1).toInt(), p.at(2).toInt());
    else if (op == QLatin1String("click"))
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(p.at(1).toInt(), 0)).center());
    else if (op == QLatin1String("cur"))
        list->setCurrentRow(p.at(1).toInt());
    else if (op == QLatin1String("sel"))
        list->setSelected(p.at(1).toInt(), true);
    else if (op == QLatin1String("unsel"))
        list->setSelected(p.at(1).toInt(), false);
    else if (op == QLatin1String("all"))
        list->setAllSelected(true);
    else if (op == QLatin1String("none"))
        list->setAllSelected(false);
    else if (op == QLatin1String("ctrl+a"))
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    else if (op == QLatin1String("cap"))
        list->setCaption(p.at(1).toInt(), true);
    else if (op == QLatin1String("keep")) {
        const QString keep = p.at(1);
        const QStringList before = list->texts();
        list->removeIf([&](int row) { return !keep.contains(before.at(row).at(0)); });
    } else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}

QList<int> AllData(const ListBox *list)
{
    QList<int> out;
    for (int row = 0; row < list->count(); ++row)
        out.append(list->itemData(row));
    return out;
}

QImage Picture(ListBox *list)
{
    return list->viewport()->grab().toImage();
}
} // namespace

class tst_ListBox : public QObject
{
    Q_OBJECT
private slots:
    void semantics_data()
    {
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<int>>("data");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("current");

        const QList<int> none;
        QTest::newRow("unsorted keeps the order of adding")
            << false << false << QStringList{"add:b", "add:A", "add:c"} << QStringList{"b", "A", "c"}
            << QList<int>{0, 0, 0} << none << -1;
        QTest::newRow("sorted ignores case, equal rows keep their order")
            << true << false << QStringList{"add:b:1", "add:a:2", "add:C:3", "add:A:4"}
            << QStringList{"a", "A", "b", "C"} << QList<int>{2, 4, 1, 3} << none << -1;
        QTest::newRow("sorted by windows-1252 letters")
            << true << false << QStringList{"add:zebra", QStringLiteral("add:\u00c9clair"), "add:apple"}
            << QStringList{"apple", "zebra", QStringLiteral("\u00c9clair")} << QList<int>{0, 0, 0} << none
            << -1;
        QTest::newRow("insert puts a row at its position even when sorted")
            << true << false << QStringList{"add:a", "add:b", "ins:0:z", "ins:99:c"}
            << QStringList{"z", "a", "b", "c"} << QList<int>{0, 0, 0, 0} << none << -1;
        QTest::newRow("removal moves the later rows, their data and selection up")
            << false << true
            << QStringList{"add:a:1", "add:b:2", "add:c:3", "add:d:4", "sel:2", "sel:3", "del:0"}
            << QStringList{"b", "c", "d"} << QList<int>{2, 3, 4} << QList<int>{1, 2} << -1;
        QTest::newRow("removal of a missing row changes nothing")
            << false << false << QStringList{"add:a", "del:5", "del:-1"} << QStringList{"a"} << QList<int>{0}
            << none << -1;
        QTest::newRow("item data and text set on a row")
            << false << false << QStringList{"add:a", "add:b", "data:1:-7", "set:0:x", "data:9:5"}
            << QStringList{"x", "b"} << QList<int>{0, -7} << none << -1;
        QTest::newRow("a click toggles a row in a multi-selection list")
            << false << true
            << QStringList{"add:a", "add:b", "add:c", "click:0", "click:2", "click:1", "click:1"}
            << QStringList{"a", "b", "c"} << QList<int>{0, 0, 0} << QList<int>{0, 2} << 1;
        QTest::newRow("a click chooses one row in a single-selection list")
            << false << false << QStringList{"add:a", "add:b", "add:c", "click:0", "click:2"}
            << QStringList{"a", "b", "c"} << QList<int>{0, 0, 0} << QList<int>{2} << 2;
        QTest::newRow("the current row of a single-selection list is its selected row")
            << false << false << QStringList{"add:a", "add:b", "add:c", "cur:0", "cur:2"}
            << QStringList{"a", "b", "c"} << QList<int>{0, 0, 0} << QList<int>{2} << 2;
        QTest::newRow("setting the current row of a multi-selection list leaves every selection as it was")
            << false << true
            << QStringList{"add:a", "add:b", "add:c", "add:d", "sel:0", "sel:1", "cur:3", "cur:2"}
            << QStringList{"a", "b", "c", "d"} << QList<int>{0, 0, 0, 0} << QList<int>{0, 1} << 2;
        QTest::newRow("select all, then one row off")
            << false << true << QStringList{"add:a", "add:b", "add:c", "add:d", "all", "unsel:1"}
            << QStringList{"a", "b", "c", "d"} << QList<int>{0, 0, 0, 0} << QList<int>{0, 2, 3} << -1;
        QTest::newRow("removing rows by a rule keeps the others and their selection")
            << false << true << QStringList{"add:a:1", "add:x:2", "add:y:3", "add:b:4", "add:z:5",
                                            "add:c:6", "sel:3",   "sel:4",   "keep:abc"}
            << QStringList{"a", "b", "c"} << QList<int>{1, 4, 6} << QList<int>{1} << -1;
        QTest::newRow("select all leaves the caption rows out")
            << false << true << QStringList{"add:/f", "add:a", "add:b", "add:/g", "cap:0", "cap:3", "all"}
            << QStringList{"/f", "a", "b", "/g"} << QList<int>{0, 0, 0, 0} << QList<int>{1, 2} << -1;
        QTest::newRow("the select-all key leaves the caption row out")
            << false << true << QStringList{"add:/f", "add:a", "add:b", "cap:0", "ctrl+a"}
            << QStringList{"/f", "a", "b"} << QList<int>{0, 0, 0} << QList<int>{1, 2} << -1;
        QTest::newRow("a caption row is not selected by the program")
            << false << true << QStringList{"add:/f", "add:a", "cap:0", "sel:0", "sel:1"}
            << QStringList{"/f", "a"} << QList<int>{0, 0} << QList<int>{1} << -1;
        QTest::newRow("a selected row made a caption leaves the selection")
            << false << true << QStringList{"add:/f", "add:a", "sel:0", "sel:1", "cap:0"}
            << QStringList{"/f", "a"} << QList<int>{0, 0} << QList<int>{1} << -1;
    }

    void semantics()
    {
        QFETCH(bool, sorted);
        QFETCH(bool, multi);
        QFETCH(QStringList, steps);
        QWidget window;
        window.resize(300, 300);
        ListBox *list = Controls::List(&window, QStringLiteral("lstTest"), 0, 0, 3000, 3000, multi, sorted);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const QString &step : steps)
            Run(list, step);

        QTEST(list->texts(), "rows");
        QTEST(AllData(list), "data");
        QTEST(list->selectedRows(), "selected");
        QTEST(list->currentRow(), "current");
        QFETCH(QList<int>, selected);
        QCOMPARE(list->selCount(), selected.size());
        for (int row = 0; row < list->count(); ++row)
            QCOMPARE(list->isSelected(row), selected.contains(row));
        QCOMPARE(list->firstSelected(), selected.isEmpty() ? -1 : selected.first());
        if (!selected.isEmpty())
            QCOMPARE(list->firstSelected(selected.last()), selected.last());
        QCOMPARE(list->firstSelected(list->count()), -1);
        QCOMPARE(list->text(list->count()), QString());
        QCOMPARE(list->itemData(-1), 0);
    }

    // removeIf asks each row once, with its number before any removal,
    // whatever runs of rows go: "r" marks a row to remove, "k" one to keep.
    void removeIfAsksEachRowOnce_data()
    {
        QTest::addColumn<QString>("marks");
        QTest::newRow("none") << QString();
        QTest::newRow("one kept") << QStringLiteral("k");
        QTest::newRow("one removed") << QStringLiteral("r");
        QTest::newRow("all removed") << QStringLiteral("rrrr");
        QTest::newRow("runs between kept rows") << QStringLiteral("krrkrk");
        QTest::newRow("runs at both ends") << QStringLiteral("rrkkrr");
        QTest::newRow("alternating") << QStringLiteral("rkrkrkr");
    }
    void removeIfAsksEachRowOnce()
    {
        QFETCH(QString, marks);
        ListBox list;
        QStringList kept;
        for (int row = 0; row < marks.size(); ++row) {
            list.addItem(QString::number(row), row);
            if (marks.at(row) == QLatin1Char('k'))
                kept.append(QString::number(row));
        }
        QList<int> asked(marks.size(), 0);
        list.removeIf([&](int row) {
            ++asked[row];
            return marks.at(row) == QLatin1Char('r');
        });
        QCOMPARE(asked, QList<int>(marks.size(), 1));
        QCOMPARE(list.texts(), kept);
        for (int row = 0; row < list.count(); ++row)
            QCOMPARE(list.itemData(row), kept.at(row).toInt());
    }

    // The rows and the list's own measures: all rows of one height, as wide
    // as the list, and nothing to scroll sideways whatever a row's length.
    void geometry()
    {
        ListBox list;
        list.resize(200, 100);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        for (int i = 0; i < 50; ++i)
            list.addItem(i == 3 ? QString(5000, QLatin1Char('w')) : QString::number(i));
        const int h = list.rowHeight();
        QVERIFY(h > 0);
        const QRect third = list.visualRect(list.model()->index(3, 0));
        QCOMPARE(third, QRect(0, 3 * h, list.viewport()->width(), h));
        QCOMPARE(list.indexAt(third.center()).row(), 3);
        QCOMPARE(list.horizontalScrollBar()->maximum(), 0);
        QVERIFY(!list.horizontalScrollBar()->isVisible());
        QTRY_VERIFY(list.verticalScrollBar()->isVisible());
        QTRY_COMPARE(list.verticalScrollBar()->maximum(), 50 - list.viewport()->height() / h);

        list.scrollTo(list.model()->index(49, 0));
        QCOMPARE(list.topRow(), list.verticalScrollBar()->maximum());
        QCOMPARE(list.indexAt(QPoint(1, 0)).row(), list.topRow());
        list.clear();
        QTRY_COMPARE(list.verticalScrollBar()->maximum(), 0);
    }

    // A row of 1.5 million characters keeps its text and is drawn as a row
    // that just overflows the list: the part drawn is bounded.
    void longRowIsDrawnCut_data()
    {
        QTest::addColumn<int>("elide");
        QTest::newRow("elided") << int(Qt::ElideRight);
        QTest::newRow("clipped") << int(Qt::ElideNone);
    }
    void longRowIsDrawnCut()
    {
        QFETCH(int, elide);
        const QString huge = QStringLiteral("user@") + QString(1500000, QLatin1Char('a'));
        ListBox longList;
        ListBox shortList;
        for (ListBox *list : {&longList, &shortList}) {
            list->setTextElideMode(Qt::TextElideMode(elide));
            list->resize(200, 60);
            list->show();
            QVERIFY(QTest::qWaitForWindowExposed(list));
        }
        longList.addItem(huge);
        shortList.addItem(huge.left(2000));
        QCOMPARE(longList.text(0), huge);
        QCOMPARE(longList.horizontalScrollBar()->maximum(), 0);
        QCOMPARE(Picture(&longList), Picture(&shortList));
    }

    // Rows with a hidden part after padding spaces: clipped, not elided, and
    // never scrolled into sight.
    void hiddenTailStaysOutOfSight()
    {
        const QString name = QStringLiteral("Engine");
        ListBox withTail;
        ListBox plain;
        // As wide as the engine list: 50 spaces fill only part of it.
        for (ListBox *list : {&withTail, &plain}) {
            list->setTextElideMode(Qt::ElideNone);
            list->setHiddenTail(QString(50, QLatin1Char(' ')));
            list->resize(300, 60);
            list->show();
            QVERIFY(QTest::qWaitForWindowExposed(list));
        }
        withTail.addItem(name + QString(50, QLatin1Char(' ')) + QStringLiteral("$http://127.0.0.1/q?x="));
        plain.addItem(name);
        QCOMPARE(withTail.horizontalScrollBar()->maximum(), 0);
        QVERIFY(!withTail.horizontalScrollBar()->isVisible());
        QCOMPARE(Picture(&withTail), Picture(&plain));
    }

    // Rows selected one at a time as they are added (the URL list's adder)
    // stay one range of the selection model, which copies and compares all
    // of its ranges at every change.
    void rowsSelectedOneByOneStayOneRange()
    {
        ListBox list;
        list.setSelectionMode(QAbstractItemView::MultiSelection);
        for (int i = 0; i < 200; ++i)
            list.setSelected(list.addItem(QString::number(i)), true);
        QCOMPARE(list.selCount(), 200);
        QCOMPARE(list.selectionModel()->selection().size(), 1);
        // A row selected between two selected ones joins both.
        list.setSelected(100, false);
        QCOMPARE(list.selectionModel()->selection().size(), 2);
        list.setSelected(100, true);
        QCOMPARE(list.selectionModel()->selection().size(), 1);
        QCOMPARE(list.selCount(), 200);
    }

    // A caption row (the folder list's open folder) is bold and a click does
    // not select it; the rows under it select as any.
    void captionRowIsNeverSelected()
    {
        ListBox list;
        list.resize(200, 100);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.addItem(QStringLiteral("/home/user"));
        list.addItem(QStringLiteral(".."));
        list.setCaption(0, true);
        QVERIFY(list.model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!list.model()->index(1, 0).data(Qt::FontRole).isValid());
        const auto click = [&](int row) {
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                              list.visualRect(list.model()->index(row, 0)).center());
        };
        click(0);
        QCOMPARE(list.selCount(), 0);
        QVERIFY(!list.isSelected(0));
        click(1);
        QCOMPARE(list.selectedRows(), QList<int>{1});
        click(0);
        QCOMPARE(list.selectedRows(), QList<int>{});
    }

    // The list follows a change of font: one row height, measured afresh.
    void rowHeightFollowsFont()
    {
        ListBox list;
        list.addItem(QStringLiteral("a@b.test"));
        const int before = list.rowHeight();
        QFont big = list.font();
        big.setPointSize(big.pointSize() * 3);
        list.setFont(big);
        QVERIFY(list.rowHeight() > before);
    }
};

QTEST_MAIN(tst_ListBox)
#include "tst_ListBox.moc"
