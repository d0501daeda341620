#pragma once

#include "shell/Forms.h"

#include <QString>
#include <QWidget>

class ctrl_SkinableForm;

// The harvester window: the set-up tabs of a search, its run and results.
class frmMain : public QWidget, public FormHooks
{
    Q_OBJECT
public:
    frmMain();

    void Form_Load() override;
    void Form_Unload() override;

    // The adders that the input box calls on OK.
    void AddURL();
    void AddKeyword();
    void AddMailGroup(QString &MailGroupName);
    void AddDomains();
    void AddExcludeEmailType();
    void AddIncludeEmailType();
    void AddTaxonomy();

    ctrl_SkinableForm *objSkinable;
};
