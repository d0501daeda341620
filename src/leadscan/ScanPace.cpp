#include "leadscan/ScanPace.h"

#include "runtime/MessageLoop.h"

#include <QtGlobal>

#include <ctime>

namespace
{
constexpr qint64 kPaceNs = 16'000'000;

// The scan asks several times for every address; the coarse clock (a few
// milliseconds fine) answers that in a few nanoseconds.
qint64 Now()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}
} // namespace

namespace ScanPace
{

void Yield()
{
    static qint64 last = -kPaceNs;
    if (Now() - last < kPaceNs)
        return;
    YieldToMessageLoop();
    last = Now();
}

} // namespace ScanPace
