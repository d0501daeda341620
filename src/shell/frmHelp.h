#pragma once

#include "shell/Forms.h"

#include <QWidget>

class WebBrowser;
class ctrl_SkinableForm;

// Shows one help page of the program: the page named by HelpPage, loaded
// when the window loads and again each time it becomes the active window.
class frmHelp : public QWidget, public FormHooks
{
    Q_OBJECT
public:
    frmHelp();

    void Form_Load() override;
    void Form_Activate() override;

    ctrl_SkinableForm *objSkinable;
    WebBrowser *webHelp;

private:
    void ShowHelpPage();
};
