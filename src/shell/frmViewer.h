#pragma once

#include "shell/Forms.h"

#include <QString>
#include <QWidget>
#include <array>
#include <memory>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class WebBrowser;
class ctrl_SkinableForm;
class ViewerKnowledgeBase;

// The start-up window: the program's start-up sequence, the tool hub and
// the knowledge-base viewer.
class frmViewer : public QWidget, public FormHooks
{
    Q_OBJECT
public:
    frmViewer();
    ~frmViewer() override;

    void Form_Load() override;
    void Form_Unload() override;

    // Fills the knowledge-base list and shows the first one, or the
    // placeholder page when there is none.
    void LoadKB();

    void cmdQXVantrel_Click();
    void cmdLeadsScan_Click();
    void cmdEmailVerify_Click();
    void cmdImport_Click();
    void cmdHelp_Click(qint16 Index);
    void cmbMailList_Click();
    void webUpdate_DownloadComplete();

    // The page shown while there is no record to show.
    static QString PlaceholderPage();

    ctrl_SkinableForm *objSkinable;

    // Tool hub.
    QPushButton *cmdQXVantrel;
    QPushButton *cmdLeadsScan;
    QPushButton *cmdEmailVerify;
    QPushButton *cmdImport;
    std::array<QAbstractButton *, 2> cmdHelp;

    // Knowledge-base records.
    QLabel *lblMailList;
    QComboBox *cmbMailList;
    QLabel *lblKeyword;
    QComboBox *cmbKeyword;
    QPushButton *cmdDelKB;
    QPushButton *cmdFirst;
    QPushButton *cmdPrevious;
    QLabel *lblNum;
    QLabel *lblOf;
    QLabel *lblTotalNum;
    QPushButton *cmdNext;
    QPushButton *cmdLast;
    QPushButton *cmdDel;
    QPushButton *cmdView;
    QLabel *lblData1;
    QLabel *lblData2;
    QLabel *lblData3;
    QLabel *lblCreatedOn;
    QLabel *lblPage;
    QListWidget *lstKBKeyList;

    // Browser pane.
    QLabel *lblAddress;
    QLineEdit *txtURL;
    QPushButton *cmdBrowse;
    QPushButton *cmdBack;
    QPushButton *cmdBack1;
    QPushButton *cmdForward;
    QPushButton *cmdForward1;
    QPushButton *cmdStop;
    WebBrowser *webPage;
    WebBrowser *Webpage3;
    WebBrowser *webUpdate;

private:
    void CheckOutlook();
    void LoadStartPage();

    QString m_StartPageURL;
    std::unique_ptr<ViewerKnowledgeBase> m_kb;
};
