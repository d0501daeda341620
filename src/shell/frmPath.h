#pragma once

#include "shell/Forms.h"

#include <QDialog>

class DirListBox;
class DriveListBox;
class QPushButton;
class ctrl_SkinableForm;

// The folder chooser of the knowledge-base folder: shown modally; however it
// closes, SelectedKBPath holds the folder that its folder list has open.
class frmPath : public QDialog, public FormHooks
{
    Q_OBJECT
public:
    frmPath();

    void Form_Load() override;
    void Form_Unload() override;

    void drvList_Change();
    void cmdSave_Click();

    ctrl_SkinableForm *objSkinable;
    DriveListBox *drvList;
    DirListBox *dirList;
    QPushButton *cmdSave;

private:
    void placeBesideHarvester();
};
