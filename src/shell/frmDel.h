#pragma once

#include "shell/Forms.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class ListBox;
class QPushButton;
class ctrl_SkinableForm;

// The yes/no question of the program. A caller sets ConfirmMode and
// ConfirmText (and what its mode needs) and calls Ask(); Yes (and for some
// modes No) runs the action that the mode's owner registered.
class frmDel : public QDialog, public FormHooks
{
    Q_OBJECT
public:
    frmDel();

    // Shows the question without waiting. A question still open is
    // withdrawn first, so the one shown is always the one that Yes answers.
    static frmDel *Ask();

    void Form_Load() override;
    void Form_Unload() override;

    void cmdOK_Click();
    void cmdNo_Click();

    // The harvester's catalogues written anew from its lists, renumbered.
    static void SaveTaxonomyList(const ListBox *lstTaxonomy);
    static void SaveKeywords(const ListBox *lstKey);
    void SaveKBKeywords();
    void SaveKBMailGroups();
    void LoadKBMailGroups();
    void LoadKBKeywords();

    ctrl_SkinableForm *objSkinable;
    QGroupBox *fraDel;
    QLabel *lblDel;
    QPushButton *cmdOK;
    QPushButton *cmdNo;
    ListBox *lstKBKey;
    ListBox *lstKBMG;

    // What the question was loaded with, for the mode's action.
    qint32 LoadedKBId() const { return m_kbId; }
    QString LoadedKBPath() const { return m_kbPath; }
    // False when a knowledge-base catalogue had a damaged line at load.
    bool KBCataloguesWhole() const { return m_kbCataloguesWhole; }

private:
    // What the question was asked for, taken when the dialog loads.
    qint16 m_mode = 0;
    qint32 m_kbId = 0;
    QString m_kbPath;
    bool m_kbCataloguesWhole = true;
    bool m_answering = false;
    bool m_answered = false;
};
