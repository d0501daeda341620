// Saves a picture of each window, as it looks once loaded, to PNG files:
//   grab_windows OUTPUT_FOLDER
// Runs on a fresh program folder (VANTREL_HOME, or a temporary one) with a
// small knowledge base, and never leaves loopback: the start page is empty
// and the connection probe points at a closed loopback port. Use with
// QT_QPA_PLATFORM=offscreen or on an X screen.
#include "app/ProgramWiring.h"
#include "harvester/frmMain.h"
#include "leadscan/frmExtractor.h"
#include "runtime/ProfileFile.h"
#include "runtime/ini.h"
#include "search/frmImport.h"
#include "shell/CatalogueLine.h"
#include "shell/Forms.h"
#include "shell/GuiServices.h"
#include "shell/VantrelApplication.h"
#include "shell/frmViewer.h"
#include "verifier/frmVerifyEmails.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace
{
void Settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// One knowledge base with two keywords: one with a saved page, one without.
void MakeKnowledgeBase(const QString &home)
{
    const QString kb = home + QStringLiteral("kb/Sample");
    QDir().mkpath(kb + QStringLiteral("/sales"));
    QDir().mkpath(kb + QStringLiteral("/empty"));
    QFile copy(kb + QStringLiteral("/sales/1.htm"));
    if (copy.open(QIODevice::WriteOnly))
        copy.write("<html><head><title>Copy</title></head><body>Saved page</body></html>");
    copy.close();
    const auto write = [](const QString &path, const QStringList &lines) {
        Catalogue::EnsureFile(path);
        Catalogue::Rewrite(path, lines);
    };
    write(kb + QStringLiteral("/sales/index.qxr"), {QStringLiteral("1##http://127.0.0.1:9/page")});
    write(Catalogue::PathOf(QStringLiteral("KBMailGroup.qxr")), {QStringLiteral("1@1@Sample@") + kb});
    write(Catalogue::PathOf(QStringLiteral("KBKeyword.qxr")),
          {QStringLiteral("1@1@sales"), QStringLiteral("2@1@empty")});
}

bool Save(QWidget *window, const QString &file)
{
    Settle(300);
    const bool ok = window->grab().save(file);
    std::printf("%s %s\n", ok ? "saved" : "FAILED", qPrintable(file));
    return ok;
}
} // namespace

int main(int argc, char *argv[])
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QTemporaryDir scratch;
    if (qEnvironmentVariableIsEmpty("VANTREL_HOME"))
        qputenv("VANTREL_HOME", scratch.path().toLocal8Bit());
    VantrelApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: grab_windows OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    QDir().mkpath(out);

    const QString home = ini::GetAppPath();
    const QString settings = home + QStringLiteral("vantrel.ini");
    const QString closed = QStringLiteral("http://127.0.0.1:9/");
    ProfileFile::Write(settings, QStringLiteral("Settings"), QStringLiteral("StartPageURL"), QString());
    ProfileFile::Write(settings, QStringLiteral("Settings"), QStringLiteral("ConnectionProbeURL"), closed);
    GuiServices::Install();
    GuiServices::PrepareProgramFolder();
    WireProgram();
    MakeKnowledgeBase(home);

    bool ok = true;
    frmViewer *viewer = Forms::Show<frmViewer>();
    ok &= Save(viewer, out + QStringLiteral("frmViewer.png"));
    ok &= Save(Forms::Show<frmExtractor>(), out + QStringLiteral("frmExtractor.png"));
    ok &= Save(Forms::Show<frmVerifyEmails>(), out + QStringLiteral("frmVerifyEmails.png"));
    frmMain *harvester = Forms::Show<frmMain>();
    harvester->findChild<QRadioButton *>(QStringLiteral("optSearchType_1"))->click();
    ok &= Save(harvester, out + QStringLiteral("frmMain.png"));
    auto *bookmarks = Forms::Load<frmImport>();
    bookmarks->show();
    ok &= Save(bookmarks, out + QStringLiteral("frmImport.png"));
    bookmarks->close();
    Forms::UnloadAll();
    return ok ? 0 : 1;
}
