#include "search/frmMain.h"

#include "shell/ListRows.h"
#include "shell/VbTimer.h"
#include "shell/ctrl_SkinableForm.h"
#include "shell/ini.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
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

    ConnectHandlers();
}

frmMain::~frmMain() = default;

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
        Label(Frame5, QStringLiteral("lblSearched"), QStringLiteral("Maximum Pages Search: "), 12, 26, 156);
    cmbSearched = Combo(Frame5, QStringLiteral("cmbSearched"), 170, 24, 110, true, {QStringLiteral("10000")});
    cmbSearched->setEditText(QStringLiteral("100000"));
    lblEmail =
        Label(Frame5, QStringLiteral("lblEmail"), QStringLiteral("Maximum Leads Extraction"), 12, 60, 156);
    cmbEmail = Combo(Frame5, QStringLiteral("cmbEmail"), 170, 58, 110, true,
                     {QStringLiteral("1000"), QStringLiteral("10000")});
    cmbEmail->setEditText(QStringLiteral("10000"));
    lblPage = Label(Frame5, QStringLiteral("lblPage"), QStringLiteral("Page Timeout:"), 12, 94, 156);
    cmbPage = Combo(Frame5, QStringLiteral("cmbPage"), 170, 92, 70, false,
                    {QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50"),
                     QStringLiteral("60")});
    lblPageUnit = Label(Frame5, QStringLiteral("lblPageUnit"), QStringLiteral("Seconds"), 246, 94, 50);
    lblStop = Label(Frame5, QStringLiteral("lblStop"), QStringLiteral("Stop Search After:"), 12, 128, 156);
    cmbStop = Combo(Frame5, QStringLiteral("cmbStop"), 170, 126, 70, true,
                    {QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("90")});
    cmbStop->setEditText(QStringLiteral("60"));
    lblStopUnit = Label(Frame5, QStringLiteral("lblStopUnit"), QStringLiteral("Minutes"), 246, 128, 50);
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

void frmMain::ConnectHandlers() {}

void frmMain::Form_Load()
{
    objSkinable->setSkinPath(ini::GetAppPath() + QStringLiteral("Images2"));
    objSkinable->LoadSkin(this);
}

void frmMain::Form_Unload() {}

qint16 frmMain::SearchType() const
{
    for (qint16 i = 0; i < 3; ++i)
        if (optSearchType[i]->isChecked())
            return i;
    return -1;
}

void frmMain::AddTaxonomy()
{
    Q_EMIT AdderCalled(QStringLiteral("AddTaxonomy"));
}
void frmMain::AddDomains()
{
    Q_EMIT AdderCalled(QStringLiteral("AddDomains"));
}
void frmMain::AddExcludeEmailType()
{
    Q_EMIT AdderCalled(QStringLiteral("AddExcludeEmailType"));
}
void frmMain::AddIncludeEmailType()
{
    Q_EMIT AdderCalled(QStringLiteral("AddIncludeEmailType"));
}
void frmMain::AddKeyword()
{
    Q_EMIT AdderCalled(QStringLiteral("AddKeyword"));
}
void frmMain::AddURL()
{
    Q_EMIT AdderCalled(QStringLiteral("AddURL"));
}
void frmMain::AddMailGroup(QString &)
{
    Q_EMIT AdderCalled(QStringLiteral("AddMailGroup"));
}
void frmMain::LoadTaxonomy() {}
void frmMain::LoadMailGroups() {}
void frmMain::LoadKeywords(qint32 &) {}
void frmMain::GetSearchEngineList() {}
void frmMain::ValidateAll() {}
void frmMain::optSearchType_Click(qint16) {}
void frmMain::optSearch_Click(qint16) {}
void frmMain::optExclude_Click(qint16) {}
void frmMain::chkKB_Click() {}
void frmMain::chkEmail_Click() {}
void frmMain::cmdBrowse_Click() {}
void frmMain::cmdHelp_Click(qint16) {}
void frmMain::cmdNext1_Click() {}
void frmMain::cmdNext2_Click() {}
void frmMain::cmdNext3_Click() {}
void frmMain::cmdNext4_Click() {}
void frmMain::cmdAdv_Click() {}
void frmMain::cmbSearchList_Click() {}
void frmMain::stabEmailExt_Click(qint16) {}
void frmMain::stabEmailExt_MouseEvent(qint16, qint16, float, float) {}
void frmMain::SetTabPicture(int, int) {}
void frmMain::ShowEmailConfirmation() {}
