#pragma once

#include "shell/Forms.h"

#include <QString>
#include <QWidget>
#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;
class clsRegistry;
class ctrl_SkinableForm;

// Exports the addresses of a workbook as contacts, each filed under one of
// the contacts program's categories.
class frmImportLeads : public QWidget, public FormHooks
{
    Q_OBJECT
public:
    frmImportLeads();
    ~frmImportLeads() override;

    void Form_Load() override;
    void Form_Unload() override;

    void cmdBrowse_Click();
    void cmdFetch_Click();
    void cmdImport_Click();
    void cmdAddCat_Click();
    void optCatType_Click(qint16 Index);
    void cmdHelp_Click();

    // Fills cmbCategory from the contacts program's category list and
    // selects its first entry.
    void LoadCategories();
    // Puts the typed name at the head of the category list; false when the
    // name is not a usable category or the list could not be stored.
    bool AddCategory();

    ctrl_SkinableForm *objSkinable;
    QLineEdit *txtPath;
    QPushButton *cmdBrowse;
    QPushButton *cmdFetch;
    QListWidget *lstEmail;
    QLabel *lblLeads;
    QLabel *lblTotLeads;
    std::array<QRadioButton *, 2> optCatType;
    QComboBox *cmbCategory;
    QLineEdit *txtCategory;
    QPushButton *cmdAddCat;
    QPushButton *cmdImport;
    QToolButton *cmdHelp;

private:
    clsRegistry &Registry();
    // The stored list text; ReadFailed is set when the store could not be
    // read, which is no empty list.
    QString CategoryList(bool *ReadFailed = nullptr);

    std::unique_ptr<clsRegistry> m_registry;
    // The open-file dialog's last chosen name; a cancelled dialog keeps it.
    QString m_fileName;
    bool m_unloaded = false;
};
