#pragma once

#include "shell/Forms.h"

#include <QWidget>

class ctrl_SkinableForm;

// The start-up window: the program's start-up sequence, the tool hub and
// the knowledge-base viewer.
class frmViewer : public QWidget, public FormHooks
{
    Q_OBJECT
public:
    frmViewer();

    void Form_Load() override;
    void Form_Unload() override;

    ctrl_SkinableForm *objSkinable;
};
