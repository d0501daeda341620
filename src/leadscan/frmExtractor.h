#pragma once

#include "leadscan/LeadScanContext.h"
#include "leadscan/LeadScanView.h"
#include "platform/CommonDialog.h"
#include "shell/Forms.h"

#include <QBasicTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class DirScanner;
class LeadScan;
class ListRowIndex;
class QLabel;
class QLineEdit;
class ListBox;
class QPushButton;
class QRadioButton;
class ctrl_SkinableForm;

// The local-file scan window: finds the leads of one file or of every file
// of a chosen type in a folder tree, lists each new one once and saves them
// as a leads CSV file. The file types are kept in extractor.ini.
class frmExtractor : public QWidget, public FormHooks, public LeadScanView
{
    Q_OBJECT
public:
    frmExtractor();
    ~frmExtractor() override;

    // The shared state that windows made from now on work with; set once
    // before the first window loads. A window made without it fails to load
    // with error 91.
    static void UseContext(const LeadScanContext &shared);

    void Form_Load() override;
    void Form_Unload() override;

    void optAction_Click(qint16 Index);
    void cmdSelectFolder_Click();
    void cmdScanFolder_Click();
    void DirScan1_newfile(const QString &File);
    void cmdStopScanningFolder_Click();
    void cmdSelectFile_Click();
    void cmdScanFile_Click();
    void ExtractEmail(const QString &Path);
    void cmdAddExt_Click();
    void cmdRemoveExt_Click();
    void cmdremoveselectedemails_Click();
    void cmdsavelist_Click();
    void cmdHelp_Click();

    // The scan's state: the expression, the chosen types, the count of
    // texts scanned and the text buffer txtInput.
    LeadScan &Scan() { return *m_scan; }

    ctrl_SkinableForm *objSkinable;
    std::array<QRadioButton *, 2> optAction;
    QWidget *pic1;
    QPushButton *cmdSelectFolder;
    QLabel *lblscanfoldertarget;
    QPushButton *cmdScanFolder;
    QPushButton *cmdStopScanningFolder;
    QWidget *pic2;
    QPushButton *cmdSelectFile;
    QLabel *lblscanfiletarget;
    QPushButton *cmdScanFile;
    QLabel *lbl1;
    ListBox *lstExt;
    QLineEdit *txtext;
    QPushButton *cmdAddExt;
    QPushButton *cmdRemoveExt;
    ListBox *lstEmails;
    QPushButton *cmdremoveselectedemails;
    QPushButton *cmdsavelist;
    QLabel *lbllistcount;
    QLabel *lblscancount;
    QPushButton *cmdHelp;
    CommonDialog cdgSaveEmail;
    DirScanner *DirScan1 = nullptr;

    // LeadScanView
    QObject *ViewOwner() override { return this; }
    bool EmailsHas(const QByteArray &address) override;
    void AppendEmail(const QByteArray &address) override;
    int EmailCount() override;
    void ShowListCount(const QString &text) override;
    void ShowScanCount(const QString &text) override;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    LeadScanContext &shared();
    // The count labels show the latest count at the message loop's next turn
    // and when a scan returns: laid out anew for every lead, a label would
    // cost more than the lead itself.
    void showCounts();

    // The text of the address the scan asked about last.
    QString m_askedText;
    QString m_listCount;
    QString m_scanCount;
    bool m_listCountDue = false;
    bool m_scanCountDue = false;
    QBasicTimer m_counts;

    std::optional<LeadScanContext> m_shared;
    std::unique_ptr<LeadScan> m_scan;
    ListRowIndex *m_emailsIndex;
};
