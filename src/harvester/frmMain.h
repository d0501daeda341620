#pragma once

#include "platform/CommonDialog.h"
#include "runtime/ScriptingDictionary.h"
#include "search/SearchDefinition.h"
#include "shell/Forms.h"

#include <QString>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class ListBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
class VbTimer;
class CrawlRun;
class ExtractorLists;
class Hauler;
class HarvesterCrawlWindow;
class HarvesterLists;
class HarvesterRunWindow;
class RunControl;
class KBWriter;
class ctrl_SkinableForm;

// The harvester window: the set-up tabs of a search (search type and
// sources, keywords and mail group, settings and knowledge base, address
// filters) and the results tab where a search runs.
//
// Every control is a public member whose objectName is its name; an element
// of a control array is named "name_index". List rows keep their item data
// in Qt::UserRole (see shell/ListRows.h).
class frmMain : public QWidget, public FormHooks
{
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    void Form_Load() override;
    void Form_Unload() override;

    // The adders that the input box calls on OK.
    void AddTaxonomy();
    void AddDomains();
    void AddExcludeEmailType();
    void AddIncludeEmailType();
    void AddKeyword();
    void AddURL();
    // False when the group could not be stored (the failure was reported).
    bool AddMailGroup(QString &strMailGroup);

    // Catalogue loaders: they append to their lists and set the next ids.
    void LoadTaxonomy();
    void LoadMailGroups();
    void LoadKeywords(qint32 &GroupId);

    // Fills lstEngines from the list provider.
    void GetSearchEngineList();

    // The complete check of a search definition, run by Start; the verdict
    // is left in ValidationOK. It traps nothing: an error reaches the caller.
    void ValidateAll();

    // 0, 1 or 2 for the chosen optSearchType, -1 when none is chosen.
    qint16 SearchType() const;
    // What the set-up tabs hold, as the checks read it.
    SearchDefinition::Inputs CurrentInputs() const;

    // Event handlers. A handler named here runs for the user's click; code
    // that sets a control itself calls the handler where the original did.
    void optSearchType_Click(qint16 Index);
    void optSearch_Click(qint16 Index);
    void optExclude_Click(qint16 Index);
    void chkKB_Click();
    void chkEmail_Click();
    void cmdBrowse_Click();
    void cmdHelp_Click(qint16 Index);
    void cmdNext1_Click();
    void cmdNext2_Click();
    void cmdNext3_Click();
    void cmdNext4_Click();
    void cmdAdv_Click();
    // Raised when the user picks a row; code that sets the current row of
    // cmbSearchList calls it afterwards.
    void cmbSearchList_Click();

    // The list-editing buttons.
    void cmdAddURL_Click();
    void cmdAddKey_Click();
    void cmdAddDomain_Click();
    void cmdAddEmail_Click();
    void cmdAddEmail1_Click();
    void cmdAddTax_Click();
    void cmdDelURL_Click();
    void cmdRemoveKey_Click();
    void cmdDelTax_Click();
    void cmdDelDomains_Click();
    void cmdDelEmail_Click();
    void cmdDelEmail1_Click();
    void cmdSelect_Click();
    void cmdClear_Click();
    void cmdImport_Click();
    void cmdDelGroup_Click();
    void stabEmailExt_Click(qint16 PreviousTab);
    void stabEmailExt_MouseEvent(qint16 Button, qint16 Shift, float X, float Y);

    // Offers an arrived page (index 2 to 50) to the knowledge base being
    // built; URL is trimmed by the caller, Html is the page's windows-1252 text.
    void SaveTaxonomy(const QString &URL, const QByteArray &Html);
    // Warns when the drive of Root runs short of space for the knowledge base.
    void GetDiskSpace(const QString &Root);

    // The lists and options as the page parser reads and fills them.
    ExtractorLists &Lists();

    // Run control: Start and Stop, the scheduler's and the run clock's
    // ticks, the resume dialog's answer at activation, Save Leads, and the
    // queues' right-click menus.
    void cmdStart_Click();
    void cmdStop_Click();
    void tmrExtractor_Timer();
    void tmrTimer_Timer();
    void Form_Activate() override;
    void cmdSaveEmail_Click();
    void DeleteLink();
    void ClearTempFiles();
    void lstResult_MouseDown(qint16 Button, qint16 Shift, float X, float Y);
    void lstDetails_MouseDown(qint16 Button, qint16 Shift, float X, float Y);
    // ---- The crawl: the page downloader, the senders, the page intake and
    // the search-source drivers; the work is done by the crawl run.
    Hauler *Hauler1;
    // Carried by every request; set by Start.
    qint32 PageTimeoutMs = 0;
    void DownloadNextPage(QString &URL);
    void DownloadMainPages();
    void DownloadPages();
    // Request: the downloader's number for the request (0: none known).
    void Hauler1_DownloadComplete(qint32 Index, const QString &URL, const QByteArray &Data,
                                  quint64 Request = 0);
    void SearchEngines();
    void FromURLList();
    void FromURL();
    void ProcessLinks();
    CrawlRun &Crawl();

    ctrl_SkinableForm *objSkinable;

    // The tab strip and one page widget per tab.
    QTabWidget *stabEmailExt;
    QWidget *tabPage[5];

    // Tab 0: search type and sources.
    QGroupBox *Frame1; // "Search Type"
    QRadioButton *optSearchType[3];
    ListBox *lstEngines;
    ListBox *lstURLList;
    QLineEdit *txtURL;
    QPushButton *cmdSelect;
    QPushButton *cmdClear;
    QPushButton *cmdAddURL;
    QPushButton *cmdDelURL;
    QPushButton *cmdImport;
    QLabel *lblURLCount;
    QLabel *picKeyword;
    QPushButton *cmdNext1;

    // Tab 1: keywords and mail group.
    QGroupBox *Frame2; // "Keywords"
    QLabel *lblChooseKeywords;
    ListBox *lstKeyword;
    QPushButton *cmdAddKey;
    QPushButton *cmdRemoveKey;
    QGroupBox *Frame3; // "Search Definition"
    QRadioButton *optSearch[2];
    QLabel *lblMailGroupName;
    QLineEdit *txtMailGrName;
    QComboBox *cmbSearchList;
    QPushButton *cmdDelGroup;
    ListBox *lstKey; // hidden: every keyword row, "groupId@keyword"
    QPushButton *cmdNext2;

    // Tab 2: search settings and knowledge base.
    QGroupBox *Frame5; // "Search Settings"
    QLabel *lblSearched;
    QComboBox *cmbSearched;
    QLabel *lblEmail;
    QComboBox *cmbEmail;
    QLabel *lblPage;
    QComboBox *cmbPage;
    QLabel *lblPageUnit;
    QLabel *lblStop;
    QComboBox *cmbStop;
    QLabel *lblStopUnit;
    QPushButton *cmdAdv;
    QGroupBox *Frame4; // "Proxy Settings", hidden until "Advanced >>"
    QComboBox *cmbType;
    QLabel *lblProxy;
    QLineEdit *txtProxy;
    QLabel *lblPort;
    QLineEdit *txtPort;
    QLabel *lblUserName;
    QLineEdit *txtUserName;
    QLabel *lblPassword;
    QLineEdit *txtPassword;
    QCheckBox *chkDNS;
    QGroupBox *Frame6; // "Knowledge Map Settings"
    QCheckBox *chkKB;
    QCheckBox *chkFavorites;
    QCheckBox *chkEmail;
    QLineEdit *txtPath;
    QPushButton *cmdBrowse;
    QLabel *lblTaxonomy;
    ListBox *lstTaxonomy;
    QPushButton *cmdAddTax;
    QPushButton *cmdDelTax;
    QPushButton *cmdNext3;

    // Tab 3: address filters.
    QLabel *lblDomains;
    ListBox *lstDomains;
    QPushButton *cmdAddDomain;
    QPushButton *cmdDelDomains;
    QRadioButton *optExclude[2];
    ListBox *lstEmail;
    ListBox *lstIncEmail;
    QPushButton *cmdAddEmail;
    QPushButton *cmdDelEmail;
    QPushButton *cmdAddEmail1;
    QPushButton *cmdDelEmail1;
    QPushButton *cmdNext4;

    // Tab 4: results.
    QGroupBox *Frame7; // "Results Page"
    QLabel *lblMainPages;
    ListBox *lstResult; // "Main Pages"
    QLabel *lblLinkPages;
    ListBox *lstDetails; // "Link Pages"
    QLabel *lblLeads;
    ListBox *lstMailList;
    QLabel *lblLeadCount;
    QLabel *lblNumMails;
    QLabel *lblPagesScanned;
    QLabel *lblNoPages;
    QLabel *lblTimeTaken;
    QLabel *lblHr;
    QLabel *lblMin;
    QLabel *lblSec;
    QLabel *lblKB;
    QLabel *lblKBCount;
    QLabel *lblInet;
    QLabel *imgDisp;
    QPushButton *cmdStart;
    QPushButton *cmdStop;
    QPushButton *cmdSaveEmail;

    // The save dialog of "Save Leads".
    CommonDialog cdgSaveEmail;

    // Help buttons: index 0 tab 0, 1 tab 2, 2 tab 1, 3 tab 3, 4 tab 4.
    QPushButton *cmdHelp[5];

    // The run clock (1000 ms, off at load) and the crawl scheduler.
    VbTimer *tmrTimer;
    VbTimer *tmrExtractor;

    // Window fields.
    qint32 NextTaxonomyId = 1;
    qint32 NextKeywordId = 1;
    qint32 NextGroupId = 0;
    bool ValidationOK = false;
    bool SearchFinished = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildTab0();
    void BuildTab1();
    void BuildTab2();
    void BuildTab3();
    void BuildTab4();
    void ConnectHandlers();
    void ConnectListButtons();
    void RegisterDialogActions();
    void OpenInputBox(qint16 mode, int top, int left, const QString &prompt, const QString &emptyMessage);
    void SetTabPicture(int tab, int set);

    int m_currentTab = 0;
    std::unique_ptr<HarvesterLists> m_lists;
    std::unique_ptr<HarvesterRunWindow> m_runWindow;
    std::unique_ptr<RunControl> m_run;
    void ConnectRunControl();
    // The crawl (frmMain_crawl.cpp); the run goes before its window view.
    void SetUpCrawl();
    std::unique_ptr<HarvesterCrawlWindow> m_crawlWindow;
    std::unique_ptr<CrawlRun> m_crawl;
    std::unique_ptr<KBWriter> m_kbWriter;
};
