#include "shell/frmPath.h"

#include "shell/DialogActions.h"
#include "runtime/AnsiText.h"
#include "shell/DirListBox.h"
#include "shell/DriveListBox.h"
#include "shell/MEmailExtractor.h"
#include "runtime/RuntimeError.h"
#include "shell/ctrl_SkinableForm.h"
#include "shell/frmMsgBox.h"
#include "runtime/ini.h"

#include <QDir>
#include <QPushButton>

frmPath::frmPath() : QDialog(nullptr, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPath"));
    resize(320, 360);
    objSkinable = new ctrl_SkinableForm(this);
    drvList = new DriveListBox(this);
    drvList->setObjectName(QStringLiteral("drvList"));
    drvList->setGeometry(12, 42, 296, 26);
    dirList = new DirListBox(this);
    dirList->setObjectName(QStringLiteral("dirList"));
    dirList->setGeometry(12, 76, 296, 230);
    cmdSave = new QPushButton(QStringLiteral("&Save && Close"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setGeometry(188, 318, 120, 28);
    cmdSave->setAutoDefault(false);
    connect(drvList, &DriveListBox::Change, this, &frmPath::drvList_Change);
    connect(cmdSave, &QPushButton::clicked, this, &frmPath::cmdSave_Click);
}

void frmPath::Form_Load()
{
    TrapErrors(QStringLiteral("frmPath->"), [&] {
        objSkinable->setSkinPath(ini::GetAppPath() + QStringLiteral("Images9"));
        objSkinable->LoadSkin(this);
        placeBesideHarvester();
        const QString current = QDir::currentPath();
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
