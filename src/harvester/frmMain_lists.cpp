// The list-editing buttons of the harvester window: Add buttons open the
// input box, Delete buttons the confirmation dialog; the mail-group choice,
// Select All / Clear All, Import Bookmark and Delete Mail Group.
#include "harvester/frmMain.h"

#include "runtime/AnsiText.h"
#include "runtime/Handlers.h"
#include "runtime/MessageLoop.h"
#include "runtime/RuntimeError.h"
#include "runtime/SystemMessageBox.h"
#include "search/SearchCatalogue.h"
#include "search/frmDelMailGroup.h"
#include "search/frmImport.h"
#include "shell/CatalogueLists.h"
#include "shell/DialogActions.h"
#include "shell/LeadsCsv.h"
#include "shell/ListBox.h"
#include "shell/ListRows.h"
#include "shell/MEmailExtractor.h"
#include "shell/frmDel.h"
#include "shell/frmInputBox.h"
#include "shell/frmMsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace MEmailExtractor;

namespace
{
int twipsTop(const QWidget *w)
{
    return Twips::FromPx(w->y());
}
int twipsLeft(const QWidget *w)
{
    return Twips::FromPx(w->x());
}
int twipsHeight(const QWidget *w)
{
    return Twips::FromPx(w->height());
}

// A position far right on a wide screen stays at the largest 16-bit value
// instead of overflowing.
void setInputPosition(int top, int left)
{
    InputTop = Twips::ToPosition(top);
    InputLeft = Twips::ToPosition(left);
}

void askToDelete(qint16 mode, const QString &question, int top, int left)
{
    ConfirmMode = mode;
    ConfirmText = question;
    ConfirmTop = Twips::ToPosition(top);
    ConfirmLeft = Twips::ToPosition(left);
    frmDel::Ask();
}

void selectAllRows(ListBox *list, bool selected)
{
    if (!TrapErrors([&] { list->setAllSelected(selected); }, [](const RuntimeError &) {}))
        MsgBox(QStringLiteral("Error in selecting search engines"), Vb::Information);
}
} // namespace

void frmMain::ConnectListButtons()
{
    const auto on = [this](QPushButton *button, const char *tag, void (frmMain::*handler)()) {
        Handlers::On(button, &QPushButton::clicked, this, QLatin1String(tag), handler);
    };
    on(cmdAddURL, "cmdAddURL->", &frmMain::cmdAddURL_Click);
    on(cmdAddKey, "cmdAddKey->", &frmMain::cmdAddKey_Click);
    on(cmdAddDomain, "cmdAddDomain->", &frmMain::cmdAddDomain_Click);
    on(cmdAddEmail, "cmdAddEmail->", &frmMain::cmdAddEmail_Click);
    on(cmdAddEmail1, "cmdAddEmail1->", &frmMain::cmdAddEmail1_Click);
    on(cmdAddTax, "cmdAddTax->", &frmMain::cmdAddTax_Click);
    on(cmdDelURL, "cmdDelURL_Click->", &frmMain::cmdDelURL_Click);
    on(cmdRemoveKey, "cmdRemoveKey_Click->", &frmMain::cmdRemoveKey_Click);
    on(cmdDelTax, "cmdDelTax_Click->", &frmMain::cmdDelTax_Click);
    on(cmdDelDomains, "cmdDelDomains_Click->", &frmMain::cmdDelDomains_Click);
    on(cmdDelEmail, "cmdDelEmail_Click->", &frmMain::cmdDelEmail_Click);
    on(cmdDelEmail1, "cmdDelEmail1_Click->", &frmMain::cmdDelEmail1_Click);
    on(cmdSelect, "cmdSelect_Click->", &frmMain::cmdSelect_Click);
    on(cmdClear, "cmdClear_Click->", &frmMain::cmdClear_Click);
    on(cmdImport, "cmdImport_Click->", &frmMain::cmdImport_Click);
    on(cmdDelGroup, "cmdDelGroup->", &frmMain::cmdDelGroup_Click);
}

void frmMain::OpenInputBox(qint16 mode, int top, int left, const QString &prompt, const QString &emptyMessage)
{
    InputMode = mode;
    setInputPosition(top, left);
    frmInputBox *box = Forms::Load<frmInputBox>();
    box->lblTitle->setText(prompt);
    MsgBoxText = emptyMessage;
    Forms::Show<frmInputBox>();
}

void frmMain::cmdAddURL_Click()
{
    TrapErrors(QStringLiteral("cmdAddURL->"), [&] {
        InputMode = 1;
        setInputPosition(twipsTop(cmdAddURL) + twipsHeight(cmdAddURL) + 1300, twipsLeft(cmdAddURL) + 2000);
        frmInputBox *box = Forms::Load<frmInputBox>();
        Forms::Show<frmInputBox>();
        box->lblTitle->setText(QStringLiteral("Enter URL (like ") + frmInputBox::ExampleURL() +
                               QStringLiteral(")"));
        box->txtInput->insert(QStringLiteral("http://"));
        box->txtInput->setFocus();
        MsgBoxText = QStringLiteral("Please enter URL");
    });
}

void frmMain::cmdAddKey_Click()
{
    TrapErrors(QStringLiteral("cmdAddKey->"), [&] {
        if (optSearch[0]->isChecked() && lstKeyword->count() == 0) {
            QString name = AnsiText::TrimBlanks(txtMailGrName->text());
            if (name.isEmpty()) {
                frmMsgBox::Show(QStringLiteral("Please enter Mail Group name"));
                return;
            }
            cmbSearchList->clear();
            LoadMailGroups();
            for (int i = 0; i < cmbSearchList->count(); ++i) {
                if (cmbSearchList->itemText(i) == name) {
                    // A keyword now would land in whichever group is last, so
                    // the box stays closed until the name is changed.
                    frmMsgBox::Show(QStringLiteral("Mail Group already exist"));
                    return;
                }
            }
            // A name refused or not stored opens no keyword box.
            if (!AddMailGroup(name))
                return;
        }
        OpenInputBox(2, twipsTop(Frame2) + 2000, Twips::FromPx(x()) + 2000, QStringLiteral("Enter Keyword"),
                     QStringLiteral("Please enter Keyword"));
    });
}

void frmMain::cmdAddDomain_Click()
{
    TrapErrors(QStringLiteral("cmdAddDomain->"), [&] {
        OpenInputBox(4, twipsTop(lstDomains) + 1500, Twips::FromPx(x()) + 1500,
                     QStringLiteral("Enter Domain name to exclude"),
                     QStringLiteral("Please enter Domian name"));
    });
}

void frmMain::cmdAddEmail_Click()
{
    TrapErrors(QStringLiteral("cmdAddEmail->"), [&] {
        OpenInputBox(5, twipsTop(lstIncEmail) + 1000, twipsLeft(lstIncEmail),
                     QStringLiteral("Enter Email-ID types to exclude"),
                     QStringLiteral("Please enter Email-ID types to exclude"));
    });
}

void frmMain::cmdAddEmail1_Click()
{
    TrapErrors(QStringLiteral("cmdAddEmail1->"), [&] {
        OpenInputBox(6, twipsTop(lstEmail) + 1000, twipsLeft(lstIncEmail),
                     QStringLiteral("Enter Email-ID type to include"),
                     QStringLiteral("Please enter Email-ID types to include"));
    });
}

void frmMain::cmdAddTax_Click()
{
    TrapErrors(QStringLiteral("cmdAddTax->"), [&] {
        OpenInputBox(7, twipsTop(cmdAddTax) + twipsHeight(cmdAddTax) + 1300, twipsLeft(cmdAddTax) - 500,
                     QStringLiteral("Please enter taxonomy"), QStringLiteral("Please enter Taxonomy"));
    });
}

void frmMain::cmdDelURL_Click()
{
    TrapErrors(QStringLiteral("cmdDelURL_Click->"), [&] {
        askToDelete(1, QStringLiteral("Do you wish to permanently delete selected URLs"),
                    twipsTop(cmdAddURL) + twipsHeight(cmdAddURL) + 1300, twipsLeft(cmdAddURL) + 2000);
    });
}

void frmMain::cmdRemoveKey_Click()
{
    TrapErrors(QStringLiteral("cmdRemoveKey_Click->"), [&] {
        askToDelete(2, QStringLiteral("Do you wish to permanently delete selected keywords"),
                    twipsTop(Frame2) + 2000, Twips::FromPx(x()) + 2000);
    });
}

void frmMain::cmdDelTax_Click()
{
    TrapErrors(QStringLiteral("cmdDelTax_Click->"), [&] {
        askToDelete(3, QStringLiteral("Do you wish to permanently delete selected taxonomy"),
                    twipsTop(cmdAddTax) + twipsHeight(cmdAddTax) + 1300, twipsLeft(cmdAddTax) - 500);
    });
}

void frmMain::cmdDelDomains_Click()
{
    TrapErrors(QStringLiteral("cmdDelDomains_Click->"), [&] {
        askToDelete(4, QStringLiteral("Do you wish to permanently delete selected domains"),
                    twipsTop(lstDomains) + 1500, Twips::FromPx(x()) + 1500);
    });
}

void frmMain::cmdDelEmail_Click()
{
    TrapErrors(QStringLiteral("cmdDelEmail_Click->"), [&] {
        askToDelete(5, QStringLiteral("Do you wish to permanently delete selected exclude Email-ID types"),
                    twipsTop(lstIncEmail) + 1000, twipsLeft(lstIncEmail));
    });
}

void frmMain::cmdDelEmail1_Click()
{
    TrapErrors(QStringLiteral("cmdDelEmail1_Click->"), [&] {
        askToDelete(6, QStringLiteral("Do you wish to permanently delete selected include Email-ID types"),
                    twipsTop(lstEmail) + 1000, twipsLeft(lstIncEmail));
    });
}

void frmMain::cmdSelect_Click()
{
    selectAllRows(lstEngines, true);
}

void frmMain::cmdClear_Click()
{
    selectAllRows(lstEngines, false);
}

void frmMain::cmdImport_Click()
{
    QPointer<frmMain> self = this;
    TrapErrors(QStringLiteral("cmdImport_Click->"), [&] {
        frmImport *import = Forms::Load<frmImport>();
        import->SetHarvesterLists(Lists());
        Forms::ExecModal(import);
        YieldToMessageLoop();
        if (!self)
            return;
        lblURLCount->setText(QString::number(lstURLList->count()) + QStringLiteral(" URLs."));
        lstURLList->setAllSelected(true);
        lblURLCount->setVisible(true);
    });
}

void frmMain::cmdDelGroup_Click()
{
    TrapErrors(QStringLiteral("cmdDelGroup->"), [&] {
        if (cmbSearchList->count() < 1)
            return;
        ConfirmTop = Twips::ToPosition(twipsTop(Frame2) + 400);
        ConfirmLeft = Twips::ToPosition(Twips::FromPx(x()) + 2000);
        const int chosen = cmbSearchList->currentIndex();
        if (chosen < 0)
            Raise(381, QStringLiteral("Invalid property array index"));
        DeleteGroupId = ListRows::ItemData(cmbSearchList, chosen);
        Forms::Unload<frmDelMailGroup>();
        Forms::Show<frmDelMailGroup>();
    });
}

// What the shared dialogs do for this window while it is loaded: the
// confirmation dialog's removals (modes 1 to 7) and the leads replacement
// (mode 8), the input box's adders, and where the folder chooser opens.
void frmMain::RegisterDialogActions()
{
    using namespace DialogActions;
    SetConfirm(1, this, [this] { CatalogueLists::RemoveSelectedRows(lstURLList); });
    SetConfirm(2, this, [this] {
        CatalogueLists::RemoveRows(lstKeyword, [this](int row) {
            if (!lstKeyword->isSelected(row))
                return false;
            const qint32 keywordId = lstKeyword->itemData(row);
            CatalogueLists::RemoveRows(lstKey, [&](int key) { return lstKey->itemData(key) == keywordId; });
            return true;
        });
        ResumeNext([&] { frmDel::SaveKeywords(lstKey); });
    });
    SetConfirm(3, this, [this] {
        if (lstTaxonomy->selCount() > 0)
            CatalogueLists::RemoveSelectedRows(lstTaxonomy);
        ResumeNext([&] { frmDel::SaveTaxonomyList(lstTaxonomy); });
    });
    SetConfirm(4, this, [this] { CatalogueLists::RemoveSelectedRows(lstDomains); });
    SetConfirm(5, this, [this] { CatalogueLists::RemoveSelectedRows(lstEmail); });
    SetConfirm(6, this, [this] { CatalogueLists::RemoveSelectedRows(lstIncEmail); });
    SetConfirm(
        7, this, [this] { chkEmail->setChecked(true); }, [this] { chkEmail->setChecked(false); });
    SetConfirm(8, this, [this] {
        QPointer<frmMain> self = this;
        LeadsCsv::ReplaceAfterWait(this, cdgSaveEmail.FileName,
                                   [self] { return self ? self->lstMailList->texts() : QStringList(); });
    });

    SetInput(1, this, [this] { AddURL(); });
    SetInput(2, this, [this] { AddKeyword(); });
    SetInput(3, this, [this] {
        const QString refused = SearchCatalogue::RefusedName(AnsiText::TrimBlanks(MailGroupName),
                                                             QStringLiteral("A knowledge base name"),
                                                             SearchCatalogue::NameKind::KnowledgeBase);
        if (!refused.isEmpty()) {
            // The knowledge base is named after it: a refused name must not stay.
            MailGroupName.clear();
            frmMsgBox::Show(refused);
            return;
        }
        AddMailGroup(MailGroupName);
    });
    SetInput(4, this, [this] { AddDomains(); });
    SetInput(5, this, [this] { AddExcludeEmailType(); });
    SetInput(6, this, [this] { AddIncludeEmailType(); });
    SetInput(7, this, [this] { AddTaxonomy(); });

    // Beside the Browse button and the taxonomy list, in twips as this
    // window reports them.
    SetPathPlacement(this, [this] {
        return QPoint(
            Twips::FromPx(x()) + Twips::FromPx(lstTaxonomy->x()) + Twips::FromPx(lstTaxonomy->width()) + 300,
            Twips::FromPx(y()) + Twips::FromPx(cmdBrowse->y()) + Twips::FromPx(cmdBrowse->height()) + 1100);
    });
}
