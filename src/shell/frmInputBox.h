#pragma once

#include "shell/Forms.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ctrl_SkinableForm;

// The one-line entry box of the harvester window's Add buttons. A caller sets
// InputMode, InputTop and InputLeft, loads the box (Forms::Load, which places
// it), shows it without waiting (Forms::Show), sets lblTitle, may fill
// txtInput, and sets MsgBoxText to the message for an empty entry. OK (or
// Enter) stores the entry and hands it to the adder of the mode; Cancel closes.
// A box already open is reused by the next caller and stays where it is.
class frmInputBox : public QDialog, public FormHooks
{
    Q_OBJECT
public:
    frmInputBox();

    void Form_Load() override;

    void cmdOK_Click();
    void cmdCancel_Click();

    ctrl_SkinableForm *objSkinable;
    QGroupBox *fraInput;
    QLabel *lblTitle;
    QLineEdit *txtInput;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    // The example address of the URL messages.
    static QString ExampleURL();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
