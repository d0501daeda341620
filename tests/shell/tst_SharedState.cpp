#include "shell/MEmailExtractor.h"

#include <QTest>
#include <functional>

using Step = std::function<void()>;
using Check = std::function<bool()>;
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Check)

namespace ME = MEmailExtractor;

class tst_SharedState : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void resetRestoresTheStartValues_data()
    {
        QTest::addColumn<Step>("change");
        QTest::addColumn<Check>("changed");
        QTest::addColumn<Check>("atStart");

        QTest::newRow("message text") << Step([] { ME::MsgBoxText = QStringLiteral("Done"); })
                                      << Check([] { return ME::Shared.MsgBoxText == QLatin1String("Done"); })
                                      << Check([] { return ME::MsgBoxText.isNull(); });
        QTest::newRow("input mode") << Step([] { ME::InputMode = 7; })
                                    << Check([] { return ME::Shared.InputMode == 7; })
                                    << Check([] { return ME::InputMode == 0; });
        QTest::newRow("knowledge base to delete")
            << Step([] { ME::DeleteKBId = 12; }) << Check([] { return ME::Shared.DeleteKBId == 12; })
            << Check([] { return ME::DeleteKBId == 0; });
        QTest::newRow("address dictionary")
            << Step([] { ME::EmailDictionary = std::make_shared<ScriptingDictionary>(); })
            << Check([] { return ME::Shared.EmailDictionary != nullptr; })
            << Check([] { return ME::EmailDictionary == nullptr; });
        QTest::newRow("expression") << Step([] { ME::HrefRegex = std::make_shared<RegExp>(QStringLiteral("a")); })
                                    << Check([] { return ME::Shared.HrefRegex != nullptr; })
                                    << Check([] { return ME::HrefRegex == nullptr; });
        QTest::newRow("lead count") << Step([] { ME::LeadCount = 32767; })
                                    << Check([] { return ME::Shared.LeadCount == 32767; })
                                    << Check([] { return ME::LeadCount == 0; });
        QTest::newRow("workbook target")
            << Step([] { ME::ExcelTarget = 2; }) << Check([] { return ME::Shared.ExcelTarget == 2; })
            << Check([] { return ME::ExcelTarget == 0; });
    }

    void resetRestoresTheStartValues()
    {
        QFETCH(Step, change);
        QFETCH(Check, changed);
        QFETCH(Check, atStart);
        ME::ResetSharedState();
        QVERIFY(atStart());
        change();
        QVERIFY(changed());
        QVERIFY(!atStart());
        ME::ResetSharedState();
        QVERIFY(atStart());
        // The names still reach the state after it was assigned afresh.
        change();
        QVERIFY(changed());
        ME::ResetSharedState();
    }

    void resetClearsEverythingAtOnce()
    {
        ME::LeadCount = 5;
        ME::ConfirmText = QStringLiteral("Delete?");
        ME::EmptyPageWaited = true;
        ME::LinkDictionary = std::make_shared<ScriptingDictionary>();
        const std::weak_ptr<ScriptingDictionary> links = ME::LinkDictionary;
        ME::ResetSharedState();
        QCOMPARE(ME::LeadCount, 0);
        QVERIFY(ME::ConfirmText.isEmpty());
        QVERIFY(!ME::EmptyPageWaited);
        // The state held the only reference: the dictionary is gone.
        QVERIFY(links.expired());
    }
};

QTEST_GUILESS_MAIN(tst_SharedState)
#include "tst_SharedState.moc"
