#include "runtime/SystemMessageBox.h"

#include <QDebug>

namespace
{
MsgBoxHandler &handler()
{
    static MsgBoxHandler h;
    return h;
}
} // namespace

int MsgBox(const QString &text, int style, const QString &title)
{
    MsgBoxRequest request{text, style, title.isEmpty() ? QStringLiteral("Vantrel") : title};
    if (handler())
        return handler()(request);
    // Without a window handler nobody can answer: take the first button.
    qWarning().noquote() << request.title << ":" << request.text;
    switch (style & 7) {
    case Vb::AbortRetryIgnore:
        return Vb::Abort;
    case Vb::YesNoCancel:
    case Vb::YesNo:
        return Vb::Yes;
    case Vb::RetryCancel:
        return Vb::Retry;
    default:
        return Vb::OK;
    }
}

MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler h)
{
    MsgBoxHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}
