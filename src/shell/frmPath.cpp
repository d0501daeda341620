#include "shell/frmPath.h"

#include "search/frmMain.h"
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

// Beside the harvester's Browse button and taxonomy list, in twips as the
// harvester window reports them; at the window's own corner when those
// controls are missing, and left where the system puts it without a
// harvester window.
void frmPath::placeBesideHarvester()
{
    const QWidget *harvester = Forms::Find<frmMain>();
    if (!harvester)
        return;
    int top = Twips::FromPx(harvester->y());
    int left = Twips::FromPx(harvester->x());
    const auto *browse = harvester->findChild<QWidget *>(QStringLiteral("cmdBrowse"));
    const auto *taxonomy = harvester->findChild<QWidget *>(QStringLiteral("lstTaxonomy"));
    if (browse && taxonomy) {
        top += Twips::FromPx(browse->y()) + Twips::FromPx(browse->height()) + 1100;
        left += Twips::FromPx(taxonomy->x()) + Twips::FromPx(taxonomy->width()) + 300;
    }
    move(Twips::ToPx(left), Twips::ToPx(top));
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
