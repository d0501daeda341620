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

    // Knowledge-base records and the browser pane.
    void cmbKeyword_Click();
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdDel_Click();
    void cmdDelKB_Click();
    QString GetDateofCreation(const QString &Path);
    void cmdBrowse_Click();
    void txtURL_KeyPress(int KeyAscii);
    void cmdView_Click();
    void cmdBack_Click();
    void cmdForward_Click();
    void cmdStop_Click();
    void webPage_CommandStateChange(int Command, bool Enable);
    void webPage_DownloadBegin();
    void webPage_DownloadComplete();
    void webPage_NewWindow2(WebBrowser *&ppDisp, bool &Cancel);

    // Whether the start page's pane, having loaded location, leads on to an
    // address that the viewer shows: another "http://" address, in any case.
    static bool IsFollowOnAddress(const QString &location, const QString &startPage);

    // The page shown while there is no knowledge base to show.
    static QString PlaceholderPage();
    // The page shown when the chosen keyword of a knowledge base has no record.
    static QString NoRecordsPage();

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
    void ConnectKnowledgeBase();

    QString m_StartPageURL;
    std::unique_ptr<ViewerKnowledgeBase> m_kb;
};
