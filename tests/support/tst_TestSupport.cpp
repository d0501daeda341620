#include "support/TestSupportCore.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Runs a test that breaks each rule once and reads its log: every broken
// rule fails its own test function at once, names what was unscripted, and
// the program gets the cancelling answer.
class tst_TestSupport : public QObject
{
    Q_OBJECT

    QString m_log;
    int m_exitCode = 0;

private Q_SLOTS:
    void initTestCase()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VANTREL_HOME"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe.setProcessEnvironment(env);
        probe.setProcessChannelMode(QProcess::MergedChannels);
        probe.start(QStringLiteral(VANTREL_UNSCRIPTED_PROBE), QStringList{});
        // Nothing in it may wait for an answer: it ends long before this.
        QVERIFY(probe.waitForFinished(60000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        m_exitCode = probe.exitCode();
        m_log = QString::fromUtf8(probe.readAll());
    }

    void brokenRulesFailTheirTest_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("line");
        QTest::newRow("question") << "questionIsAnsweredNo"
                                  << "Unscripted message box \"Vantrel\": \"Overwrite the list?\"";
        QTest::newRow("ok-cancel") << "okCancelIsAnsweredCancel"
                                   << "Unscripted message box \"Harvester\": \"Stop the run?\"";
        QTest::newRow("after a recorder") << "recorderAnswersThenTheRuleIsBack"
                                          << "Unscripted message box \"Vantrel\": \"After the recorder\"";
        QTest::newRow("modal dialog") << "modalDialogIsClosed"
                                      << "Unscripted modal dialog frmMsgBox: \"Nothing to save\"";
        QTest::newRow("file dialog") << "fileDialogIsCancelled"
                                     << "Unscripted file dialog: \"Open URL List\"";
        QTest::newRow("our warning") << "ourWarning"
                                     << "Warning: Leads file is locked";
    }

    void brokenRulesFailTheirTest()
    {
        QFETCH(QString, function);
        QFETCH(QString, line);
        const QString failed = QStringLiteral("FAIL!  : UnscriptedProbe::%1() %2").arg(function, line);
        QVERIFY2(m_log.contains(failed), qPrintable(m_log));
    }

    void keptRulesPass_data()
    {
        QTest::addColumn<QString>("function");
        QTest::newRow("recorder") << "modalRecorderTakesItOver";
        QTest::newRow("third-party noise") << "thirdPartyNoise";
    }

    void keptRulesPass()
    {
        QFETCH(QString, function);
        QVERIFY2(m_log.contains(QStringLiteral("PASS   : UnscriptedProbe::%1()").arg(function)),
                 qPrintable(m_log));
    }

    void answersWereTheCancellingOnesAndTheRunFailed()
    {
        // A wrong answer or a dialog left open would add a failure of its own.
        QVERIFY2(!m_log.contains(QLatin1String("Compared values are not the same")), qPrintable(m_log));
        QVERIFY2(!m_log.contains(QLatin1String("returned FALSE")), qPrintable(m_log));
        QVERIFY2(m_log.contains(QLatin1String("Totals: 4 passed, 6 failed")), qPrintable(m_log));
        QCOMPARE(m_exitCode, 6);
    }
};

QTEST_GUILESS_MAIN(tst_TestSupport)
#include "tst_TestSupport.moc"
