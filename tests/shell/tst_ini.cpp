#include "runtime/TextFiles.h"
#include "runtime/ini.h"

#include <QFile>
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
};

QTEST_GUILESS_MAIN(tst_ini)
#include "tst_ini.moc"
