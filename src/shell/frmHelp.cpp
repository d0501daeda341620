#include "shell/frmHelp.h"

#include "platform/WebBrowser.h"
#include "shell/Controls.h"
#include "shell/MEmailExtractor.h"
#include "shell/ctrl_SkinableForm.h"

frmHelp::frmHelp()
{
    objSkinable = Controls::Window(this, QStringLiteral("frmHelp"), 10500, 8250);
    webHelp =
        Controls::Place(new WebBrowser(this), QStringLiteral("webHelp"), 180, 600, 10500 - 360, 8250 - 780);
}

void frmHelp::Form_Load()
{
    Controls::Skin(objSkinable, this, 7);
    ShowHelpPage();
}

void frmHelp::Form_Activate()
{
    ShowHelpPage();
}

void frmHelp::ShowHelpPage()
{
    webHelp->Navigate(MEmailExtractor::HelpPage);
}
