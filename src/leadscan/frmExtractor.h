#pragma once

#include "platform/CommonDialog.h"
#include "shell/Forms.h"

#include <QWidget>

class QListWidget;
class ctrl_SkinableForm;

// The local-file scanner's window: the leads it found and its save dialog.
class frmExtractor : public QWidget, public FormHooks
{
    Q_OBJECT
public:
    frmExtractor();

    void Form_Load() override;
    void Form_Unload() override;

    ctrl_SkinableForm *objSkinable;
    QListWidget *lstEmails;
    CommonDialog cdgSaveEmail;
};
