#include "TestSupportCore.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <cstdio>

namespace TestSupport
{

namespace
{
QtMessageHandler g_testLog = nullptr;
// Warnings that could not fail a test function of their own: raised on
// another thread or between test functions. They fail the run at its end.
QAtomicInt g_strayWarnings;

// Every warning and critical message fails the test, whoever raised it: a
// warning of Qt's own (a failed connect, a misused layout) points at our code
// as well. Let through are only the messages of the platform plugin, the
// embedded browser and the environment that say nothing about our code: the
// headless screen lacks window functions and graphics, the machine may lack
// a runtime folder, and a page's own script writes to the console.
// QTest::ignoreMessage keeps a message out of the log but does not exempt it.
bool IsThirdPartyNoise(const QMessageLogContext &context, const QString &message)
{
    static const char *const allowed[] = {
        "This plugin does not support ",
        "No suitable graphics backend found",
        "WebEngineContext used before QtWebEngineCore::initialize() or OpenGL context creation failed.",
        "QStandardPaths: ",
    };
    if (context.category && qstrcmp(context.category, "js") == 0)
        return true;
    for (const char *prefix : allowed)
        if (message.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

bool InTestFunction()
{
    return QTest::currentTestFunction() && QCoreApplication::instance() &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

void OnMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_testLog)
        g_testLog(type, context, message);
    if (type != QtWarningMsg && type != QtCriticalMsg)
        return;
    if (IsThirdPartyNoise(context, message))
        return;
    Fail(QStringLiteral("Warning: ") + message);
}

QString Quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

int UnscriptedMessageBox(const MsgBoxRequest &request)
{
    Fail(QStringLiteral("Unscripted message box %1: %2").arg(Quoted(request.title), Quoted(request.text)));
    switch (request.style & 7) {
    case Vb::OKOnly:
        return Vb::OK;
    case Vb::AbortRetryIgnore:
        return Vb::Abort;
    case Vb::YesNo:
        return Vb::No;
    default:
        return Vb::Cancel;
    }
}

QString UnscriptedFileDialog(const Platform::FileDialogRequest &request)
{
    Fail(QStringLiteral("Unscripted file dialog: %1").arg(Quoted(request.title)));
    return {};
}

QString UnscriptedFolderPicker(const QString &instruction)
{
    Fail(QStringLiteral("Unscripted folder picker: %1").arg(Quoted(instruction)));
    return {};
}
} // namespace

void Fail(const QString &text)
{
    if (InTestFunction()) {
        QTest::qFail(qPrintable(text), __FILE__, __LINE__);
        return;
    }
    std::fprintf(stderr, "FAIL outside a test function: %s\n", qPrintable(text));
    g_strayWarnings.ref();
}

int RunTests(QObject *tests, int argc, char **argv)
{
    SetMsgBoxHandler(UnscriptedMessageBox);
    Platform::SetFileDialogHandler(UnscriptedFileDialog);
    Platform::SetFolderPickerHandler(UnscriptedFolderPicker);
    // Qt Test installs its log's handler here; ours runs in front of it.
    QTest::qInit(tests, argc, argv);
    g_testLog = qInstallMessageHandler(OnMessage);
    int result = QTest::qRun();
    qInstallMessageHandler(g_testLog);
    g_testLog = nullptr;
    QTest::qCleanup();
    if (g_strayWarnings.loadRelaxed() > 0) {
        std::fprintf(stderr, "%d warning(s) outside a test function\n", g_strayWarnings.loadRelaxed());
        if (result == 0)
            result = 1;
    }
    return result;
}

} // namespace TestSupport
