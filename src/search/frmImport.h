#pragma once

#include "shell/Forms.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class ctrl_SkinableForm;

// "Import Bookmark": adds the web addresses of an HTML file's links, a
// browser's bookmark export for instance, to the harvester's URL list.
class frmImport : public QDialog, public FormHooks
{
    Q_OBJECT
public:
    frmImport();

    void Form_Load() override;
    void cmdBrowse_Click();
    void cmdExtract_Click();

    ctrl_SkinableForm *objSkinable;
    QLineEdit *txtPath;
    QPushButton *cmdBrowse;
    QPushButton *cmdExtract;

private:
    // The open-file dialog's file name; a cancelled dialog reports it again.
    QString m_fileName;
};
