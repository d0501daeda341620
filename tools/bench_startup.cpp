// Time from process start until the start-up window is shown, and until its
// browser pane has loaded its first page. Run by bench-startup.sh.
#include "platform/WebBrowser.h"
#include "shell/Forms.h"
#include "shell/GuiServices.h"
#include "shell/VantrelApplication.h"
#include "shell/frmViewer.h"

#include <QFile>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace
{
// Milliseconds since this process started, by the kernel's own start time.
double SinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // Field 22 (start time in clock ticks since boot) counts from the
    // field after the command name, which may hold spaces.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble();
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}
} // namespace

int main(int argc, char *argv[])
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    VantrelApplication app(argc, argv);
    GuiServices::Install();
    GuiServices::PrepareProgramFolder();
    frmViewer *viewer = Forms::Show<frmViewer>();
    const double shown = SinceProcessStart();
    std::printf("shown %.0f\n", shown);
    std::fflush(stdout);

    int status = 1;
    auto done = [&](int code) {
        status = code;
        app.quit();
    };
    QObject::connect(viewer->webPage, &WebBrowser::DownloadComplete, &app, [&] {
        std::printf("pane loaded %.0f\n", SinceProcessStart());
        done(0);
    });
    QTimer::singleShot(20000, &app, [&] { done(2); });
    app.exec();
    Forms::UnloadAll();
    return status;
}
