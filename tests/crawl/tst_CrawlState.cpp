#include "crawl/CrawlState.h"
#include "platform/ListProvider.h"
#include "shell/MEmailExtractor.h"

#include <QTest>

// The crawl's program-wide values go back to their start values with the
// rest of the shared state, and only then.
class tst_CrawlState : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void resetWithTheSharedStateRestoresTheStartValues()
    {
        CrawlState &state = CrawlState::Program();
        QCOMPARE(&CrawlState::Program(), &state);
        state.SearchPaused = true;
        state.ResumeMode = true;
        state.MessageStatus = QStringLiteral("ok");
        state.MainURL = QStringLiteral("http://main/");
        state.EngineId = 3;
        state.EnginePage = 9;
        state.PageTimeoutSeconds = 20;
        state.QueryProvider = std::make_shared<ListProvider>();
        const std::weak_ptr<ListProvider> provider = state.QueryProvider;
        MEmailExtractor::ResetSharedState();
        QVERIFY(!state.SearchPaused && !state.ResumeMode);
        QVERIFY(state.MessageStatus.isEmpty() && state.MainURL.isEmpty());
        QCOMPARE(state.EngineId, qint16(0));
        QCOMPARE(state.EnginePage, qint16(0));
        QCOMPARE(state.PageTimeoutSeconds, 0);
        // The state held the only reference: the provider is gone.
        QVERIFY(provider.expired());
    }
};

QTEST_GUILESS_MAIN(tst_CrawlState)
#include "tst_CrawlState.moc"
