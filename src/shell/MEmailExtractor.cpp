#include "shell/MEmailExtractor.h"

#include "platform/OutlookApplication.h"
#include "runtime/AnsiText.h"
#include "runtime/RuntimeError.h"

#include <vector>

namespace MEmailExtractor
{

SharedState Shared;

QByteArray ScrambleBytes(const QByteArray &bytes)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = char(ScrambleKey - static_cast<unsigned char>(bytes[i]));
    return out;
}

QString ScrambleText(const QString &Text)
{
    if (!AnsiText::IsEncodable(Text))
        Raise(5);
    return AnsiText::Decode(ScrambleBytes(AnsiText::Encode(Text)));
}

namespace
{
std::vector<std::function<void()>> &ResetSteps()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}
} // namespace

void ResetSharedState()
{
    Shared = SharedState{};
    for (const auto &step : ResetSteps())
        step();
}

void AddResetStep(std::function<void()> step)
{
    ResetSteps().push_back(std::move(step));
}

} // namespace MEmailExtractor
