#include "crawl/CrawlState.h"

#include "platform/ListProvider.h"
#include "shell/MEmailExtractor.h"

CrawlState &CrawlState::Program()
{
    static CrawlState state;
    static const bool resets = (MEmailExtractor::AddResetStep([] { state = CrawlState{}; }), true);
    Q_UNUSED(resets);
    return state;
}
