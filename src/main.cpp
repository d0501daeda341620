#include "app/ProgramWiring.h"
#include "shell/Forms.h"
#include "shell/GuiServices.h"
#include "shell/VantrelApplication.h"
#include "shell/frmViewer.h"

#include <unistd.h>

int main(int argc, char *argv[])
{
    // The embedded browser's sandbox cannot start as root.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    VantrelApplication app(argc, argv);
    GuiServices::Install();
    GuiServices::PrepareProgramFolder();
    WireProgram();
    Forms::Show<frmViewer>();
    return app.exec();
}
