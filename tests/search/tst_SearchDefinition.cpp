#include "runtime/RuntimeError.h"
#include "search/SearchDefinition.h"

#include <QDir>
#include <QTest>

using SearchDefinition::Field;
using SearchDefinition::Inputs;

namespace
{
// A definition that passes every check.
Inputs Valid()
{
    Inputs in;
    in.searchType = 0;
    in.enginesSelected = 1;
    in.keywordsSelected = 1;
    in.stop = QStringLiteral("60");
    in.searched = QStringLiteral("100000");
    in.email = QStringLiteral("10000");
    in.kbName = QStringLiteral("Leads");
    return in;
}

void SetField(Inputs &in, const QString &field, const QString &value)
{
    if (field == QLatin1String("stop"))
        in.stop = value;
    else if (field == QLatin1String("searched"))
        in.searched = value;
    else
        in.email = value;
}
} // namespace

class tst_SearchDefinition : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbersAtNextAndStart_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("atNext");
        QTest::addColumn<QString>("atStart");
        QTest::addColumn<int>("focus");
        const int stop = int(Field::Stop);
        QTest::newRow("duration empty") << "stop"
                                        << ""
                                        << "Please enter Search duration."
                                        << "Please enter Search duration under settings tab." << stop;
        QTest::newRow("duration blanks") << "stop"
                                         << "   "
                                         << "Please enter Search duration."
                                         << "Please enter Search duration under settings tab." << stop;
        QTest::newRow("duration abc") << "stop"
                                      << "abc"
                                      << "Please enter numeric search duration."
                                      << "Please enter numeric search duration under settings tab." << stop;
        const QString notPositive =
            QStringLiteral("The Search duration should be greater than zero, under settings tab.");
        QTest::newRow("duration 0") << "stop"
                                    << "0"
                                    << "" << notPositive << stop;
        QTest::newRow("duration -5") << "stop"
                                     << "-5"
                                     << "" << notPositive << stop;
        QTest::newRow("duration 0.4") << "stop"
                                      << "0.4"
                                      << "" << notPositive << stop;
        QTest::newRow("duration 0.5 to even") << "stop"
                                              << "0.5"
                                              << "" << notPositive << stop;
        QTest::newRow("duration 0.6") << "stop"
                                      << "0.6"
                                      << ""
                                      << "" << stop;
        QTest::newRow("duration spaced") << "stop"
                                         << " 20 "
                                         << ""
                                         << "" << stop;
        QTest::newRow("pages blanks")
            << "searched"
            << "  "
            << "Please enter maximum number of pages to search."
            << "Please enter maximum number of pages to search under settings tab." << int(Field::Searched);
        QTest::newRow("pages abc") << "searched"
                                   << "abc"
                                   << "Please enter numeric maximum page count."
                                   << "Please enter numeric maximum page count under settings tab."
                                   << int(Field::Searched);
        QTest::newRow("pages 0")
            << "searched"
            << "0"
            << ""
            << "The maximum number of pages to be searched should be greater than zero, under settings tab."
            << int(Field::Searched);
        QTest::newRow("leads empty")
            << "email"
            << ""
            << "Please enter maximum number of Leads to be extracted."
            << "Please enter maximum number of Leads to be extracted under settings tab."
            << int(Field::Email);
        QTest::newRow("leads 1e") << "email"
                                  << "1e"
                                  << "Please enter numeric Leads count."
                                  << "Please enter numeric Leads count under settings tab."
                                  << int(Field::Email);
        QTest::newRow("leads -5")
            << "email"
            << "-5"
            << ""
            << "The maximum number of Leads to be extracted should greater than zero, under settings tab."
            << int(Field::Email);
    }
    void numbersAtNextAndStart()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, atNext);
        QFETCH(QString, atStart);
        QFETCH(int, focus);
        Inputs in = Valid();
        SetField(in, field, value);
        const SearchDefinition::Verdict next = SearchDefinition::CheckSettings(in);
        QCOMPARE(next.message, atNext);
        QCOMPARE(int(next.focus), atNext.isEmpty() ? int(Field::None) : focus);
        QCOMPARE(SearchDefinition::Validate(in), atStart);
    }

    void checksRunInOrder()
    {
        Inputs in = Valid();
        in.stop = QStringLiteral("abc");
        in.email = QString();
        in.keywordsSelected = 0;
        QCOMPARE(SearchDefinition::Validate(in),
                 QStringLiteral("Please select desired keywords under keyword tab."));
        in.enginesSelected = 0;
        QCOMPARE(SearchDefinition::Validate(in),
                 QStringLiteral("Select atleast one search engine from the list under search tab."));
        QCOMPARE(SearchDefinition::CheckSettings(in).message,
                 QStringLiteral("Please enter numeric search duration."));
    }

    void sourcesBySearchType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("atNext");
        QTest::addColumn<QString>("atStart");
        QTest::newRow("engines") << 0 << "Select atleast one search engine from the list."
                                 << "Select atleast one search engine from the list under search tab.";
        QTest::newRow("url list") << 1 << "Select atleast one URL from the list."
                                  << "Select atleast one URL from the list under search tab.";
        QTest::newRow("one url") << 2 << "Please enter URL."
                                 << "Please enter URL under search tab.";
    }
    void sourcesBySearchType()
    {
        QFETCH(int, type);
        QFETCH(QString, atNext);
        QFETCH(QString, atStart);
        Inputs in = Valid();
        in.searchType = qint16(type);
        in.enginesSelected = 0;
        in.keywordsSelected = 0; // only the engine search needs keywords
        in.url = QStringLiteral("  ");
        QCOMPARE(SearchDefinition::CheckSources(in), atNext);
        QCOMPARE(SearchDefinition::Validate(in), atStart);
        in.enginesSelected = 1;
        in.urlsSelected = 1;
        in.url = QStringLiteral("http://");
        QCOMPARE(SearchDefinition::CheckSources(in), QString());
        QCOMPARE(SearchDefinition::CheckKeywords(in).isEmpty(), type != 0);
    }

    void knowledgeBaseNeedsAFolder()
    {
        Inputs in = Valid();
        in.buildKB = true;
        in.kbPath = QStringLiteral(" ");
        QCOMPARE(SearchDefinition::CheckSettings(in).message, SearchDefinition::KBFolderMessage());
        QCOMPARE(int(SearchDefinition::CheckSettings(in).focus), int(Field::None));
        QCOMPARE(SearchDefinition::Validate(in), SearchDefinition::KBFolderMessageAtStart());
        in.kbPath = QStringLiteral("/tmp");
        QCOMPARE(SearchDefinition::Validate(in), QString());
    }

    // The base of the knowledge base's name must make its folder, with the
    // date and time after it, and its catalogue row; the message says where
    // the name comes from and so where to change it.
    void knowledgeBaseNameAtStart_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const int asked = int(KBFolder::NameSource::AskedName);
        const int typed = int(KBFolder::NameSource::NewMailGroup);
        const int chosen = int(KBFolder::NameSource::ChosenMailGroup);
        const QString retick = QStringLiteral("; please untick and tick \"Build Knowledge Base\" under "
                                              "settings tab to enter another name.");
        const QString cannotStore = QStringLiteral(" holds characters that the list of Knowledge Bases "
                                                   "cannot store");
        QTest::newRow("café") << asked << QStringLiteral(" Café ") << QString();
        // 241 bytes: with the 14 of the date and time, as long as a name may be.
        QTest::newRow("241 letters") << asked << QString(241, QLatin1Char('a')) << QString();
        QTest::newRow("120 two-byte letters") << typed << QString(120, QChar(0xe9)) << QString();
        QTest::newRow("outside windows-1252")
            << asked << QStringLiteral("Документы")
            << "The Knowledge Base name \"Документы\"" + cannotStore + retick;
        QTest::newRow("ò, a line end once scrambled") << typed << QStringLiteral("Giòrgio")
                                                      << "The mail group name \"Giòrgio\"" + cannotStore +
                                                             "; please enter another name under keyword tab.";
        QTest::newRow("ÿ, a NUL once scrambled")
            << chosen << QStringLiteral("Ÿÿ")
            << "The mail group \"Ÿÿ\"" + cannotStore +
                   "; please choose another mail group under keyword tab.";
        QTest::newRow("242 letters")
            << asked << QString(242, QLatin1Char('a'))
            << "The Knowledge Base name \"" + QString(21, QLatin1Char('a')) +
                   "...\" is too long to name a folder once the date and time are added" + retick;
        QTest::newRow("121 two-byte letters")
            << typed << QString(121, QChar(0xe9))
            << "The mail group name \"" + QString(21, QChar(0xe9)) +
                   "...\" is too long to name a folder once the date and time are added; please enter "
                   "another name under keyword tab.";
        QTest::newRow("@ of an older catalogue")
            << chosen << QStringLiteral("a@b")
            << "The mail group \"a@b\" holds \"@\", which the list of Knowledge Bases cannot store; please "
               "choose another mail group under keyword tab.";
        QTest::newRow("/ typed during a run")
            << typed << QStringLiteral("a/b")
            << "The mail group name \"a/b\" holds \"/\" or a control character, which a folder name cannot "
               "hold; please enter another name under keyword tab.";
        QTest::newRow("no name asked") << asked << QStringLiteral("  ")
                                       << "Please enter the name of the Knowledge Base: untick and tick "
                                          "\"Build Knowledge Base\" under settings tab.";
        QTest::newRow("no name typed") << typed << QString()
                                       << "Please enter the mail group name, which names the Knowledge "
                                          "Base, under keyword tab.";
        QTest::newRow("a chosen group without a name")
            << chosen << QString()
            << "The chosen mail group has no name to name the Knowledge Base; please choose another mail "
               "group under keyword tab.";
    }
    void knowledgeBaseNameAtStart()
    {
        QFETCH(int, from);
        QFETCH(QString, name);
        QFETCH(QString, message);
        Inputs in = Valid();
        in.buildKB = true;
        in.kbPath = QDir::tempPath();
        in.kbName = name;
        in.kbNameFrom = KBFolder::NameSource(from);
        QCOMPARE(SearchDefinition::Validate(in), message);
        // The folder is judged first, and without a knowledge base the name is not.
        in.kbPath = QStringLiteral("relative");
        QVERIFY(SearchDefinition::Validate(in).contains(QLatin1String("full path")));
        in.buildKB = false;
        QCOMPARE(SearchDefinition::Validate(in), QString());
    }

    void numberBeyond32BitsIsOverflowAtStart()
    {
        Inputs in = Valid();
        in.searched = QStringLiteral("2147483648");
        QVERIFY(SearchDefinition::CheckSettings(in).ok());
        try {
            SearchDefinition::Validate(in);
            QFAIL("no error");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.number, 6);
        }
    }

    void engineList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("fails");
        QTest::newRow("two records") << "Alpha$one#Beta$two#" << QStringList{"Alpha|$one", "Beta|$two"}
                                     << false;
        QTest::newRow("no #") << "Alpha$one" << QStringList{} << false;
        QTest::newRow("text after last #") << "Alpha$one#Beta" << QStringList{"Alpha|$one"} << true;
        QTest::newRow("record without $") << "Alpha$one#Beta#" << QStringList{"Alpha|$one"} << true;
        QTest::newRow("rest keeps its $") << "A$b$c#" << QStringList{"A|$b$c"} << false;
        QTest::newRow("empty") << "" << QStringList{} << false;
    }
    void engineList()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, rows);
        QFETCH(bool, fails);
        QStringList seen;
        int error = 0;
        try {
            SearchDefinition::ForEachEngine(list, [&](const QString &name, const QString &rest) {
                seen.append(name + QLatin1Char('|') + rest);
            });
        } catch (const RuntimeError &e) {
            error = e.number;
        }
        QCOMPARE(seen, rows);
        QCOMPARE(error, fails ? 5 : 0);
    }
};

QTEST_GUILESS_MAIN(tst_SearchDefinition)
#include "tst_SearchDefinition.moc"
