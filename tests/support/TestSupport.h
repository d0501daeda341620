#pragma once

#include "platform/Platform.h"
#include "shell/Forms.h"
#include "runtime/SystemMessageBox.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

namespace TestSupport
{

// Unloads every window, resets the shared variables and lays out a fresh
// program folder with the bundled pictures and help pages.
// StartPageURL and ConnectionProbeURL are set to ClosedLoopbackURL().
void FreshProgram();
QString ProgramFolder();
// An address on 127.0.0.1 where nothing listens.
QString ClosedLoopbackURL();
// Writes a setting into vantrel.ini.
void SetSetting(const QString &key, const QString &value);

// Records every system message box; answers with the queued answers, then
// with the default answer.
class MsgBoxRecorder
{
public:
    explicit MsgBoxRecorder(int defaultAnswer = Vb::OK);
    ~MsgBoxRecorder();
    void queueAnswer(int answer) { m_answers.append(answer); }
    QList<MsgBoxRequest> requests;
    QStringList texts() const;

private:
    MsgBoxHandler m_previous;
    QList<int> m_answers;
    int m_default;
};

// Takes over every modal dialog: records its objectName and the text of its
// label named labelName (if any), then runs the script, which may click it.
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

// Answers every file dialog with the queued paths (then "").
class FileDialogScript
{
public:
    FileDialogScript();
    ~FileDialogScript();
    void queue(const QString &path) { m_paths.append(path); }
    QList<Platform::FileDialogRequest> requests;

private:
    Platform::FileDialogHandler m_previous;
    QStringList m_paths;
};

// Records what would have been opened in the default program.
class OpenRecorder
{
public:
    OpenRecorder();
    ~OpenRecorder();
    QStringList opened;

private:
    Platform::OpenHandler m_previous;
};

// Clicks a button-like widget of a window by objectName; fails the test when missing.
void Click(QWidget *window, const QString &name);
template <typename T> T *Child(QWidget *window, const QString &name)
{
    return window ? window->findChild<T *>(name) : nullptr;
}

} // namespace TestSupport
