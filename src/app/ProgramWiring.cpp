#include "app/ProgramWiring.h"

#include "export/frmImportLeads.h"
#include "knowledgebase/KBBrowser.h"
#include "knowledgebase/KBDeletion.h"
#include "leadscan/frmExtractor.h"
#include "harvester/frmMain.h"
#include "shell/DialogActions.h"
#include "shell/Forms.h"
#include "shell/MEmailExtractor.h"
#include "shell/frmDel.h"
#include "verifier/frmVerifyEmails.h"

#include <QCoreApplication>

void WireProgram()
{
    using namespace MEmailExtractor;
    frmExtractor::UseContext({FilterList, EmailDictionary, LeadCount, ConfirmMode, ConfirmText, HelpPage});
    ToolWindows::Register(QStringLiteral("frmMain"), [] { Forms::Show<frmMain>(); });
    ToolWindows::Register(QStringLiteral("frmExtractor"), [] { Forms::Show<frmExtractor>(); });
    ToolWindows::Register(QStringLiteral("frmVerifyEmails"), [] { Forms::Show<frmVerifyEmails>(); });
    ToolWindows::Register(QStringLiteral("frmImportLeads"), [] { Forms::Show<frmImportLeads>(); });

    ViewerKnowledgeBase::SetFactory(
        [](frmViewer &viewer) -> std::unique_ptr<ViewerKnowledgeBase> { return std::make_unique<KBBrowser>(viewer); });

    // The deletion goes ahead when the start-up window has closed meanwhile,
    // so it belongs to the program, not to a window.
    DialogActions::SetConfirm(10, QCoreApplication::instance(), [] {
        if (frmDel *dialog = Forms::Find<frmDel>())
            KBDeletion::DeleteKnowledgeBase(*dialog);
    });
}
