#pragma once

#include "shell/Forms.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QGroupBox;
class ctrl_SkinableForm;

// The program's modal message box: shows MsgBoxText, read when it loads.
class frmMsgBox : public QDialog, public FormHooks
{
    Q_OBJECT
public:
    frmMsgBox();

    void Form_Load() override;

    // Sets MsgBoxText and shows the box modally until OK closes it.
    static void Show(const QString &text);
    // Shows the box modally with the current MsgBoxText.
    static void ShowCurrent();

    ctrl_SkinableForm *objSkinable;
    QGroupBox *fraMsg;
    QLabel *lblMessage;
    QPushButton *cmdOK;

private:
    void layOut();
};
