#include "support/TestSupportCore.h"

#include "platform/ShellFolders.h"
#include "runtime/ini.h"

#include <QDir>
#include <QFile>
#include <QTest>

class tst_ShellFolders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void favoritesPath_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("path");
        QTest::newRow("default") << false << QString() << QDir::homePath() + QStringLiteral("/Favorites");
        QTest::newRow("home") << true << QStringLiteral("~") << QDir::homePath();
        QTest::newRow("under home") << true << QStringLiteral("~/Links/")
                                    << QDir::homePath() + QStringLiteral("/Links");
        QTest::newRow("absolute") << true << QStringLiteral("/srv/fav//") << QStringLiteral("/srv/fav");
        QTest::newRow("root") << true << QStringLiteral("/") << QStringLiteral("/");
        QTest::newRow("none") << true << QString() << QString();
    }
    void favoritesPath()
    {
        QFETCH(bool, set);
        QFETCH(QString, setting);
        QFETCH(QString, path);
        QDir().mkpath(ini::GetAppPath());
        QFile::remove(ini::GetAppPath() + QStringLiteral("vantrel.ini"));
        if (set)
            TestSupport::SetSetting(QStringLiteral("FavoritesFolder"), setting);
        QCOMPARE(ShellFolders::FavoritesPath(), path);
    }
};

QTEST_GUILESS_MAIN(tst_ShellFolders)
#include "tst_ShellFolders.moc"
