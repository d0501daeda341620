#include "harvester/frmMain.h"

#include "crawl/CrawlRun.h"
#include "crawl/CrawlState.h"
#include "crawl/RunControl.h"
#include "harvester/HarvesterCrawlWindow.h"
#include "harvester/HarvesterKBSource.h"
#include "harvester/HarvesterLists.h"
#include "harvester/HarvesterRunWindow.h"
#include "knowledgebase/KBWriter.h"
#include "parsing/ParsingPatterns.h"
#include "platform/ListProvider.h"
#include "runtime/AnsiText.h"
#include "runtime/FileNames.h"
#include "runtime/MessageLoop.h"
#include "runtime/RuntimeError.h"
#include "runtime/SystemMessageBox.h"
#include "search/SearchCatalogue.h"
#include "shell/DialogActions.h"
#include "shell/ListBox.h"
#include "shell/MEmailExtractor.h"
#include "shell/frmDel.h"
#include "shell/frmHelp.h"
#include "shell/frmInputBox.h"
#include "shell/frmMsgBox.h"
#include "shell/frmPath.h"

#include "runtime/Handlers.h"
#include "runtime/VbTimer.h"
#include "runtime/ini.h"
#include "shell/Controls.h"
#include "shell/ListRows.h"
#include "shell/ctrl_SkinableForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace
{

using namespace MEmailExtractor;

QPixmap ImagePicture(const QString &name)
{
    // A missing picture gives an empty one.
    QPixmap picture;
    picture.load(FileNames::FindIgnoringCase(ini::GetAppPath() + QStringLiteral("Images"), name));
    return picture;
}

// Geometry shared by the tabs, in twips: the Next button and the tab's help button.
constexpr int NextX = 8100;
constexpr int NextY = 6540;
constexpr int HelpX = 7500;

} // namespace

frmMain::frmMain()
{
    objSkinable = Controls::Window(this, QStringLiteral("frmMain"), 9900, 8400);

    stabEmailExt = Controls::Place(new QTabWidget(this), QStringLiteral("stabEmailExt"), 120, 510, 9900 - 240,
                                   8400 - 630);
    stabEmailExt->setIconSize(QSize(80, 24));
    for (int i = 0; i < 5; ++i) {
        tabPage[i] = new QWidget;
        tabPage[i]->setObjectName(QStringLiteral("tabPage_%1").arg(i));
        stabEmailExt->addTab(tabPage[i], QString());
    }
    BuildTab0();
    BuildTab1();
    BuildTab2();
    BuildTab3();
    BuildTab4();

    // Help buttons: the index is the help anchor's key, not the tab number.
    const int helpTab[5] = {0, 2, 1, 3, 4};
    for (int i = 0; i < 5; ++i) {
        cmdHelp[i] = Controls::Button(tabPage[helpTab[i]], QStringLiteral("cmdHelp_%1").arg(i), QString(),
                                      HelpX, NextY, 450);
        cmdHelp[i]->setAccessibleName(QStringLiteral("Help"));
    }

    tmrTimer = new VbTimer(this);
    tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
    tmrTimer->setInterval(1000);
    tmrExtractor = new VbTimer(this);
    tmrExtractor->setObjectName(QStringLiteral("tmrExtractor"));

    m_lists = std::make_unique<HarvesterLists>(*this);
    SetUpCrawl();
    m_kbWriter = std::make_unique<KBWriter>(std::make_unique<HarvesterKBSource>(*this));
    ConnectHandlers();
    ConnectRunControl();
    ConnectListButtons();
}

frmMain::~frmMain() = default;

void frmMain::SaveTaxonomy(const QString &URL, const QByteArray &Html)
{
    m_kbWriter->SaveTaxonomy(URL, Html);
}

void frmMain::GetDiskSpace(const QString &Root)
{
    m_kbWriter->GetDiskSpace(Root);
}

ExtractorLists &frmMain::Lists()
{
    return *m_lists;
}

void frmMain::BuildTab0()
{
    QWidget *page = tabPage[0];
    Frame1 =
        Controls::Frame(page, QStringLiteral("Frame1"), QStringLiteral("Search Type"), 120, 120, 9300, 840);
    const QString captions[3] = {QStringLiteral("Select Search Engines"), QStringLiteral("Select URL List"),
                                 QStringLiteral("From URL")};
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        optSearchType[i] = Controls::Option(Frame1, QStringLiteral("optSearchType_%1").arg(i), captions[i],
                                            180 + i * 3000, 360, 2850);
        group->addButton(optSearchType[i], i);
    }
    optSearchType[0]->setChecked(true);

    lstEngines = Controls::List(page, QStringLiteral("lstEngines"), 120, 1080, 4500, 4560, true, false);
    // A row's query address follows its name after padding spaces: never drawn, never hinted at.
    lstEngines->setTextElideMode(Qt::ElideNone);
    lstEngines->setHiddenTail(QString(50, QLatin1Char(' ')));
    picKeyword = Controls::Label(page, QStringLiteral("picKeyword"), QString(), 120, 1080, 4500, 4560);
    picKeyword->setAlignment(Qt::AlignCenter);
    cmdSelect =
        Controls::Button(page, QStringLiteral("cmdSelect"), QStringLiteral("&Select All"), 120, 5730, 1440);
    cmdClear =
        Controls::Button(page, QStringLiteral("cmdClear"), QStringLiteral("Clear All"), 1650, 5730, 1440);

    lstURLList = Controls::List(page, QStringLiteral("lstURLList"), 4800, 1080, 4620, 3660, true, false);
    cmdAddURL =
        Controls::Button(page, QStringLiteral("cmdAddURL"), QStringLiteral("Add URL"), 4800, 4830, 1440);
    cmdDelURL =
        Controls::Button(page, QStringLiteral("cmdDelURL"), QStringLiteral("Delete URL"), 6300, 4830, 1440);
    cmdImport = Controls::Button(page, QStringLiteral("cmdImport"), QStringLiteral("Import Bookmark"), 7800,
                                 4830, 1620);
    // Its caption needs a little more room than that in common fonts: the
    // button grows to the right for it, never closer than 4 pixels to the tab's edge.
    cmdImport->resize(qMin(qMax(cmdImport->width(), cmdImport->sizeHint().width()), qRound(1740 / 15.0)),
                      cmdImport->height());
    lblURLCount = Controls::Label(page, QStringLiteral("lblURLCount"), QString(), 4800, 5280, 4500);
    txtURL = Controls::TextBox(page, QStringLiteral("txtURL"), 4800, 5730, 4620);

    cmdNext1 =
        Controls::Button(page, QStringLiteral("cmdNext1"), QStringLiteral("Next >>"), NextX, NextY, 1320);
}

void frmMain::BuildTab1()
{
    QWidget *page = tabPage[1];
    Frame2 =
        Controls::Frame(page, QStringLiteral("Frame2"), QStringLiteral("Keywords"), 120, 120, 4500, 6300);
    lblChooseKeywords = Controls::Label(Frame2, QStringLiteral("lblChooseKeywords"),
                                        QStringLiteral("Choose keywords"), 180, 330, 3000);
    lstKeyword = Controls::List(Frame2, QStringLiteral("lstKeyword"), 180, 660, 4140, 4830, true, false);
    cmdAddKey =
        Controls::Button(Frame2, QStringLiteral("cmdAddKey"), QStringLiteral("Add Keyword"), 180, 5640, 1650);
    cmdRemoveKey =
        Controls::Button(Frame2, QStringLiteral("cmdRemoveKey"), QStringLiteral("Delete"), 1920, 5640, 1200);

    Frame3 = Controls::Frame(page, QStringLiteral("Frame3"), QStringLiteral("Search Definition"), 4800, 120,
                             4620, 2850);
    const QString captions[2] = {QStringLiteral("Add New Mail Group"), QStringLiteral("Select Mail Group")};
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        optSearch[i] = Controls::Option(Frame3, QStringLiteral("optSearch_%1").arg(i), captions[i], 180,
                                        360 + i * 390, 4200);
        group->addButton(optSearch[i], i);
    }
    lblMailGroupName = Controls::Label(Frame3, QStringLiteral("lblMailGroupName"),
                                       QStringLiteral("Mail Group  Name"), 180, 1230, 4200);
    txtMailGrName = Controls::TextBox(Frame3, QStringLiteral("txtMailGrName"), 180, 1560, 4260);
    txtMailGrName->setMaxLength(20);
    cmbSearchList = Controls::Combo(Frame3, QStringLiteral("cmbSearchList"), 180, 1560, 3000, false, {});
    ListRows::SetSorted(cmbSearchList, true);
    cmdDelGroup = Controls::Button(Frame3, QStringLiteral("cmdDelGroup"), QStringLiteral("Delete Mail Group"),
                                   180, 2160, 2100);

    lstKey = Controls::List(page, QStringLiteral("lstKey"), 4800, 3150, 1500, 900, false, false);
    lstKey->hide();

    cmdNext2 =
        Controls::Button(page, QStringLiteral("cmdNext2"), QStringLiteral("Next >>"), NextX, NextY, 1320);
}

void frmMain::BuildTab2()
{
    QWidget *page = tabPage[2];
    Frame5 = Controls::Frame(page, QStringLiteral("Frame5"), QStringLiteral("Search Settings"), 120, 120,
                             4500, 3090);
    lblSearched = Controls::Label(Frame5, QStringLiteral("lblSearched"),
                                  QStringLiteral("Maximum Pages Search: "), 180, 390, 2550);
    cmbSearched = Controls::Combo(Frame5, QStringLiteral("cmbSearched"), 2730, 360, 1560, true,
                                  {QStringLiteral("10000")});
    cmbSearched->setEditText(QStringLiteral("100000"));
    lblEmail = Controls::Label(Frame5, QStringLiteral("lblEmail"), QStringLiteral("Maximum Leads Extraction"),
                               180, 900, 2550);
    cmbEmail = Controls::Combo(Frame5, QStringLiteral("cmbEmail"), 2730, 870, 1560, true,
                               {QStringLiteral("1000"), QStringLiteral("10000")});
    cmbEmail->setEditText(QStringLiteral("10000"));
    lblPage =
        Controls::Label(Frame5, QStringLiteral("lblPage"), QStringLiteral("Page Timeout:"), 180, 1410, 2550);
    cmbPage = Controls::Combo(Frame5, QStringLiteral("cmbPage"), 2730, 1380, 900, false,
                              {QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"),
                               QStringLiteral("50"), QStringLiteral("60")});
    lblPageUnit =
        Controls::Label(Frame5, QStringLiteral("lblPageUnit"), QStringLiteral("Seconds"), 3690, 1410, 780);
    lblStop = Controls::Label(Frame5, QStringLiteral("lblStop"), QStringLiteral("Stop Search After:"), 180,
                              1920, 2550);
    cmbStop = Controls::Combo(
        Frame5, QStringLiteral("cmbStop"), 2730, 1890, 900, true,
        {QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("90")});
    cmbStop->setEditText(QStringLiteral("60"));
    lblStopUnit =
        Controls::Label(Frame5, QStringLiteral("lblStopUnit"), QStringLiteral("Minutes"), 3690, 1920, 780);
    cmdAdv =
        Controls::Button(Frame5, QStringLiteral("cmdAdv"), QStringLiteral("Advanced >>"), 180, 2490, 1650);

    Frame4 = Controls::Frame(page, QStringLiteral("Frame4"), QStringLiteral("Proxy Settings"), 120, 3330,
                             4500, 3090);
    cmbType = Controls::Combo(Frame4, QStringLiteral("cmbType"), 180, 360, 2700, false,
                              {QStringLiteral("No Proxy"), QStringLiteral("Normal Proxy"),
                               QStringLiteral("SOCKS4 Proxy"), QStringLiteral("SOCKS5 Proxy")});
    cmbType->setCurrentIndex(1);
    lblProxy = Controls::Label(Frame4, QStringLiteral("lblProxy"), QStringLiteral("Proxy"), 180, 870, 1200);
    txtProxy = Controls::TextBox(Frame4, QStringLiteral("txtProxy"), 1440, 840, 2850);
    lblPort = Controls::Label(Frame4, QStringLiteral("lblPort"), QStringLiteral("Port"), 180, 1320, 1200);
    txtPort = Controls::TextBox(Frame4, QStringLiteral("txtPort"), 1440, 1290, 1050);
    lblUserName =
        Controls::Label(Frame4, QStringLiteral("lblUserName"), QStringLiteral("User Name"), 180, 1770, 1200);
    txtUserName = Controls::TextBox(Frame4, QStringLiteral("txtUserName"), 1440, 1740, 2850);
    lblPassword =
        Controls::Label(Frame4, QStringLiteral("lblPassword"), QStringLiteral("Password"), 180, 2220, 1200);
    txtPassword = Controls::TextBox(Frame4, QStringLiteral("txtPassword"), 1440, 2190, 2850);
    txtPassword->setEchoMode(QLineEdit::Password);
    chkDNS =
        Controls::Check(Frame4, QStringLiteral("chkDNS"), QStringLiteral("Use remote DNS"), 180, 2640, 3000);
    Frame4->hide();

    Frame6 = Controls::Frame(page, QStringLiteral("Frame6"), QStringLiteral("Knowledge Map Settings"), 4800,
                             120, 4620, 6300);
    chkKB = Controls::Check(Frame6, QStringLiteral("chkKB"), QStringLiteral("Build Knowledge Base"), 180, 360,
                            4200);
    chkFavorites = Controls::Check(Frame6, QStringLiteral("chkFavorites"), QStringLiteral("Create Favorites"),
                                   180, 720, 4200);
    chkEmail = Controls::Check(Frame6, QStringLiteral("chkEmail"), QStringLiteral("Exclude Email Extraction"),
                               180, 1080, 4200);
    txtPath = Controls::TextBox(Frame6, QStringLiteral("txtPath"), 180, 1530, 3000);
    cmdBrowse =
        Controls::Button(Frame6, QStringLiteral("cmdBrowse"), QStringLiteral("&Browse"), 3270, 1515, 1170);
    lblTaxonomy = Controls::Label(Frame6, QStringLiteral("lblTaxonomy"), QStringLiteral("Knowledge Taxonomy"),
                                  180, 2010, 4200);
    lstTaxonomy = Controls::List(Frame6, QStringLiteral("lstTaxonomy"), 180, 2340, 4260, 3270, true, true);
    cmdAddTax = Controls::Button(Frame6, QStringLiteral("cmdAddTax"), QStringLiteral("Add"), 180, 5730, 1050);
    cmdDelTax =
        Controls::Button(Frame6, QStringLiteral("cmdDelTax"), QStringLiteral("Delete"), 1320, 5730, 1050);

    cmdNext3 =
        Controls::Button(page, QStringLiteral("cmdNext3"), QStringLiteral("Next >>"), NextX, NextY, 1320);
}

void frmMain::BuildTab3()
{
    QWidget *page = tabPage[3];
    lblDomains = Controls::Label(page, QStringLiteral("lblDomains"),
                                 QStringLiteral("List of excluded domains"), 120, 360, 3300);
    lstDomains = Controls::List(page, QStringLiteral("lstDomains"), 120, 720, 3300, 4350, true, true);
    cmdAddDomain =
        Controls::Button(page, QStringLiteral("cmdAddDomain"), QStringLiteral("Add Domain"), 120, 5190, 1590);
    cmdDelDomains = Controls::Button(page, QStringLiteral("cmdDelDomains"), QStringLiteral("Delete Domain"),
                                     1800, 5190, 1620);

    const QString captions[2] = {QStringLiteral("List of excluded Email Id types"),
                                 QStringLiteral("List of Email Id types to include")};
    auto *group = new QButtonGroup(this);
    // The two type lists stand one above the other at the same left edge.
    constexpr int left = 3720;
    constexpr int listW = 3000;
    constexpr int listH = 1950;
    constexpr int buttonLeft = left + listW + 120;
    constexpr int buttonW = 2460;
    for (int i = 0; i < 2; ++i) {
        optExclude[i] = Controls::Option(page, QStringLiteral("optExclude_%1").arg(i), captions[i], left,
                                         i == 0 ? 360 : 2760, 4500);
        group->addButton(optExclude[i], i);
    }
    lstEmail = Controls::List(page, QStringLiteral("lstEmail"), left, 720, listW, listH, true, true);
    cmdAddEmail = Controls::Button(page, QStringLiteral("cmdAddEmail"), QStringLiteral("Add Email Id Type"),
                                   buttonLeft, 720, buttonW);
    cmdDelEmail = Controls::Button(page, QStringLiteral("cmdDelEmail"),
                                   QStringLiteral("Delete Email Id Type"), buttonLeft, 1200, buttonW);
    lstIncEmail = Controls::List(page, QStringLiteral("lstIncEmail"), left, 3120, listW, listH, true, true);
    cmdAddEmail1 = Controls::Button(page, QStringLiteral("cmdAddEmail1"), QStringLiteral("Add Email Id Type"),
                                    buttonLeft, 3120, buttonW);
    cmdDelEmail1 = Controls::Button(page, QStringLiteral("cmdDelEmail1"),
                                    QStringLiteral("Delete Email Id Type"), buttonLeft, 3600, buttonW);

    cmdNext4 =
        Controls::Button(page, QStringLiteral("cmdNext4"), QStringLiteral("Next >>"), NextX, NextY, 1320);
}

void frmMain::BuildTab4()
{
    QWidget *page = tabPage[4];
    Frame7 =
        Controls::Frame(page, QStringLiteral("Frame7"), QStringLiteral("Results Page"), 120, 120, 9300, 6300);
    lblMainPages =
        Controls::Label(Frame7, QStringLiteral("lblMainPages"), QStringLiteral("Main Pages"), 180, 300, 3000);
    lstResult = Controls::List(Frame7, QStringLiteral("lstResult"), 180, 600, 4350, 2250, false, false);
    lblLinkPages = Controls::Label(Frame7, QStringLiteral("lblLinkPages"), QStringLiteral("Link Pages"), 4710,
                                   300, 3000);
    lstDetails = Controls::List(Frame7, QStringLiteral("lstDetails"), 4710, 600, 4410, 2250, false, false);
    lblLeads = Controls::Label(Frame7, QStringLiteral("lblLeads"), QStringLiteral("Leads"), 180, 2970, 3000);
    lstMailList = Controls::List(Frame7, QStringLiteral("lstMailList"), 180, 3270, 4350, 2850, false, false);

    lblLeadCount = Controls::Label(Frame7, QStringLiteral("lblLeadCount"), QStringLiteral("Number of Leads:"),
                                   4710, 3270, 2550);
    lblNumMails =
        Controls::Label(Frame7, QStringLiteral("lblNumMails"), QStringLiteral("0"), 7350, 3270, 1650);
    lblPagesScanned = Controls::Label(Frame7, QStringLiteral("lblPagesScanned"),
                                      QStringLiteral("Number of Pages Scanned:"), 4710, 3630, 2550);
    lblNoPages = Controls::Label(Frame7, QStringLiteral("lblNoPages"), QStringLiteral("0"), 7350, 3630, 1650);
    lblTimeTaken = Controls::Label(Frame7, QStringLiteral("lblTimeTaken"), QStringLiteral("Total Time Taken"),
                                   4710, 3990, 2550);
    lblHr = Controls::Label(Frame7, QStringLiteral("lblHr"), QStringLiteral("0"), 4710, 4320, 450);
    Controls::Label(Frame7, QString(), QStringLiteral("Hr"), 5190, 4320, 360);
    lblMin = Controls::Label(Frame7, QStringLiteral("lblMin"), QStringLiteral("0"), 5610, 4320, 450);
    Controls::Label(Frame7, QString(), QStringLiteral("Min"), 6090, 4320, 420);
    lblSec = Controls::Label(Frame7, QStringLiteral("lblSec"), QStringLiteral("0"), 6570, 4320, 450);
    Controls::Label(Frame7, QString(), QStringLiteral("Sec"), 7050, 4320, 420);
    lblKB = Controls::Label(Frame7, QStringLiteral("lblKB"), QStringLiteral("Knowldege Base Page Count:"),
                            4710, 4680, 2550);
    lblKBCount = Controls::Label(Frame7, QStringLiteral("lblKBCount"), QStringLiteral("0"), 7350, 4680, 1650);
    lblInet = Controls::Label(Frame7, QStringLiteral("lblInet"), QStringLiteral("Downloading Pages....."),
                              4710, 5040, 3000);
    imgDisp = Controls::Label(Frame7, QStringLiteral("imgDisp"), QString(), 8340, 3990, 720, 720);
    imgDisp->setAlignment(Qt::AlignCenter);

    cmdStart =
        Controls::Button(Frame7, QStringLiteral("cmdStart"), QStringLiteral("&Start"), 4710, 5640, 1350);
    cmdStop = Controls::Button(Frame7, QStringLiteral("cmdStop"), QStringLiteral("S&top"), 6150, 5640, 1350);
    cmdSaveEmail = Controls::Button(Frame7, QStringLiteral("cmdSaveEmail"), QStringLiteral("Save Leads"),
                                    7590, 5640, 1500);
}

void frmMain::ConnectHandlers()
{
    using Handlers::On;
    for (qint16 i = 0; i < 3; ++i)
        On(optSearchType[i], &QRadioButton::clicked, this, QStringLiteral("OptsearchType->"),
           [this, i] { optSearchType_Click(i); });
    for (qint16 i = 0; i < 2; ++i) {
        On(optSearch[i], &QRadioButton::clicked, this, QStringLiteral("optSearch->"),
           [this, i] { optSearch_Click(i); });
        On(optExclude[i], &QRadioButton::clicked, this, QStringLiteral("optExclude_Click->"),
           [this, i] { optExclude_Click(i); });
    }
    for (qint16 i = 0; i < 5; ++i)
        On(cmdHelp[i], &QPushButton::clicked, this, QStringLiteral("cmdHelp_Click->"),
           [this, i] { cmdHelp_Click(i); });
    On(chkKB, &QCheckBox::clicked, this, QStringLiteral("chkKB->"), &frmMain::chkKB_Click);
    On(chkEmail, &QCheckBox::clicked, this, QStringLiteral("chkEmail_Click->"), &frmMain::chkEmail_Click);
    On(cmdBrowse, &QPushButton::clicked, this, QStringLiteral("cmdBrowse->"), &frmMain::cmdBrowse_Click);
    On(cmdNext1, &QPushButton::clicked, this, QStringLiteral("cmdNext1->"), &frmMain::cmdNext1_Click);
    On(cmdNext2, &QPushButton::clicked, this, QStringLiteral("cmdNext2->"), &frmMain::cmdNext2_Click);
    On(cmdNext3, &QPushButton::clicked, this, QStringLiteral("Next3->"), &frmMain::cmdNext3_Click);
    On(cmdNext4, &QPushButton::clicked, this, QStringLiteral("cmdNext4_Click->"), &frmMain::cmdNext4_Click);
    On(cmdAdv, &QPushButton::clicked, this, QStringLiteral("cmdAdv_Click->"), &frmMain::cmdAdv_Click);
    On(cmbSearchList, &QComboBox::activated, this, QStringLiteral("cmbSearchList->"),
       &frmMain::cmbSearchList_Click);
    // The tab pictures pass their errors over.
    On(
        stabEmailExt, &QTabWidget::currentChanged, this, QStringLiteral("stabEmailExt_Click->"),
        [this](int index) {
            const int previous = m_currentTab;
            m_currentTab = index;
            stabEmailExt_Click(qint16(previous));
        },
        ErrorReport::Silent);
    stabEmailExt->tabBar()->installEventFilter(this);
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // The press reaches the strip before it changes the current tab.
    if (watched == stabEmailExt->tabBar() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const qint16 button = mouse->button() == Qt::LeftButton    ? 1
                              : mouse->button() == Qt::RightButton ? 2
                                                                   : 4;
        stabEmailExt_MouseEvent(button, 0, float(Twips::FromPx(int(mouse->position().x()))),
                                float(Twips::FromPx(int(mouse->position().y()))));
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::Form_Load()
{
    QPointer<frmMain> self = this;
    RegisterDialogActions();
    TrapErrors(QStringLiteral("MainFormLoad->"), [&] {
        Controls::Skin(objSkinable, this, 2);
        for (int tab = 0; tab < 5; ++tab)
            SetTabPicture(tab, tab == stabEmailExt->currentIndex() ? 2 : 1);
        for (QPushButton *help : cmdHelp) {
            help->setIcon(QIcon(ImagePicture(QStringLiteral("img_Help.gif"))));
            help->setIconSize(help->size() - QSize(6, 6));
        }
        picKeyword->setPixmap(ImagePicture(QStringLiteral("picKeyword.gif")));

        LinkDictionary = std::make_shared<ScriptingDictionary>();
        EmailDictionary = std::make_shared<ScriptingDictionary>();
        HrefRegex = ParsingPatterns::MakeHrefRegex();

        GetSearchEngineList();
        if (!self)
            return;
        LoadTaxonomy();

        lstURLList->setEnabled(false);
        cmdAddURL->setEnabled(false);
        cmdDelURL->setEnabled(false);
        txtURL->setEnabled(false);
        EngineChosen = false;
        URLStarted = false;

        EmailRegex = ParsingPatterns::MakeEmailRegex();

        tmrTimer->setEnabled(false);
        lblSec->setText(QStringLiteral("0"));
        lblMin->setText(QStringLiteral("0"));
        lblHr->setText(QStringLiteral("0"));

        PagesScanned = 0;
        KeywordCursor = 0;
        LeadCount = 0;
        KBPageCount = 0;

        cmdDelGroup->setEnabled(false);
        cmbSearchList->hide();
        for (QWidget *w : {static_cast<QWidget *>(txtPath), static_cast<QWidget *>(cmdBrowse),
                           static_cast<QWidget *>(lstTaxonomy), static_cast<QWidget *>(cmdAddTax),
                           static_cast<QWidget *>(cmdDelTax)})
            w->setEnabled(false);
        lblKBCount->hide();
        lblKB->hide();

        optExclude_Click(0);
        cmbPage->setCurrentIndex(1);

        lblURLCount->hide();
        picKeyword->hide();
        cmdImport->setEnabled(false);
        SearchFinished = false;

        optSearch[1]->setChecked(true);
        optSearch_Click(1);
        if (!self)
            return;

        lblInet->hide();
    });
}

// The window is deleted only later: its timers must not tick once more.
void frmMain::Form_Unload()
{
    tmrTimer->setEnabled(false);
    tmrExtractor->setEnabled(false);
    DialogActions::Withdraw(this);
}

qint16 frmMain::SearchType() const
{
    for (qint16 i = 0; i < 3; ++i)
        if (optSearchType[i]->isChecked())
            return i;
    return -1;
}

SearchDefinition::Inputs frmMain::CurrentInputs() const
{
    SearchDefinition::Inputs in;
    in.searchType = SearchType();
    in.enginesSelected = lstEngines->selCount();
    in.urlsSelected = lstURLList->selCount();
    in.url = txtURL->text();
    in.keywordsSelected = lstKeyword->selCount();
    in.stop = cmbStop->currentText();
    in.searched = cmbSearched->currentText();
    in.email = cmbEmail->currentText();
    in.buildKB = chkKB->isChecked();
    in.kbPath = txtPath->text();
    in.kbName = m_kbWriter->BaseName();
    in.kbNameFrom = m_kbWriter->BaseNameSource();
    return in;
}

// ---- catalogues and adders

void frmMain::LoadTaxonomy()
{
    const QString file = SearchCatalogue::TaxonomyFile();
    SearchCatalogue::CreateIfMissing(file);
    NextTaxonomyId = Catalogue::ForEachRow(
        file, [this](const CatalogueLine &row) { lstTaxonomy->addItem(row.rest, row.id); });
}

void frmMain::LoadMailGroups()
{
    cmbSearchList->clear();
    const QString file = SearchCatalogue::MailGroupFile();
    SearchCatalogue::CreateIfMissing(file);
    const qint32 next = Catalogue::ForEachRow(
        file, [this](const CatalogueLine &row) { ListRows::AddItem(cmbSearchList, row.rest, row.id); });
    if (optSearch[1]->isChecked() && cmbSearchList->count() > 0) {
        cmbSearchList->setCurrentIndex(0);
        cmbSearchList_Click();
    }
    NextMailGroupId = next;
    NextGroupId = next;
}

void frmMain::LoadKeywords(qint32 &GroupId)
{
    const QString file = SearchCatalogue::KeywordFile();
    SearchCatalogue::CreateIfMissing(file);
    NextKeywordId = Catalogue::ForEachRow(file, [&](const CatalogueLine &line) {
        const SearchCatalogue::KeywordRow row = SearchCatalogue::ParseKeyword(line);
        lstKey->addItem(row.groupAndKeyword, row.keywordId);
        if (row.groupId == GroupId)
            lstKeyword->addItem(row.keyword, row.keywordId);
    });
}

void frmMain::AddTaxonomy()
{
    const QString text = InputText;
    if (text.isEmpty())
        return;
    // A term names a folder of the knowledge base.
    const QString refused = SearchCatalogue::RefusedName(text, QStringLiteral("A taxonomy term"),
                                                         SearchCatalogue::NameKind::Term);
    if (!refused.isEmpty()) {
        frmMsgBox::Show(refused);
        return;
    }
    for (int i = 0; i < lstTaxonomy->count(); ++i)
        if (lstTaxonomy->text(i) == text)
            return;
    // Each step is passed over when it fails: a term whose file cannot be
    // written is still listed and selected for this window's searches.
    const qint32 id = NextTaxonomyId;
    ResumeNext([&] {
        SearchCatalogue::Append(SearchCatalogue::TaxonomyFile(),
                                QString::number(id) + QLatin1Char('@') + text);
    });
    int row = -1;
    ResumeNext([&] { row = lstTaxonomy->addItem(text, id); });
    ResumeNext([&] { lstTaxonomy->setSelected(row, true); });
    ResumeNext([&] { NextTaxonomyId = AnsiText::RoundToInt32(double(NextTaxonomyId) + 1); });
}

namespace
{
// Adds an excluded domain or address type: its item data is the list's row
// count after the addition, and every row carrying that ordinal is selected.
void AddWithOrdinal(ListBox *list, const QString &text)
{
    if (text.isEmpty())
        return;
    const int row = list->addItem(text);
    const qint32 n = list->count();
    list->setItemData(row, n);
    for (int i = 0; i < list->count(); ++i)
        if (list->itemData(i) == n)
            list->setSelected(i, true);
}
} // namespace

void frmMain::AddDomains()
{
    AddWithOrdinal(lstDomains, InputText);
}

void frmMain::AddExcludeEmailType()
{
    AddWithOrdinal(lstEmail, InputText);
}

void frmMain::AddIncludeEmailType()
{
    AddWithOrdinal(lstIncEmail, InputText);
}

void frmMain::AddURL()
{
    if (InputText.isEmpty())
        return;
    const int row = lstURLList->addItem(InputText);
    lstURLList->setSelected(row, true);
}

void frmMain::AddKeyword()
{
    const QString text = InputText;
    if (text.isEmpty())
        return;
    if (!Catalogue::IsStorable(text)) {
        frmMsgBox::Show(QStringLiteral("The keyword holds a character that cannot be stored. "
                                       "Please enter it with other letters."));
        return;
    }
    QPointer<frmMain> self = this;
    bool noGroup = false;
    TrapErrors(QStringLiteral("AddKeyword->"), [&] {
        qint32 group = 0;
        if (optSearch[0]->isChecked()) {
            group = NextMailGroupId - 1;
            if (group >= 1 && lstKeyword->count() == 0) {
                // Reload every stored keyword; a file that fails to load leaves
                // the lists as they were, so that no later rewrite loses lines.
                QList<QPair<QString, qint32>> before;
                for (int i = 0; i < lstKey->count(); ++i)
                    before.append({lstKey->text(i), lstKey->itemData(i)});
                const qint32 nextBefore = NextKeywordId;
                lstKey->clear();
                TrapErrors([&] { LoadKeywords(group); },
                           [&](const RuntimeError &e) {
                               lstKey->clear();
                               lstKeyword->clear();
                               for (const auto &[rowText, id] : before)
                                   lstKey->addItem(rowText, id);
                               NextKeywordId = nextBefore;
                               throw e;
                           });
            }
        } else if (cmbSearchList->currentIndex() >= 0) {
            group = ListRows::ItemData(cmbSearchList, cmbSearchList->currentIndex());
        }
        if (group < 1) {
            noGroup = true;
            return;
        }
        const qint32 id = NextKeywordId;
        const QString groupAndKeyword = QString::number(group) + QLatin1Char('@') + text;
        SearchCatalogue::Append(SearchCatalogue::KeywordFile(),
                                QString::number(id) + QLatin1Char('@') + groupAndKeyword);
        const int row = lstKeyword->addItem(text, id);
        lstKeyword->setSelected(row, true);
        lstKey->addItem(groupAndKeyword, id);
        NextKeywordId = AnsiText::RoundToInt32(double(id) + 1);
    });
    if (noGroup && self)
        frmMsgBox::Show(QStringLiteral("Please add a mail group or choose one before adding a keyword."));
}

bool frmMain::AddMailGroup(QString &strMailGroup)
{
    // The name is a middle field of the knowledge-base catalogue and names
    // the knowledge base's folder.
    const QString name = AnsiText::TrimBlanks(strMailGroup);
    const QString refused = SearchCatalogue::RefusedName(name, QStringLiteral("A mail group name"),
                                                         SearchCatalogue::NameKind::KnowledgeBase);
    if (!refused.isEmpty()) {
        frmMsgBox::Show(refused);
        return false;
    }
    return TrapErrors(QStringLiteral("AddMailGroup->"), [&] {
        const QString file = SearchCatalogue::MailGroupFile();
        SearchCatalogue::CreateIfMissing(file);
        if (NextMailGroupId == 0)
            NextMailGroupId = 1;
        SearchCatalogue::Append(file, QString::number(NextMailGroupId) + QLatin1Char('@') + name);
        ListRows::AddItem(cmbSearchList, name, NextMailGroupId);
        NextMailGroupId = AnsiText::RoundToInt32(double(NextMailGroupId) + 1);
    });
}

void frmMain::GetSearchEngineList()
{
    QPointer<frmMain> self = this;
    TrapErrors(QStringLiteral("GetSearchEngineList->"), [&] {
        ListProvider provider;
        QString text = provider.GetEngineList();
        if (AnsiText::TrimBlanks(text).isEmpty()) {
            provider.RefreshEngineList();
            YieldToMessageLoop();
            if (!self)
                return;
            text = provider.GetEngineList();
        }
        qint32 id = 1;
        SearchDefinition::ForEachEngine(text, [&](const QString &name, const QString &rest) {
            lstEngines->addItem(name + QString(50, QLatin1Char(' ')) + rest, id);
            ++id;
        });
    });
}

// ---- set-up tabs

void frmMain::optSearchType_Click(qint16 Index)
{
    if (Index < 0 || Index > 2)
        return;
    TrapErrors(QStringLiteral("OptsearchType->"), [&] {
        const bool engines = Index == 0;
        const bool urlList = Index == 1;
        const bool oneURL = Index == 2;
        cmdImport->setEnabled(urlList);
        picKeyword->setVisible(!engines);
        lstEngines->setEnabled(engines);
        cmdSelect->setEnabled(engines);
        cmdClear->setEnabled(engines);
        lstURLList->setEnabled(urlList);
        cmdAddURL->setEnabled(urlList);
        cmdDelURL->setEnabled(urlList);
        txtURL->setEnabled(oneURL);
        stabEmailExt->setTabEnabled(1, engines);
        chkFavorites->setEnabled(engines);
        if (!engines) {
            lstTaxonomy->setEnabled(false);
            cmdAddTax->setEnabled(false);
            cmdDelTax->setEnabled(false);
        }
        if (oneURL) {
            txtURL->clear();
            txtURL->insert(QStringLiteral("http://"));
            txtURL->setFocus();
        }
    });
}

void frmMain::optSearch_Click(qint16 Index)
{
    TrapErrors(QStringLiteral("optSearch->"), [&] {
        if (Index == 1) {
            cmbSearchList->clear();
            LoadMailGroups();
            cmbSearchList->setGeometry(txtMailGrName->x(), cmbSearchList->y(), txtMailGrName->width(),
                                       cmbSearchList->height());
            txtMailGrName->hide();
            cmbSearchList->show();
            // LoadMailGroups has already chosen the first group and listed its
            // keywords; choosing it again would load (and report) them twice.
            if (cmbSearchList->count() > 0 && cmbSearchList->currentIndex() != 0) {
                cmbSearchList->setCurrentIndex(0);
                cmbSearchList_Click();
            }
            // Deleting a group needs a listed group to offer.
            cmdDelGroup->setEnabled(cmbSearchList->count() > 0);
        } else if (Index == 0) {
            cmdDelGroup->setEnabled(false);
            lstKeyword->clear();
            cmbSearchList->hide();
            txtMailGrName->clear();
            txtMailGrName->show();
            txtMailGrName->setFocus();
        }
    });
}

void frmMain::optExclude_Click(qint16 Index)
{
    if (Index != 0 && Index != 1)
        return;
    const bool exclude = Index == 0;
    optExclude[Index]->setChecked(true);
    lstEmail->setEnabled(exclude);
    cmdAddEmail->setEnabled(exclude);
    cmdDelEmail->setEnabled(exclude);
    lstIncEmail->setEnabled(!exclude);
    cmdAddEmail1->setEnabled(!exclude);
    cmdDelEmail1->setEnabled(!exclude);
}

void frmMain::cmbSearchList_Click()
{
    TrapErrors(QStringLiteral("cmbSearchList->"), [&] {
        lstKeyword->clear();
        lstKey->clear();
        const int row = cmbSearchList->currentIndex();
        if (row < 0)
            return;
        qint32 group = ListRows::ItemData(cmbSearchList, row);
        LoadKeywords(group);
    });
}

void frmMain::chkKB_Click()
{
    TrapErrors(QStringLiteral("chkKB->"), [&] {
        const bool ticked = chkKB->isChecked();
        const qint16 type = SearchType();
        if ((type == 1 || type == 2) && ticked) {
            InputMode = 3;
            LoadMailGroups();
            InputTop = Twips::ToPosition(Twips::FromPx(txtPath->y() + txtPath->height()) + 1200);
            InputLeft = Twips::ToPosition(Twips::FromPx(x()) + 2000);
            frmInputBox *box = Forms::Load<frmInputBox>();
            box->lblTitle->setText(QStringLiteral("Enter Knowledgebase name"));
            MsgBoxText = QStringLiteral("Please enter Knowledgebase name");
            Forms::Show<frmInputBox>();
        }
        for (QWidget *w : {static_cast<QWidget *>(txtPath), static_cast<QWidget *>(cmdBrowse),
                           static_cast<QWidget *>(lstTaxonomy), static_cast<QWidget *>(cmdAddTax),
                           static_cast<QWidget *>(cmdDelTax)})
            w->setEnabled(ticked);
        if (ticked) {
            QString folder = ini::GetAppPath();
            folder.chop(1);
            txtPath->setText(folder);
        }
    });
}

void frmMain::chkEmail_Click()
{
    // Shown without waiting; the answer ticks or clears the box.
    ConfirmMode = 7;
    ConfirmText = QStringLiteral("Do you really wish to skip Email-ID extraction?");
    frmDel::Ask();
}

void frmMain::cmdBrowse_Click()
{
    QPointer<frmMain> self = this;
    TrapErrors(QStringLiteral("cmdBrowse->"), [&] {
        Forms::ExecModal(Forms::Load<frmPath>());
        if (self)
            txtPath->setText(SelectedKBPath);
    });
}

void frmMain::cmdHelp_Click(qint16 Index)
{
    static const char *const anchors[5] = {"#search", "#Setting", "#keyword", "#filter", "#result"};
    if (Index >= 0 && Index < 5)
        HelpPage =
            ini::GetAppPath() + QStringLiteral("HelpFiles/Vantrel.htm") + QLatin1String(anchors[Index]);
    Forms::Show<frmHelp>();
}

void frmMain::cmdNext1_Click()
{
    TrapErrors(QStringLiteral("cmdNext1->"), [&] {
        const QString message = SearchDefinition::CheckSources(CurrentInputs());
        if (!message.isEmpty()) {
            frmMsgBox::Show(message);
            return;
        }
        const qint16 type = SearchType();
        if (type == 0)
            stabEmailExt->setCurrentIndex(1);
        else if (type == 1 || type == 2)
            stabEmailExt->setCurrentIndex(2);
    });
}

void frmMain::cmdNext2_Click()
{
    TrapErrors(QStringLiteral("cmdNext2->"), [&] {
        const QString message = SearchDefinition::CheckKeywords(CurrentInputs());
        if (!message.isEmpty()) {
            frmMsgBox::Show(message);
            return;
        }
        stabEmailExt->setCurrentIndex(2);
    });
}

void frmMain::cmdNext3_Click()
{
    QPointer<frmMain> self = this;
    TrapErrors(QStringLiteral("Next3->"), [&] {
        const SearchDefinition::Verdict verdict = SearchDefinition::CheckSettings(CurrentInputs());
        if (!verdict.ok()) {
            frmMsgBox::Show(verdict.message);
            if (!self)
                return;
            switch (verdict.focus) {
            case SearchDefinition::Field::Stop:
                cmbStop->setFocus();
                break;
            case SearchDefinition::Field::Searched:
                cmbSearched->setFocus();
                break;
            case SearchDefinition::Field::Email:
                cmbEmail->setFocus();
                break;
            case SearchDefinition::Field::None:
                break;
            }
            return;
        }
        stabEmailExt->setCurrentIndex(3);
    });
}

void frmMain::cmdNext4_Click()
{
    stabEmailExt->setCurrentIndex(4);
}

void frmMain::cmdAdv_Click()
{
    Frame4->show();
}

void frmMain::ValidateAll()
{
    ValidationOK = false;
    SearchDefinition::Inputs inputs = CurrentInputs();
    inputs.resumingQueuedRun =
        CrawlState::Program().SearchPaused && (lstResult->count() > 0 || lstDetails->count() > 0);
    const QString message = SearchDefinition::Validate(inputs);
    if (!message.isEmpty()) {
        frmMsgBox::Show(message);
        return;
    }
    ValidationOK = true;
}

// ---- tab pictures

void frmMain::SetTabPicture(int tab, int set)
{
    static const char *const names[5] = {"Search", "Keyword", "Settings", "filters", "Result"};
    if (tab < 0 || tab >= 5)
        return;
    const QPixmap picture =
        ImagePicture(QLatin1String(names[tab]) + QString::number(set) + QStringLiteral(".gif"));
    if (!picture.isNull())
        stabEmailExt->setTabIcon(tab, QIcon(picture));
}

void frmMain::stabEmailExt_Click(qint16)
{
    ResumeNext([&] { SetTabPicture(stabEmailExt->currentIndex(), 2); });
}

void frmMain::stabEmailExt_MouseEvent(qint16, qint16, float, float)
{
    ResumeNext([&] { SetTabPicture(stabEmailExt->currentIndex(), 1); });
}
