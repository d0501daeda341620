#include "runtime/TextFiles.h"
#include "runtime/ini.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

class tst_ini : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void appPathEndsInOneSlash_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("expected");
        QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("/");
        QTest::newRow("folder") << QStringLiteral("/opt/vantrel") << QStringLiteral("/opt/vantrel/");
        QTest::newRow("folder with slash")
            << QStringLiteral("/opt/vantrel/") << QStringLiteral("/opt/vantrel/");
    }
    void appPathEndsInOneSlash()
    {
        QFETCH(QString, home);
        QFETCH(QString, expected);
        const QByteArray saved = qgetenv("VANTREL_HOME");
        qputenv("VANTREL_HOME", home.toUtf8());
        QCOMPARE(ini::GetAppPath(), expected);
        qputenv("VANTREL_HOME", saved);
    }

    // A relative home is taken against the working folder at start and
    // stays there when the working folder changes; others are kept as they are.
    void anchoredHomeStaysWhereItWas_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("expected"); // %1: the working folder at start
        QTest::newRow("relative") << QStringLiteral("data/home") << QStringLiteral("%1/data/home/");
        QTest::newRow("dot and dot-dot") << QStringLiteral("./a/../home/") << QStringLiteral("%1/home/");
        QTest::newRow("absolute") << QStringLiteral("/opt/vantrel") << QStringLiteral("/opt/vantrel/");
        QTest::newRow("unset") << QString() << QDir::homePath() + QStringLiteral("/.local/share/Vantrel/");
    }
    void anchoredHomeStaysWhereItWas()
    {
        QFETCH(QString, home);
        QFETCH(QString, expected);
        const QByteArray saved = qgetenv("VANTREL_HOME");
        const QString savedFolder = QDir::currentPath();
        const auto restore = qScopeGuard([&] {
            qputenv("VANTREL_HOME", saved);
            QDir::setCurrent(savedFolder);
        });
        QTemporaryDir start;
        QVERIFY(start.isValid());
        QVERIFY(QDir::setCurrent(start.path()));
        if (home.isNull())
            qunsetenv("VANTREL_HOME");
        else
            qputenv("VANTREL_HOME", home.toUtf8());
        ini::AnchorProgramFolder();
        const QString where =
            expected.contains(QLatin1String("%1")) ? expected.arg(QDir::currentPath()) : expected;
        QCOMPARE(ini::GetAppPath(), where);
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
        QCOMPARE(ini::GetAppPath(), where);
    }

    void readCutsAndDefaults()
    {
        const QString file = QStringLiteral("test.ini");
        QFile::remove(ini::GetAppPath() + file);
        QCOMPARE(ini::ReadINI(file, QStringLiteral("Files"), QStringLiteral("Count"), QStringLiteral("1")),
                 QStringLiteral("1"));
        const QString longValue = QString(100, QLatin1Char('x'));
        ini::WriteINI(file, QStringLiteral("Files"), QStringLiteral("Long"), longValue);
        ini::WriteINI(file, QStringLiteral("Files"), QStringLiteral("Empty"), QString());
        ini::WriteINI(file, QStringLiteral("Files"), QStringLiteral("Type"), QStringLiteral(".txt"));
        ini::WriteINI(file, QStringLiteral("Files"), QStringLiteral("type"), QStringLiteral(".htm"));
        QCOMPARE(ini::ReadINI(file, QStringLiteral("Files"), QStringLiteral("Long"), QString()),
                 longValue.left(78));
        QCOMPARE(ini::ReadINI(file, QStringLiteral("Files"), QStringLiteral("Empty"), QStringLiteral("d")),
                 QString());
        QCOMPARE(ini::ReadINI(file, QStringLiteral("FILES"), QStringLiteral("TYPE"), QString()),
                 QStringLiteral(".htm"));
        QCOMPARE(
            ini::ReadINI(file, QStringLiteral("Files"), QStringLiteral("Missing"), QStringLiteral(".***")),
            QStringLiteral(".***"));
        QCOMPARE(ini::ReadINI(file, QStringLiteral("Other"), QStringLiteral("Type"), QStringLiteral("1")),
                 QStringLiteral("1"));
        QCOMPARE(TextFiles::ReadTextLines(ini::GetAppPath() + file),
                 (QStringList{QStringLiteral("[Files]"), QStringLiteral("Long=") + longValue,
                              QStringLiteral("Empty="), QStringLiteral("type=.htm")}));
    }

    // A loaded file answers as a read of each value would.
    void loadedFileAnswersAsReadsDo_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // "<none>" when missing
        QTest::newRow("plain") << "A"
                               << "Key"
                               << "one";
        QTest::newRow("case ignored") << "a"
                                      << "KEY"
                                      << "one";
        QTest::newRow("first occurrence counts") << "A"
                                                 << "Twice"
                                                 << "first";
        QTest::newRow("section repeated later") << "A"
                                                << "Later"
                                                << "late";
        QTest::newRow("blanks and quotes dropped") << "B"
                                                   << "Spaced"
                                                   << "in \"side\"";
        QTest::newRow("single quotes") << "B"
                                       << "Single"
                                       << "x";
        QTest::newRow("empty value") << "B"
                                     << "Empty"
                                     << "";
        QTest::newRow("blank section name") << "C"
                                            << "K"
                                            << "c";
        QTest::newRow("comment") << "B"
                                 << ";Note"
                                 << "<none>";
        QTest::newRow("before any section") << ""
                                            << "Loose"
                                            << "<none>";
        QTest::newRow("unclosed section is no section") << "D"
                                                        << "K"
                                                        << "<none>";
        QTest::newRow("line without =") << "B"
                                        << "Bare"
                                        << "<none>";
        QTest::newRow("missing section") << "Z"
                                         << "Key"
                                         << "<none>";
        QTest::newRow("8-bit text") << "B"
                                    << "Caf\u00e9"
                                    << "cr\u00e8me";
    }
    void loadedFileAnswersAsReadsDo()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QString path = ini::GetAppPath() + QStringLiteral("load.ini");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("Loose=1\r\n[A]\r\nKey=one\r\nTwice=first\r\ntwice=second\r\n"
                   "[B]\r\n  Spaced  =  \"in \"side\"\"  \r\nSingle='x'\r\nEmpty=\r\n;Note=n\r\nBare\r\n"
                   "Caf\xe9=cr\xe8me\r\n[ C ]\nK=c\r[A]\r\nLater=late\r\n[D\r\nK=d\r\n");
        file.close();
        const std::optional<QString> loaded = ProfileFile::Load(path).Value(section, key);
        QString read;
        const bool found = ProfileFile::Read(path, section, key, read);
        QCOMPARE(loaded.value_or(QStringLiteral("<none>")), value);
        QCOMPARE(found ? read : QStringLiteral("<none>"), value);
    }
};

QTEST_GUILESS_MAIN(tst_ini)
#include "tst_ini.moc"
