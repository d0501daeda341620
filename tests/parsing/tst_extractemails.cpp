#include "FakeLists.h"
#include "parsing/ListRowIndex.h"
#include "parsing/ParsingPatterns.h"
#include "parsing/clsExtractor.h"
#include "shell/MEmailExtractor.h"

#include <QRandomGenerator>
#include <QStringListModel>
#include <QTest>
#include <QTimer>

namespace S = MEmailExtractor;

class tst_extractemails : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        S::ResetSharedState();
        S::EmailDictionary = std::make_shared<ScriptingDictionary>();
        S::EmailRegex = ParsingPatterns::MakeEmailRegex();
        S::FilterList = QStringLiteral(".com#.org#");
    }

    void filterList_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QByteArrayList>("added");
        const QByteArray shapes("a@example.com b@example.com.au c@mycom.example.org");
        QTest::newRow("empty list drops all") << QString() << shapes << QByteArrayList{};
        QTest::newRow("item not in the suffix") << QStringLiteral(".net#") << shapes << QByteArrayList{};
        QTest::newRow(".com against three domain shapes")
            << QStringLiteral(".com#") << shapes << QByteArrayList{"a@example.com", "b@example.com.au"};
        QTest::newRow("blanks around, case ignored")
            << QStringLiteral("  .COM  #") << QByteArray("a@Example.Com") << QByteArrayList{"a@Example.Com"};
        QTest::newRow("empty items passed over")
            << QStringLiteral("##   #.org#") << shapes << QByteArrayList{"c@mycom.example.org"};
        QTest::newRow("text after the last # is one more item")
            << QStringLiteral(".net#.org") << shapes << QByteArrayList{"c@mycom.example.org"};
        QTest::newRow("blank text after the last #")
            << QStringLiteral(".net#   ") << shapes << QByteArrayList{};
        QTest::newRow("trailing full stop, repeats, other case")
            << QStringLiteral(".com#") << QByteArray("Write to Jo@x.com. Or jo@x.com, or Jo@x.com again.")
            << QByteArrayList{"Jo@x.com", "jo@x.com"};
    }
    void filterList()
    {
        QFETCH(QString, filter);
        QFETCH(QByteArray, page);
        QFETCH(QByteArrayList, added);
        S::FilterList = filter;
        FakeLists lists;
        clsExtractor(lists).ExtractEmails(page);
        QCOMPARE(lists.mail, added);
        QCOMPARE(S::LeadCount, qint32(added.size()));
        QCOMPARE(S::EmailDictionary->Count(), int(added.size()));
    }

    void filters_data()
    {
        QTest::addColumn<QByteArrayList>("domains");
        QTest::addColumn<int>("option");
        QTest::addColumn<QByteArrayList>("types");
        QTest::addColumn<QByteArrayList>("added");
        const QByteArrayList none;
        QTest::newRow("excluded domain anywhere in the domain, any case")
            << QByteArrayList{"EXAMPLE"} << 0 << none << QByteArrayList{"info2@b.org", "sales@b.org"};
        QTest::newRow("excluded domain only in the domain")
            << QByteArrayList{"sales"} << 0 << none
            << QByteArrayList{"Info@mail.example.com", "info2@b.org", "sales@b.org"};
        QTest::newRow("exclude type: whole local part, case ignored")
            << none << 0 << QByteArrayList{"info"} << QByteArrayList{"info2@b.org", "sales@b.org"};
        QTest::newRow("exclude with no type excludes nothing")
            << none << 0 << none << QByteArrayList{"Info@mail.example.com", "info2@b.org", "sales@b.org"};
        QTest::newRow("include type") << none << 1 << QByteArrayList{"INFO", "sales"}
                                      << QByteArrayList{"Info@mail.example.com", "sales@b.org"};
        QTest::newRow("include with no type adds nothing") << none << 1 << none << none;
        QTest::newRow("no option adds nothing") << none << -1 << QByteArrayList{"info"} << none;
    }
    void filters()
    {
        QFETCH(QByteArrayList, domains);
        QFETCH(int, option);
        QFETCH(QByteArrayList, types);
        QFETCH(QByteArrayList, added);
        FakeLists lists;
        lists.domains = domains;
        lists.excludeOption = qint16(option);
        (option == 1 ? lists.includedTypes : lists.excludedTypes) = types;
        clsExtractor(lists).ExtractEmails("Info@mail.example.com info2@b.org sales@b.org");
        QCOMPARE(lists.mail, added);
    }

    void resultListKeepsOutWhatItShows()
    {
        // The dictionary was replaced (the local-file scanner does so); the
        // list still keeps the address out, exactly and case included.
        FakeLists lists;
        lists.mail = {"a@b.com"};
        clsExtractor(lists).ExtractEmails("a@b.com A@b.com");
        QCOMPARE(lists.mail, (QByteArrayList{"a@b.com", "A@b.com"}));
    }

    void leadsLimit()
    {
        FakeLists lists;
        clsExtractor extractor(lists);
        lists.leadsLimit = QStringLiteral(" 2.5 "); // rounds to 2
        extractor.ExtractEmails("1@a.com 2@a.com 3@a.com");
        QCOMPARE(lists.mail, (QByteArrayList{"1@a.com", "2@a.com"}));
        QCOMPARE(S::LeadCount, 2);
        QCOMPARE(lists.shownCount, 2);

        lists.leadsLimit = QStringLiteral("many"); // no number: nothing added
        extractor.ExtractEmails("3@a.com");
        lists.leadsLimit = QStringLiteral("99999999999");
        extractor.ExtractEmails("3@a.com");
        QCOMPARE(S::LeadCount, 2);

        // Read afresh for every address: raised during the page.
        lists.leadsLimit = QStringLiteral("2");
        QTimer::singleShot(0, &lists.owner, [&] { lists.leadsLimit = QStringLiteral("3"); });
        extractor.ExtractEmails("3@a.com 4@a.com");
        QCOMPARE(lists.mail, (QByteArrayList{"1@a.com", "2@a.com", "3@a.com"}));
        QCOMPARE(lists.shownCount, 3);
    }

    // A page parsed inside a yield of another: the outer call goes on with
    // its own matches, and an address both pages hold is added once.
    void nestedExtractionKeepsItsOwnMatches()
    {
        FakeLists lists;
        clsExtractor outer(lists), inner(lists);
        QTimer::singleShot(0, &lists.owner, [&] { inner.ExtractEmails("c@x.com a@x.com"); });
        outer.ExtractEmails("a@x.com b@x.com");
        QCOMPARE(lists.mail, (QByteArrayList{"c@x.com", "a@x.com", "b@x.com"}));
        QCOMPARE(S::LeadCount, 3);
    }

    void windowClosedDuringAYield()
    {
        auto *lists = new FakeLists;
        clsExtractor extractor(*lists);
        QTimer::singleShot(0, [&] { delete lists; });
        extractor.ExtractEmails("a@x.com b@x.com");
        QCOMPARE(S::EmailDictionary->Count(), 0);
    }

    // The index beside the result list answers as the scan of its rows.
    void rowIndexAnswersAsTheScan()
    {
        QStringListModel model;
        ListRowIndex index(&model);
        const QStringList probes{"a", "A", "b", "c", "d", ""};
        auto scan = [&](const QString &t) { return model.stringList().contains(t); };
        QRandomGenerator random(7);
        for (int step = 0; step < 400; ++step) {
            const QString text = probes[random.bounded(int(probes.size()))];
            const int rows = model.rowCount();
            switch (random.bounded(6)) {
            case 0:
            case 1:
                model.insertRows(rows, 1);
                model.setData(model.index(rows), text);
                break;
            case 2:
                if (rows > 0)
                    model.removeRows(random.bounded(rows), 1);
                break;
            case 3:
                if (rows > 0)
                    model.setData(model.index(random.bounded(rows)), text);
                break;
            case 4:
                if (rows > 1)
                    model.moveRows({}, 0, 1, {}, rows);
                break;
            default:
                if (random.bounded(20) == 0)
                    model.setStringList({text});
                break;
            }
            for (const QString &probe : probes)
                QCOMPARE(index.Contains(probe), scan(probe));
        }
    }
};

QTEST_GUILESS_MAIN(tst_extractemails)
#include "tst_extractemails.moc"
