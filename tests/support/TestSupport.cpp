#include "TestSupport.h"

#include "app/ProgramWiring.h"

#include "shell/GuiServices.h"
#include "shell/MEmailExtractor.h"
#include "runtime/NumberedFiles.h"
#include "runtime/ini.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTest>

namespace TestSupport
{

QString ProgramFolder()
{
    return ini::GetAppPath();
}

void FreshProgram()
{
    Forms::UnloadAll();
    NumberedFiles::CloseAll();
    MEmailExtractor::ResetSharedState();
    QDir home(ProgramFolder());
    if (home.exists())
        home.removeRecursively();
    QDir().mkpath(ProgramFolder());
    GuiServices::PrepareProgramFolder();
    WireProgram();
    // The catalogue folder, as the program's start makes it.
    QDir().mkpath(ProgramFolder() + QStringLiteral("IOFiles"));
    // No test may reach a real host: the probes and the start page point at
    // a closed loopback port unless a test says otherwise.
    SetSetting(QStringLiteral("StartPageURL"), ClosedLoopbackURL());
    SetSetting(QStringLiteral("ConnectionProbeURL"), ClosedLoopbackURL());
}

QString ClosedLoopbackURL()
{
    return QStringLiteral("http://127.0.0.1:9/");
}

void SetSetting(const QString &key, const QString &value)
{
    ProfileFile::Write(ProgramFolder() + QStringLiteral("vantrel.ini"), QStringLiteral("Settings"), key,
                       value);
}

MsgBoxRecorder::MsgBoxRecorder(int defaultAnswer) : m_default(defaultAnswer)
{
    m_previous = SetMsgBoxHandler([this](const MsgBoxRequest &r) {
        requests.append(r);
        return m_answers.isEmpty() ? m_default : m_answers.takeFirst();
    });
}

MsgBoxRecorder::~MsgBoxRecorder()
{
    SetMsgBoxHandler(std::move(m_previous));
}

QStringList MsgBoxRecorder::texts() const
{
    QStringList out;
    for (const MsgBoxRequest &r : requests)
        out.append(r.text);
    return out;
}

ModalRecorder::ModalRecorder(Script script) : m_script(std::move(script))
{
    m_previous = Forms::SetModalHook([this](QDialog *dialog) {
        dialogs.append(dialog->objectName());
        if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("lblMessage")))
            messages.append(label->text());
        if (m_script)
            m_script(dialog);
    });
}

ModalRecorder::~ModalRecorder()
{
    Forms::SetModalHook(std::move(m_previous));
}

FileDialogScript::FileDialogScript()
{
    m_previous = Platform::SetFileDialogHandler([this](const Platform::FileDialogRequest &r) {
        requests.append(r);
        return m_paths.isEmpty() ? QString() : m_paths.takeFirst();
    });
}

FileDialogScript::~FileDialogScript()
{
    Platform::SetFileDialogHandler(std::move(m_previous));
}

OpenRecorder::OpenRecorder()
{
    m_previous = Platform::SetOpenHandler([this](const QString &target, const QString &) {
        opened.append(target);
        return true;
    });
}

OpenRecorder::~OpenRecorder()
{
    Platform::SetOpenHandler(std::move(m_previous));
}

void Click(QWidget *window, const QString &name)
{
    auto *button = window ? window->findChild<QAbstractButton *>(name) : nullptr;
    QVERIFY2(button, qPrintable(QStringLiteral("no button ") + name));
    QVERIFY2(button->isEnabled(), qPrintable(QStringLiteral("button disabled: ") + name));
    button->click();
}

} // namespace TestSupport
