#include "shell/MEmailExtractor.h"

#include "platform/ListProvider.h"
#include "platform/OutlookApplication.h"
#include "runtime/AnsiText.h"
#include "runtime/RuntimeError.h"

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

void ResetSharedState()
{
    Shared = SharedState{};
}

} // namespace MEmailExtractor
