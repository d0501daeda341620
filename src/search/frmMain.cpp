#include "search/frmMain.h"

#include "parsing/ParsingPatterns.h"
#include "platform/ListProvider.h"
#include "search/HarvesterLists.h"
#include "search/SearchCatalogue.h"
#include "runtime/AnsiText.h"
#include "runtime/FileNames.h"
#include "shell/MEmailExtractor.h"
#include "runtime/MessageLoop.h"
#include "runtime/RuntimeError.h"
#include "runtime/SystemMessageBox.h"
#include "shell/DialogActions.h"
#include "shell/frmDel.h"
#include "shell/frmHelp.h"
#include "shell/frmInputBox.h"
#include "shell/frmMsgBox.h"
#include "shell/frmPath.h"

#include "shell/ListRows.h"
#include "runtime/VbTimer.h"
#include "shell/ctrl_SkinableForm.h"
#include "runtime/ini.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace
{

template <typename T> T *Named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QPushButton *Button(QWidget *parent, const QString &name, const QString &caption, int x, int y, int w,
                    int h = 26)
{
    auto *b = Named(new QPushButton(caption, parent), name);
    b->setGeometry(x, y, w, h);
    return b;
}

QLabel *Label(QWidget *parent, const QString &name, const QString &caption, int x, int y, int w, int h = 20)
{
    auto *l = new QLabel(caption, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setGeometry(x, y, w, h);
    return l;
}

QListWidget *List(QWidget *parent, const QString &name, int x, int y, int w, int h, bool multi, bool sorted)
{
    auto *l = Named(new QListWidget(parent), name);
    l->setGeometry(x, y, w, h);
    l->setSelectionMode(multi ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    ListRows::SetSorted(l, sorted);
    return l;
}

QComboBox *Combo(QWidget *parent, const QString &name, int x, int y, int w, bool editable,
                 const QStringList &rows)
{
    auto *c = Named(new QComboBox(parent), name);
    c->setGeometry(x, y, w, 24);
    c->setEditable(editable);
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(rows);
    return c;
}

QGroupBox *Frame(QWidget *parent, const QString &name, const QString &caption, int x, int y, int w, int h)
{
    auto *f = Named(new QGroupBox(caption, parent), name);
    f->setGeometry(x, y, w, h);
    return f;
}

using namespace MEmailExtractor;

QPixmap ImagePicture(const QString &name)
{
    // A missing picture gives an empty one.
    QPixmap picture;
    picture.load(FileNames::FindIgnoringCase(ini::GetAppPath() + QStringLiteral("Images"), name));
    return picture;
}

// Geometry shared by the tabs: the Next button and the tab's help button.
constexpr int NextX = 540;
constexpr int NextY = 436;
constexpr int HelpX = 500;

} // namespace

frmMain::frmMain() : QWidget(nullptr, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMain"));
    resize(Twips::ToPx(9900), Twips::ToPx(8400));
    objSkinable = new ctrl_SkinableForm(this);

    stabEmailExt = Named(new QTabWidget(this), QStringLiteral("stabEmailExt"));
    stabEmailExt->setGeometry(8, 34, width() - 16, height() - 42);
    stabEmailExt->setIconSize(QSize(80, 24));
    for (int i = 0; i < 5; ++i) {
        tabPage[i] = Named(new QWidget, QStringLiteral("tabPage_%1").arg(i));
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
        cmdHelp[i] =
            Button(tabPage[helpTab[i]], QStringLiteral("cmdHelp_%1").arg(i), QString(), HelpX, NextY, 30);
        cmdHelp[i]->setAccessibleName(QStringLiteral("Help"));
    }

    tmrTimer = new VbTimer(this);
    tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
    tmrTimer->setInterval(1000);
    tmrExtractor = new VbTimer(this);
    tmrExtractor->setObjectName(QStringLiteral("tmrExtractor"));

    m_lists = std::make_unique<HarvesterLists>(*this);
    ConnectHandlers();
    ConnectListButtons();
}

frmMain::~frmMain() = default;

// Knowledge bases are not stored yet: the page is left as it is.
void frmMain::SaveTaxonomy(const QString &, const QByteArray &) {}

ExtractorLists &frmMain::Lists()
{
    return *m_lists;
}

void frmMain::BuildTab0()
{
    QWidget *page = tabPage[0];
    Frame1 = Frame(page, QStringLiteral("Frame1"), QStringLiteral("Search Type"), 8, 8, 620, 56);
    const QString captions[3] = {QStringLiteral("Select Search Engines"), QStringLiteral("Select URL List"),
                                 QStringLiteral("From URL")};
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        optSearchType[i] =
            Named(new QRadioButton(captions[i], Frame1), QStringLiteral("optSearchType_%1").arg(i));
        optSearchType[i]->setGeometry(12 + i * 200, 24, 190, 22);
        group->addButton(optSearchType[i], i);
    }
    optSearchType[0]->setChecked(true);

    lstEngines = List(page, QStringLiteral("lstEngines"), 8, 72, 300, 304, true, false);
    picKeyword = Label(page, QStringLiteral("picKeyword"), QString(), 8, 72, 300, 304);
    picKeyword->setAlignment(Qt::AlignCenter);
    cmdSelect = Button(page, QStringLiteral("cmdSelect"), QStringLiteral("&Select All"), 8, 382, 96);
    cmdClear = Button(page, QStringLiteral("cmdClear"), QStringLiteral("Clear All"), 110, 382, 96);

    lstURLList = List(page, QStringLiteral("lstURLList"), 320, 72, 308, 244, true, false);
    cmdAddURL = Button(page, QStringLiteral("cmdAddURL"), QStringLiteral("Add URL"), 320, 322, 96);
    cmdDelURL = Button(page, QStringLiteral("cmdDelURL"), QStringLiteral("Delete URL"), 420, 322, 96);
    cmdImport = Button(page, QStringLiteral("cmdImport"), QStringLiteral("Import Bookmark"), 520, 322, 108);
    lblURLCount = Label(page, QStringLiteral("lblURLCount"), QString(), 320, 352, 300);
    txtURL = Named(new QLineEdit(page), QStringLiteral("txtURL"));
    txtURL->setGeometry(320, 382, 308, 24);

    cmdNext1 = Button(page, QStringLiteral("cmdNext1"), QStringLiteral("Next >>"), NextX, NextY, 88);
}

void frmMain::BuildTab1()
{
    QWidget *page = tabPage[1];
    Frame2 = Frame(page, QStringLiteral("Frame2"), QStringLiteral("Keywords"), 8, 8, 300, 420);
    lblChooseKeywords =
        Label(Frame2, QStringLiteral("lblChooseKeywords"), QStringLiteral("Choose keywords"), 12, 22, 200);
    lstKeyword = List(Frame2, QStringLiteral("lstKeyword"), 12, 44, 276, 322, true, false);
    cmdAddKey = Button(Frame2, QStringLiteral("cmdAddKey"), QStringLiteral("Add Keyword"), 12, 376, 110);
    cmdRemoveKey = Button(Frame2, QStringLiteral("cmdRemoveKey"), QStringLiteral("Delete"), 128, 376, 80);

    Frame3 = Frame(page, QStringLiteral("Frame3"), QStringLiteral("Search Definition"), 320, 8, 308, 190);
    const QString captions[2] = {QStringLiteral("Add New Mail Group"), QStringLiteral("Select Mail Group")};
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        optSearch[i] = Named(new QRadioButton(captions[i], Frame3), QStringLiteral("optSearch_%1").arg(i));
        optSearch[i]->setGeometry(12, 24 + i * 26, 280, 22);
        group->addButton(optSearch[i], i);
    }
    lblMailGroupName =
        Label(Frame3, QStringLiteral("lblMailGroupName"), QStringLiteral("Mail Group  Name"), 12, 82, 280);
    txtMailGrName = Named(new QLineEdit(Frame3), QStringLiteral("txtMailGrName"));
    txtMailGrName->setGeometry(12, 104, 284, 24);
    txtMailGrName->setMaxLength(20);
    cmbSearchList = Combo(Frame3, QStringLiteral("cmbSearchList"), 12, 104, 200, false, {});
    ListRows::SetSorted(cmbSearchList, true);
    cmdDelGroup =
        Button(Frame3, QStringLiteral("cmdDelGroup"), QStringLiteral("Delete Mail Group"), 12, 144, 140);

    lstKey = List(page, QStringLiteral("lstKey"), 320, 210, 100, 60, false, false);
    lstKey->hide();

    cmdNext2 = Button(page, QStringLiteral("cmdNext2"), QStringLiteral("Next >>"), NextX, NextY, 88);
}

void frmMain::BuildTab2()
{
    QWidget *page = tabPage[2];
    Frame5 = Frame(page, QStringLiteral("Frame5"), QStringLiteral("Search Settings"), 8, 8, 300, 206);
    lblSearched =
        Label(Frame5, QStringLiteral("lblSearched"), QStringLiteral("Maximum Pages Search: "), 12, 26, 170);
    cmbSearched = Combo(Frame5, QStringLiteral("cmbSearched"), 182, 24, 104, true, {QStringLiteral("10000")});
    cmbSearched->setEditText(QStringLiteral("100000"));
    lblEmail =
        Label(Frame5, QStringLiteral("lblEmail"), QStringLiteral("Maximum Leads Extraction"), 12, 60, 170);
    cmbEmail = Combo(Frame5, QStringLiteral("cmbEmail"), 182, 58, 104, true,
                     {QStringLiteral("1000"), QStringLiteral("10000")});
    cmbEmail->setEditText(QStringLiteral("10000"));
    lblPage = Label(Frame5, QStringLiteral("lblPage"), QStringLiteral("Page Timeout:"), 12, 94, 170);
    cmbPage = Combo(Frame5, QStringLiteral("cmbPage"), 182, 92, 60, false,
                    {QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50"),
                     QStringLiteral("60")});
    lblPageUnit = Label(Frame5, QStringLiteral("lblPageUnit"), QStringLiteral("Seconds"), 246, 94, 52);
    lblStop = Label(Frame5, QStringLiteral("lblStop"), QStringLiteral("Stop Search After:"), 12, 128, 170);
    cmbStop = Combo(Frame5, QStringLiteral("cmbStop"), 182, 126, 60, true,
                    {QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("90")});
    cmbStop->setEditText(QStringLiteral("60"));
    lblStopUnit = Label(Frame5, QStringLiteral("lblStopUnit"), QStringLiteral("Minutes"), 246, 128, 52);
    cmdAdv = Button(Frame5, QStringLiteral("cmdAdv"), QStringLiteral("Advanced >>"), 12, 166, 110);

    Frame4 = Frame(page, QStringLiteral("Frame4"), QStringLiteral("Proxy Settings"), 8, 222, 300, 206);
    cmbType = Combo(Frame4, QStringLiteral("cmbType"), 12, 24, 180, false,
                    {QStringLiteral("No Proxy"), QStringLiteral("Normal Proxy"),
                     QStringLiteral("SOCKS4 Proxy"), QStringLiteral("SOCKS5 Proxy")});
    cmbType->setCurrentIndex(1);
    lblProxy = Label(Frame4, QStringLiteral("lblProxy"), QStringLiteral("Proxy"), 12, 58, 80);
    txtProxy = Named(new QLineEdit(Frame4), QStringLiteral("txtProxy"));
    txtProxy->setGeometry(96, 56, 190, 24);
    lblPort = Label(Frame4, QStringLiteral("lblPort"), QStringLiteral("Port"), 12, 88, 80);
    txtPort = Named(new QLineEdit(Frame4), QStringLiteral("txtPort"));
    txtPort->setGeometry(96, 86, 70, 24);
    lblUserName = Label(Frame4, QStringLiteral("lblUserName"), QStringLiteral("User Name"), 12, 118, 80);
    txtUserName = Named(new QLineEdit(Frame4), QStringLiteral("txtUserName"));
    txtUserName->setGeometry(96, 116, 190, 24);
    lblPassword = Label(Frame4, QStringLiteral("lblPassword"), QStringLiteral("Password"), 12, 148, 80);
    txtPassword = Named(new QLineEdit(Frame4), QStringLiteral("txtPassword"));
    txtPassword->setGeometry(96, 146, 190, 24);
    txtPassword->setEchoMode(QLineEdit::Password);
    chkDNS = Named(new QCheckBox(QStringLiteral("Use remote DNS"), Frame4), QStringLiteral("chkDNS"));
    chkDNS->setGeometry(12, 176, 200, 22);
    Frame4->hide();

    Frame6 =
        Frame(page, QStringLiteral("Frame6"), QStringLiteral("Knowledge Map Settings"), 320, 8, 308, 420);
    chkKB = Named(new QCheckBox(QStringLiteral("Build Knowledge Base"), Frame6), QStringLiteral("chkKB"));
    chkKB->setGeometry(12, 24, 280, 22);
    chkFavorites =
        Named(new QCheckBox(QStringLiteral("Create Favorites"), Frame6), QStringLiteral("chkFavorites"));
    chkFavorites->setGeometry(12, 48, 280, 22);
    chkEmail =
        Named(new QCheckBox(QStringLiteral("Exclude Email Extraction"), Frame6), QStringLiteral("chkEmail"));
    chkEmail->setGeometry(12, 72, 280, 22);
    txtPath = Named(new QLineEdit(Frame6), QStringLiteral("txtPath"));
    txtPath->setGeometry(12, 102, 200, 24);
    cmdBrowse = Button(Frame6, QStringLiteral("cmdBrowse"), QStringLiteral("&Browse"), 218, 101, 78);
    lblTaxonomy =
        Label(Frame6, QStringLiteral("lblTaxonomy"), QStringLiteral("Knowledge Taxonomy"), 12, 134, 280);
    lstTaxonomy = List(Frame6, QStringLiteral("lstTaxonomy"), 12, 156, 284, 218, true, true);
    cmdAddTax = Button(Frame6, QStringLiteral("cmdAddTax"), QStringLiteral("Add"), 12, 382, 70);
    cmdDelTax = Button(Frame6, QStringLiteral("cmdDelTax"), QStringLiteral("Delete"), 88, 382, 70);

    cmdNext3 = Button(page, QStringLiteral("cmdNext3"), QStringLiteral("Next >>"), NextX, NextY, 88);
}

void frmMain::BuildTab3()
{
    QWidget *page = tabPage[3];
    lblDomains =
        Label(page, QStringLiteral("lblDomains"), QStringLiteral("List of excluded domains"), 8, 24, 220);
    lstDomains = List(page, QStringLiteral("lstDomains"), 8, 48, 220, 290, true, true);
    cmdAddDomain = Button(page, QStringLiteral("cmdAddDomain"), QStringLiteral("Add Domain"), 8, 346, 106);
    cmdDelDomains =
        Button(page, QStringLiteral("cmdDelDomains"), QStringLiteral("Delete Domain"), 120, 346, 108);

    const QString captions[2] = {QStringLiteral("List of excluded Email Id types"),
                                 QStringLiteral("List of Email Id types to include")};
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        optExclude[i] = Named(new QRadioButton(captions[i], page), QStringLiteral("optExclude_%1").arg(i));
        group->addButton(optExclude[i], i);
    }
    // The two type lists stand one above the other at the same left edge.
    const int left = Twips::ToPx(3720);
    const int listW = 200;
    const int listH = 130;
    optExclude[0]->setGeometry(left, Twips::ToPx(720) - 24, 300, 22);
    lstEmail = List(page, QStringLiteral("lstEmail"), left, Twips::ToPx(720), listW, listH, true, true);
    cmdAddEmail = Button(page, QStringLiteral("cmdAddEmail"), QStringLiteral("Add Email Id Type"),
                         left + listW + 8, Twips::ToPx(720), 164);
    cmdDelEmail = Button(page, QStringLiteral("cmdDelEmail"), QStringLiteral("Delete Email Id Type"),
                         left + listW + 8, Twips::ToPx(720) + 32, 164);
    optExclude[1]->setGeometry(left, Twips::ToPx(3120) - 24, 300, 22);
    lstIncEmail =
        List(page, QStringLiteral("lstIncEmail"), left, Twips::ToPx(3120), listW, listH, true, true);
    cmdAddEmail1 = Button(page, QStringLiteral("cmdAddEmail1"), QStringLiteral("Add Email Id Type"),
                          left + listW + 8, Twips::ToPx(3120), 164);
    cmdDelEmail1 = Button(page, QStringLiteral("cmdDelEmail1"), QStringLiteral("Delete Email Id Type"),
                          left + listW + 8, Twips::ToPx(3120) + 32, 164);

    cmdNext4 = Button(page, QStringLiteral("cmdNext4"), QStringLiteral("Next >>"), NextX, NextY, 88);
}

void frmMain::BuildTab4()
{
    QWidget *page = tabPage[4];
    Frame7 = Frame(page, QStringLiteral("Frame7"), QStringLiteral("Results Page"), 8, 8, 620, 420);
    lblMainPages = Label(Frame7, QStringLiteral("lblMainPages"), QStringLiteral("Main Pages"), 12, 20, 200);
    lstResult = List(Frame7, QStringLiteral("lstResult"), 12, 40, 290, 150, false, false);
    lblLinkPages = Label(Frame7, QStringLiteral("lblLinkPages"), QStringLiteral("Link Pages"), 314, 20, 200);
    lstDetails = List(Frame7, QStringLiteral("lstDetails"), 314, 40, 294, 150, false, false);
    lblLeads = Label(Frame7, QStringLiteral("lblLeads"), QStringLiteral("Leads"), 12, 198, 200);
    lstMailList = List(Frame7, QStringLiteral("lstMailList"), 12, 218, 290, 190, false, false);

    lblLeadCount =
        Label(Frame7, QStringLiteral("lblLeadCount"), QStringLiteral("Number of Leads:"), 314, 218, 170);
    lblNumMails = Label(Frame7, QStringLiteral("lblNumMails"), QStringLiteral("0"), 490, 218, 110);
    lblPagesScanned = Label(Frame7, QStringLiteral("lblPagesScanned"),
                            QStringLiteral("Number of Pages Scanned:"), 314, 242, 170);
    lblNoPages = Label(Frame7, QStringLiteral("lblNoPages"), QStringLiteral("0"), 490, 242, 110);
    lblTimeTaken =
        Label(Frame7, QStringLiteral("lblTimeTaken"), QStringLiteral("Total Time Taken"), 314, 266, 170);
    lblHr = Label(Frame7, QStringLiteral("lblHr"), QStringLiteral("0"), 314, 288, 30);
    Label(Frame7, QString(), QStringLiteral("Hr"), 346, 288, 24);
    lblMin = Label(Frame7, QStringLiteral("lblMin"), QStringLiteral("0"), 374, 288, 30);
    Label(Frame7, QString(), QStringLiteral("Min"), 406, 288, 28);
    lblSec = Label(Frame7, QStringLiteral("lblSec"), QStringLiteral("0"), 438, 288, 30);
    Label(Frame7, QString(), QStringLiteral("Sec"), 470, 288, 28);
    lblKB =
        Label(Frame7, QStringLiteral("lblKB"), QStringLiteral("Knowldege Base Page Count:"), 314, 312, 170);
    lblKBCount = Label(Frame7, QStringLiteral("lblKBCount"), QStringLiteral("0"), 490, 312, 110);
    lblInet =
        Label(Frame7, QStringLiteral("lblInet"), QStringLiteral("Downloading Pages....."), 314, 336, 200);
    imgDisp = Label(Frame7, QStringLiteral("imgDisp"), QString(), 556, 266, 48, 48);
    imgDisp->setAlignment(Qt::AlignCenter);

    cmdStart = Button(Frame7, QStringLiteral("cmdStart"), QStringLiteral("&Start"), 314, 376, 90);
    cmdStop = Button(Frame7, QStringLiteral("cmdStop"), QStringLiteral("S&top"), 410, 376, 90);
    cmdSaveEmail =
        Button(Frame7, QStringLiteral("cmdSaveEmail"), QStringLiteral("Save Leads"), 506, 376, 100);
}

void frmMain::ConnectHandlers()
{
    for (qint16 i = 0; i < 3; ++i)
        connect(optSearchType[i], &QRadioButton::clicked, this, [this, i] { optSearchType_Click(i); });
    for (qint16 i = 0; i < 2; ++i) {
        connect(optSearch[i], &QRadioButton::clicked, this, [this, i] { optSearch_Click(i); });
        connect(optExclude[i], &QRadioButton::clicked, this, [this, i] { optExclude_Click(i); });
    }
    for (qint16 i = 0; i < 5; ++i)
        connect(cmdHelp[i], &QPushButton::clicked, this, [this, i] { cmdHelp_Click(i); });
    connect(chkKB, &QCheckBox::clicked, this, &frmMain::chkKB_Click);
    connect(chkEmail, &QCheckBox::clicked, this, &frmMain::chkEmail_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmMain::cmdBrowse_Click);
    connect(cmdNext1, &QPushButton::clicked, this, &frmMain::cmdNext1_Click);
    connect(cmdNext2, &QPushButton::clicked, this, &frmMain::cmdNext2_Click);
    connect(cmdNext3, &QPushButton::clicked, this, &frmMain::cmdNext3_Click);
    connect(cmdNext4, &QPushButton::clicked, this, &frmMain::cmdNext4_Click);
    connect(cmdAdv, &QPushButton::clicked, this, &frmMain::cmdAdv_Click);
    connect(cmbSearchList, &QComboBox::activated, this, [this] { cmbSearchList_Click(); });
    connect(stabEmailExt, &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = m_currentTab;
        m_currentTab = index;
        stabEmailExt_Click(qint16(previous));
    });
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
        objSkinable->setSkinPath(ini::GetAppPath() + QStringLiteral("Images2"));
        objSkinable->LoadSkin(this);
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
        m_AnimFrame = 1;
        KBTimePending = true;
        SavedURLs = ScriptingDictionary();
    });
}

void frmMain::Form_Unload()
{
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
    in.enginesSelected = ListRows::SelCount(lstEngines);
    in.urlsSelected = ListRows::SelCount(lstURLList);
    in.url = txtURL->text();
    in.keywordsSelected = ListRows::SelCount(lstKeyword);
    in.stop = cmbStop->currentText();
    in.searched = cmbSearched->currentText();
    in.email = cmbEmail->currentText();
    in.buildKB = chkKB->isChecked();
    in.kbPath = txtPath->text();
    return in;
}

// ---- catalogues and adders

void frmMain::LoadTaxonomy()
{
    const QString file = SearchCatalogue::TaxonomyFile();
    SearchCatalogue::CreateIfMissing(file);
    NextTaxonomyId = Catalogue::ForEachRow(
        file, [this](const CatalogueLine &row) { ListRows::AddItem(lstTaxonomy, row.rest, row.id); });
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
        ListRows::AddItem(lstKey, row.groupAndKeyword, row.keywordId);
        if (row.groupId == GroupId)
            ListRows::AddItem(lstKeyword, row.keyword, row.keywordId);
    });
}

void frmMain::AddTaxonomy()
{
    const QString text = InputText;
    if (text.isEmpty())
        return;
    for (int i = 0; i < lstTaxonomy->count(); ++i)
        if (lstTaxonomy->item(i)->text() == text)
            return;
    // Each step is passed over when it fails: a term that cannot be stored
    // is still listed and selected for this window's searches.
    const qint32 id = NextTaxonomyId;
    ResumeNext([&] {
        SearchCatalogue::Append(SearchCatalogue::TaxonomyFile(),
                                QString::number(id) + QLatin1Char('@') + text);
    });
    int row = -1;
    ResumeNext([&] { row = ListRows::AddItem(lstTaxonomy, text, id); });
    ResumeNext([&] { ListRows::SetSelected(lstTaxonomy, row, true); });
    ResumeNext([&] { NextTaxonomyId = AnsiText::RoundToInt32(double(NextTaxonomyId) + 1); });
}

namespace
{
// Adds an excluded domain or address type: its item data is the list's row
// count after the addition, and every row carrying that ordinal is selected.
void AddWithOrdinal(QListWidget *list, const QString &text)
{
    if (text.isEmpty())
        return;
    const int row = ListRows::AddItem(list, text);
    const qint32 n = list->count();
    ListRows::SetItemData(list, row, n);
    for (int i = 0; i < list->count(); ++i)
        if (ListRows::ItemData(list, i) == n)
            ListRows::SetSelected(list, i, true);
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
    const int row = ListRows::AddItem(lstURLList, InputText);
    ListRows::SetSelected(lstURLList, row, true);
}

void frmMain::AddKeyword()
{
    const QString text = InputText;
    if (text.isEmpty())
        return;
    TrapErrors(QStringLiteral("AddKeyword->"), [&] {
        qint32 group = 0;
        if (optSearch[0]->isChecked()) {
            group = NextMailGroupId - 1;
            if (group >= 1 && lstKeyword->count() == 0) {
                // Reload every stored keyword; a file that fails to load leaves
                // the lists as they were, so that no later rewrite loses lines.
                QList<QPair<QString, qint32>> before;
                for (int i = 0; i < lstKey->count(); ++i)
                    before.append({lstKey->item(i)->text(), ListRows::ItemData(lstKey, i)});
                const qint32 nextBefore = NextKeywordId;
                lstKey->clear();
                TrapErrors([&] { LoadKeywords(group); },
                           [&](const RuntimeError &e) {
                               lstKey->clear();
                               lstKeyword->clear();
                               for (const auto &[rowText, id] : before)
                                   ListRows::AddItem(lstKey, rowText, id);
                               NextKeywordId = nextBefore;
                               throw e;
                           });
            }
        } else if (cmbSearchList->currentIndex() >= 0) {
            group = ListRows::ItemData(cmbSearchList, cmbSearchList->currentIndex());
        }
        if (group < 1)
            Raise(5, QStringLiteral("No mail group is chosen for the keyword"));
        const qint32 id = NextKeywordId;
        const QString groupAndKeyword = QString::number(group) + QLatin1Char('@') + text;
        SearchCatalogue::Append(SearchCatalogue::KeywordFile(),
                                QString::number(id) + QLatin1Char('@') + groupAndKeyword);
        const int row = ListRows::AddItem(lstKeyword, text, id);
        ListRows::SetSelected(lstKeyword, row, true);
        ListRows::AddItem(lstKey, groupAndKeyword, id);
        NextKeywordId = AnsiText::RoundToInt32(double(id) + 1);
    });
}

bool frmMain::AddMailGroup(QString &strMailGroup)
{
    return TrapErrors(QStringLiteral("AddMailGroup->"), [&] {
        const QString file = SearchCatalogue::MailGroupFile();
        SearchCatalogue::CreateIfMissing(file);
        if (NextMailGroupId == 0)
            NextMailGroupId = 1;
        const QString name = AnsiText::TrimBlanks(strMailGroup);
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
            ListRows::AddItem(lstEngines, name + QString(50, QLatin1Char(' ')) + rest, id);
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
    const QString message = SearchDefinition::Validate(CurrentInputs());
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
