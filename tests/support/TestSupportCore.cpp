#include "TestSupportCore.h"

#include "runtime/NumberedFiles.h"
#include "runtime/ini.h"
#include "shell/MEmailExtractor.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace TestSupport
{

namespace
{
std::function<void()> &beforeFresh()
{
    static std::function<void()> f;
    return f;
}
std::function<void()> &afterFresh()
{
    static std::function<void()> f;
    return f;
}
} // namespace

QString ProgramFolder()
{
    return ini::GetAppPath();
}

void SetFreshProgramSteps(std::function<void()> before, std::function<void()> after)
{
    beforeFresh() = std::move(before);
    afterFresh() = std::move(after);
}

void FreshProgram()
{
    if (beforeFresh())
        beforeFresh()();
    NumberedFiles::CloseAll();
    MEmailExtractor::ResetSharedState();
    QDir home(ProgramFolder());
    if (home.exists())
        home.removeRecursively();
    QDir().mkpath(ProgramFolder());
    if (afterFresh())
        afterFresh()();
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

StoreLock::StoreLock(const QString &path)
{
    static int counter = 0;
    m_connection = QStringLiteral("test-store-lock-%1").arg(++counter);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    m_locked = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
}

StoreLock::~StoreLock()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (m_locked)
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

} // namespace TestSupport
