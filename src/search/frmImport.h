#pragma once

#include "shell/Forms.h"

#include <QDialog>
#include <QString>
#include <memory>

class ExtractorLists;
class ListsGuard;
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
    ~frmImport() override;

    // The harvester's lists that Add Bookmarks fills; nothing is filled
    // once their window has unloaded.
    void SetHarvesterLists(ExtractorLists &lists);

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
    ExtractorLists *m_lists = nullptr;
    std::unique_ptr<ListsGuard> m_listsGuard;
};
