#pragma once

#include "platform/Platform.h"
#include "runtime/SystemMessageBox.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// What every test may use, window tests and core tests alike: it needs
// nothing but the core library and Qt Test.
namespace TestSupport
{

// Runs a test object as QTest::qExec does, under the rules every test keeps:
// a message box, file dialog or folder picker that no recorder or script of
// the test answers fails the test at once and is cancelled (Cancel; No,
// Abort or OK where the box has no Cancel), and a warning fails the test it
// appears in (see
// TestRunner.cpp for the few third-party messages that are let through).
// The Qt Test main macros call it (TestMain.h).
int RunTests(QObject *tests, int argc, char **argv);
// Fails the running test function with the text (or the run, outside one).
void Fail(const QString &text);

// Resets the shared variables, closes every numbered file and lays out a
// fresh program folder; window tests also unload every window first and
// get the bundled pictures and help pages and the program's wiring.
// StartPageURL and ConnectionProbeURL are set to ClosedLoopbackURL().
void FreshProgram();
QString ProgramFolder();
// An address on 127.0.0.1 where nothing listens.
QString ClosedLoopbackURL();
// Writes a setting into vantrel.ini.
void SetSetting(const QString &key, const QString &value);

// The steps that the window support adds around FreshProgram's own.
void SetFreshProgramSteps(std::function<void()> before, std::function<void()> after);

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

// Another program holding the SQLite file locked: an exclusive transaction
// on a connection of its own, from construction until destruction. Anyone
// else's read or write fails once its busy wait runs out.
class StoreLock
{
public:
    explicit StoreLock(const QString &path);
    ~StoreLock();
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;
    bool locked() const { return m_locked; }

private:
    QString m_connection;
    bool m_locked = false;
};

} // namespace TestSupport
