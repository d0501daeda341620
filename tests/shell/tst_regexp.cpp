#include "platform/RegExp.h"
#include "runtime/RuntimeError.h"

#include <QTest>
#include <type_traits>

// A scan holds its expression across yields, so nothing may change one once
// it is made: no setters, no assignment.
template <typename T>
concept Changeable = requires(T &re)
{
    re.setPattern(QString());
}
|| requires(T &re)
{
    re.setIgnoreCase(true);
}
|| requires(T &re)
{
    re.setGlobal(true);
};
static_assert(!Changeable<RegExp>);
static_assert(!std::is_copy_assignable_v<RegExp> && !std::is_move_assignable_v<RegExp>);

class tst_regexp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void programPatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QByteArray>>("matches");
        const QString href = QStringLiteral("HREF=\"[^\"#]+[.][^\"#]+");
        const QString email = QStringLiteral("[a-zA-Z0-9-_.]+@[a-zA-Z0-9-_.]+\\.[a-zA-Z0-9]+");
        QTest::newRow("href any case, cut at #")
            << href << true << QByteArray("<a href=\"a.htm#top\">x</a><A HREF=\"/path\">")
            << QList<QByteArray>{"href=\"a.htm"};
        QTest::newRow("email with dash, underscore and dots")
            << email << false << QByteArray("mail john_d-e.f@mail-1.example.co.uk, x@y")
            << QList<QByteArray>{"john_d-e.f@mail-1.example.co.uk"};
        QTest::newRow("email leftmost-first, several")
            << email << false << QByteArray("a@b.c d@e.f.") << QList<QByteArray>{"a@b.c", "d@e.f"};
        QTest::newRow("8-bit bytes are characters")
            << email << false << QByteArray("\xe9x@y.z\xe9") << QList<QByteArray>{"x@y.z"};
    }
    void programPatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, ignoreCase);
        QFETCH(QByteArray, text);
        QFETCH(QList<QByteArray>, matches);
        const RegExp re(pattern, ignoreCase, true);
        QList<QByteArray> found;
        for (const RegExpMatch &m : re.Execute(text)) {
            QCOMPARE(text.mid(m.FirstIndex, m.Length), m.Value);
            found.append(m.Value);
        }
        QCOMPARE(found, matches);
    }

    void notGlobalGivesFirstOnly()
    {
        const RegExp re(QStringLiteral("[0-9]+"));
        QCOMPARE(re.Execute("1 22 333").size(), 1);
    }

    void badPatternFailsAtEachExecute()
    {
        const RegExp re(QStringLiteral("(unclosed"), false, true);
        for (int i = 0; i < 2; ++i) {
            try {
                re.Execute("unclosed");
                QFAIL("no error");
            } catch (const RuntimeError &e) {
                QCOMPARE(e.number, 5);
            }
        }
    }
};

QTEST_GUILESS_MAIN(tst_regexp)
#include "tst_regexp.moc"
