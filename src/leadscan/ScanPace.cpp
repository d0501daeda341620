#include "leadscan/ScanPace.h"

#include "runtime/MessageLoop.h"

#include <QElapsedTimer>

namespace
{
constexpr qint64 kPaceNs = 10'000'000;
}

namespace ScanPace
{

void Yield()
{
    static QElapsedTimer last;
    if (last.isValid() && last.nsecsElapsed() < kPaceNs)
        return;
    YieldToMessageLoop();
    last.start();
}

} // namespace ScanPace
