#pragma once

#include "shell/Forms.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class ListBox;
class QPushButton;
class ctrl_SkinableForm;

// Deletes a mail group with its keywords once none of its knowledge bases
// is left; the knowledge bases chosen in its list go first, folders and
// catalogue rows. Opened without waiting for DeleteGroupId at
// ConfirmTop/ConfirmLeft.
class frmDelMailGroup : public QDialog, public FormHooks
{
    Q_OBJECT
public:
    frmDelMailGroup();

    void Form_Load() override;

    void cmbMailGroup_Click();
    void chkKB_Click();
    void cmdDel_Click();
    void cmdCancel_Click();

    void LoadMailGroups();
    void LoadKBList(qint32 MailGroupId);
    void LoadKBKeywords();
    void LoadKBMailGroups();
    void SaveKBKeywords();
    void SaveKBMailGroups();
    void SaveKeywords();
    void SaveMailGroups();

    ctrl_SkinableForm *objSkinable;
    QLabel *lblSel;
    QComboBox *cmbMailGroup;
    QCheckBox *chkKB;
    ListBox *lstKB;
    QLabel *lblNote;
    QPushButton *cmdDel;
    QPushButton *cmdCancel;
    ListBox *lstKBKey;
    ListBox *lstKBMG;
    ListBox *lstKey;

    bool mLoaded = false;

private:
    void deleteSelectedKnowledgeBases();
    // False once a catalogue had a damaged line: the press then changes nothing.
    bool m_cataloguesWhole = true;
    // Why the press was stopped, when it was stopped on purpose.
    QString m_refusal;
};
