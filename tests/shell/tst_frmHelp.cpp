#include "support/TestSupport.h"

#include "platform/WebBrowser.h"
#include "shell/MEmailExtractor.h"
#include "shell/frmHelp.h"
#include "runtime/ini.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QWebEngineView>

using namespace TestSupport;

class tst_frmHelp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { FreshProgram(); }
    void cleanup() { Forms::UnloadAll(); }

    void showsTheRequestedPageAndAnchor()
    {
        MEmailExtractor::HelpPage = ini::GetAppPath() + QStringLiteral("HelpFiles/Vantrel.htm#Setting");
        frmHelp *help = Forms::Show<frmHelp>();
        QCOMPARE(help->webHelp->LocationURL(),
                 QUrl::fromLocalFile(ini::GetAppPath() + QStringLiteral("HelpFiles/Vantrel.htm")).toString() +
                     QStringLiteral("#Setting"));
        QTRY_VERIFY(help->webHelp->view()->title().contains(QStringLiteral("Vantrel Engine")));
    }

    void activationShowsTheLatestRequest()
    {
        MEmailExtractor::HelpPage = ini::GetAppPath() + QStringLiteral("HelpFiles/leadsscan.htm");
        frmHelp *help = Forms::Show<frmHelp>();
        QTRY_COMPARE(QApplication::activeWindow(), help);
        MEmailExtractor::HelpPage = ini::GetAppPath() + QStringLiteral("HelpFiles/outlook.htm");
        QCOMPARE(Forms::Show<frmHelp>(), help); // already active: the page stays
        QVERIFY(help->webHelp->LocationURL().endsWith(QStringLiteral("leadsscan.htm")));
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        Forms::Show<frmHelp>();
        QTRY_VERIFY(help->webHelp->LocationURL().endsWith(QStringLiteral("outlook.htm")));
    }

    void helpPagesAreInTheProgramFolder_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("anchors");
        QTest::newRow("KB.htm") << QStringLiteral("KB.htm") << QStringList();
        QTest::newRow("Vantrel.htm") << QStringLiteral("Vantrel.htm")
                                     << QStringList{QStringLiteral("search"), QStringLiteral("Setting"),
                                                    QStringLiteral("keyword"), QStringLiteral("filter"),
                                                    QStringLiteral("result")};
        QTest::newRow("leadsscan.htm") << QStringLiteral("leadsscan.htm") << QStringList();
        QTest::newRow("leadsverifier.htm") << QStringLiteral("leadsverifier.htm") << QStringList();
        QTest::newRow("outlook.htm") << QStringLiteral("outlook.htm") << QStringList();
        QTest::newRow("program help") << QStringLiteral("VantrelHelp.html") << QStringList();
    }
    void helpPagesAreInTheProgramFolder()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, anchors);
        QFile file(ini::GetAppPath() + QStringLiteral("HelpFiles/") + page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray html = file.readAll();
        QVERIFY(html.contains("<title>"));
        for (const QString &anchor : anchors)
            QVERIFY2(html.contains("id=\"" + anchor.toLatin1() + "\""), qPrintable(anchor));
    }
};

QTEST_MAIN(tst_frmHelp)
#include "tst_frmHelp.moc"
