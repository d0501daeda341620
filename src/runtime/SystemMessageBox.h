#pragma once

#include <QString>
#include <functional>

// Buttons, icons and answers of the system's message box.
namespace Vb
{
enum MsgBoxStyle {
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
};
enum MsgBoxResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
} // namespace Vb

struct MsgBoxRequest {
    QString text;
    int style = Vb::OKOnly;
    QString title;
};

using MsgBoxHandler = std::function<int(const MsgBoxRequest &)>;

// The system's message box; the title defaults to "Vantrel". It forwards to
// the installed handler (the window one at start, a recorder in tests).
int MsgBox(const QString &text, int style = Vb::OKOnly, const QString &title = {});

// Installs a handler and returns the previous one.
MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler handler);
