#pragma once

#if !defined(QT_WIDGETS_LIB)
#error "TestSupport.h is for window tests; a core test (QTEST_GUILESS_MAIN) includes TestSupportCore.h"
#endif

#include "TestSupportCore.h"

#include "shell/Forms.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

// The support of window tests: modal dialogs, clicks and controls.
class ListBox;

namespace TestSupport
{

// Makes FreshProgram unload every window and wire the program, and makes a
// modal dialog that no ModalRecorder takes over fail the test, naming the
// dialog and its message, and close at once. The main macros call it.
void InstallWindowSupport();

// Takes over every modal dialog: records its objectName and the text of its
// lblMessage label (if any), then runs the script, which may click it.
// Without a script the dialog is closed.
class ModalRecorder
{
public:
    using Script = std::function<void(QDialog *)>;
    explicit ModalRecorder(Script script = {});
    ~ModalRecorder();
    void setScript(Script script) { m_script = std::move(script); }
    QStringList dialogs;  // objectNames, in order
    QStringList messages; // text of the dialog's lblMessage, when it has one

private:
    Forms::ModalHook m_previous;
    Script m_script;
};

// Clicks a button-like widget of a window by objectName; fails the test when missing.
void Click(QWidget *window, const QString &name);
// Types text into the open input box and presses its OK; fails the test when none is open.
void AnswerInputBox(const QString &text);
// The texts of a list's rows, in order.
QStringList Rows(const ListBox *list);

template <typename T> T *Child(QWidget *window, const QString &name)
{
    return window ? window->findChild<T *>(name) : nullptr;
}

} // namespace TestSupport
