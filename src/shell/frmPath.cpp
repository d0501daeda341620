#include "shell/frmPath.h"

#include "runtime/AnsiText.h"
#include "runtime/Handlers.h"
#include "runtime/RuntimeError.h"
#include "shell/Controls.h"
#include "shell/DialogActions.h"
#include "shell/DirListBox.h"
#include "shell/DriveListBox.h"
#include "shell/MEmailExtractor.h"
#include "shell/ctrl_SkinableForm.h"
#include "shell/frmMsgBox.h"

#include <QPushButton>

frmPath::frmPath()
{
    objSkinable = Controls::Window(this, QStringLiteral("frmPath"), 4800, 5400);
    drvList = Controls::Place(new DriveListBox(this), QStringLiteral("drvList"), 180, 630, 4440, 390);
    dirList = Controls::Place(new DirListBox(this), QStringLiteral("dirList"), 180, 1140, 4440, 3450);
    cmdSave = Controls::Button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save && Close"), 2820, 4770,
                               1800, 420);
    cmdSave->setAutoDefault(false);
    // Other errors of a drive change are passed over.
    Handlers::On(drvList, &DriveListBox::Change, this, QStringLiteral("drvList_Change->"),
                 &frmPath::drvList_Change, ErrorReport::Silent);
    Handlers::On(cmdSave, &QPushButton::clicked, this, QStringLiteral("frmPath->"), &frmPath::cmdSave_Click);
}

void frmPath::Form_Load()
{
    TrapErrors(QStringLiteral("frmPath->"), [&] {
        Controls::Skin(objSkinable, this, 9);
        placeBesideHarvester();
        const QString current = DirListBox::CurrentFolder();
        drvList->Refresh();
        drvList->SelectDriveOf(current);
        dirList->setPath(current);
    });
}

// Where the harvester window asks for it; left where the system puts it
// without a harvester window.
void frmPath::placeBesideHarvester()
{
    if (const std::optional<QPoint> place = DialogActions::PathPlacement())
        move(Twips::ToPx(place->x()), Twips::ToPx(place->y()));
}

void frmPath::drvList_Change()
{
    TrapErrors(
        [&] {
            const QString drive = drvList->Drive();
            if (!drvList->DriveReady() || !DirListBox::CanRead(drive))
                Raise(68);
            dirList->setPath(drive);
        },
        [&](const RuntimeError &e) {
            if (e.number == 68)
                frmMsgBox::Show(QStringLiteral("Please select the hard drive"));
        });
}

void frmPath::cmdSave_Click()
{
    TrapErrors(QStringLiteral("frmPath->"), [&] {
        MEmailExtractor::SelectedKBPath = AnsiText::TrimBlanks(dirList->Path());
        close();
    });
}

void frmPath::Form_Unload()
{
    MEmailExtractor::SelectedKBPath = AnsiText::TrimBlanks(dirList->Path());
}
