#include "shell/frmViewer.h"

#include "platform/ConnectionProbe.h"
#include "platform/OutlookApplication.h"
#include "platform/Platform.h"
#include "platform/WebBrowser.h"
#include "runtime/AnsiText.h"
#include "runtime/Handlers.h"
#include "runtime/MessageLoop.h"
#include "runtime/RuntimeError.h"
#include "runtime/Settings.h"
#include "runtime/SystemMessageBox.h"
#include "runtime/ini.h"
#include "shell/Controls.h"
#include "shell/DialogActions.h"
#include "shell/MEmailExtractor.h"
#include "shell/ViewerKnowledgeBase.h"
#include "shell/ctrl_SkinableForm.h"
#include "shell/frmHelp.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

frmViewer::frmViewer()
{
    using namespace Controls;
    objSkinable = Window(this, QStringLiteral("frmViewer"), 12000, 9000);
    setWindowTitle(QStringLiteral("Vantrel"));

    // The tools.
    cmdQXVantrel =
        Button(this, QStringLiteral("cmdQXVantrel"), QStringLiteral("Vantrel Engine"), 180, 600, 2250, 420);
    cmdLeadsScan =
        Button(this, QStringLiteral("cmdLeadsScan"), QStringLiteral("Zeruv Ivaz"), 2550, 600, 1950, 420);
    cmdEmailVerify = Button(this, QStringLiteral("cmdEmailVerify"), QStringLiteral("Dized Ezovozer"), 4620,
                            600, 1950, 420);
    cmdImport = Button(this, QStringLiteral("cmdImport"), QStringLiteral("Export Leads to MS Outlook"), 6690,
                       600, 3150, 420);
    cmdHelp[0] = Button(this, QStringLiteral("cmdHelp_0"), QStringLiteral("Help"), 9960, 600, 1860, 420);

    // The knowledge bases and their records.
    lblMailList = Label(this, QStringLiteral("lblMailList"), QStringLiteral("Select Knowledgebase"), 180,
                        1200, 2130, 360);
    cmbMailList = Combo(this, QStringLiteral("cmbMailList"), 2340, 1200, 2520);
    lblKeyword =
        Label(this, QStringLiteral("lblKeyword"), QStringLiteral("Select Taxonomy"), 5010, 1200, 1560, 360);
    cmbKeyword = Combo(this, QStringLiteral("cmbKeyword"), 6570, 1200, 2700);
    cmdDelKB =
        Button(this, QStringLiteral("cmdDelKB"), QStringLiteral("Delete Knowledgebase"), 9420, 1185, 2400);

    cmdFirst = Button(this, QStringLiteral("cmdFirst"), QStringLiteral("First"), 180, 1710, 960);
    cmdPrevious = Button(this, QStringLiteral("cmdPrevious"), QStringLiteral("Previous"), 1200, 1710, 1080);
    lblNum = Label(this, QStringLiteral("lblNum"), QStringLiteral("0"), 2340, 1710, 660, 390);
    lblNum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblOf = Label(this, QStringLiteral("lblOf"), QStringLiteral("Of"), 3060, 1710, 300, 390);
    lblOf->setAlignment(Qt::AlignCenter);
    lblTotalNum = Label(this, QStringLiteral("lblTotalNum"), QStringLiteral("0"), 3420, 1710, 660, 390);
    cmdNext = Button(this, QStringLiteral("cmdNext"), QStringLiteral("Next"), 4140, 1710, 960);
    cmdLast = Button(this, QStringLiteral("cmdLast"), QStringLiteral("Last"), 5160, 1710, 960);
    cmdDel = Button(this, QStringLiteral("cmdDel"), QStringLiteral("Delete Record"), 6240, 1710, 1650);
    cmdView = Button(this, QStringLiteral("cmdView"), QStringLiteral("View Live Page"), 7950, 1710, 1650);
    lblPage =
        Label(this, QStringLiteral("lblPage"), QStringLiteral("Loading Page...."), 9720, 1710, 2100, 390);
    lblPage->hide();
    // "Content as on: " and the date are wider than the room left of the
    // frame's edge: they take two lines.
    lblCreatedOn = Label(this, QStringLiteral("lblCreatedOn"), QString(), 9720, 1710, 2100, 450);
    lblCreatedOn->setWordWrap(true);

    lblData1 = Label(this, QStringLiteral("lblData1"), QString(), 180, 2160, 900);
    lblData1->hide();
    lblData2 = Label(this, QStringLiteral("lblData2"), QString(), 180, 2160, 9300);
    lblData2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblData3 = Label(this, QStringLiteral("lblData3"), QString(), 9600, 2160, 2220);
    lstKBKeyList = List(this, QStringLiteral("lstKBKeyList"), 180, 2160, 300, 300);
    lstKBKeyList->hide();

    // The browser pane.
    lblAddress = Label(this, QStringLiteral("lblAddress"), QStringLiteral("Address:"), 180, 2580, 840, 360);
    txtURL = TextBox(this, QStringLiteral("txtURL"), 1050, 2580, 6540);
    cmdBrowse = Button(this, QStringLiteral("cmdBrowse"), QStringLiteral("Go"), 7650, 2565, 720);
    cmdBack = Button(this, QStringLiteral("cmdBack"), QStringLiteral("Back"), 8430, 2565, 840);
    cmdBack1 = Button(this, QStringLiteral("cmdBack1"), QStringLiteral("Back"), 8430, 2565, 840);
    cmdForward = Button(this, QStringLiteral("cmdForward"), QStringLiteral("Forward"), 9330, 2565, 960);
    cmdForward1 = Button(this, QStringLiteral("cmdForward1"), QStringLiteral("Forward"), 9330, 2565, 960);
    // Until there is history the grey twins stand in for Back and Forward.
    for (QPushButton *live : {cmdBack, cmdForward}) {
        live->setEnabled(false);
        live->hide();
    }
    for (QPushButton *twin : {cmdBack1, cmdForward1})
        twin->setEnabled(false);
    cmdStop = Button(this, QStringLiteral("cmdStop"), QStringLiteral("Stop"), 10350, 2565, 840);
    auto *kbHelp = Place(new QToolButton(this), QStringLiteral("cmdHelp_1"), 11280, 2565, 540, 390);
    kbHelp->setIcon(QIcon(QPixmap(ini::GetAppPath() + QStringLiteral("Images/img_Help.gif"))));
    kbHelp->setIconSize(QSize(20, 20));
    kbHelp->setToolTip(QStringLiteral("Knowledgebase help"));
    kbHelp->setAutoRaise(true);
    cmdHelp[1] = kbHelp;

    webPage = Place(new WebBrowser(this), QStringLiteral("webPage"), 180, 3060, 11640, 5760);
    // Pop-ups of shown pages and the start page load in panes nobody sees.
    Webpage3 = Place(new WebBrowser(this), QStringLiteral("Webpage3"), 0, 0, 300, 300);
    Webpage3->hide();
    webUpdate = Place(new WebBrowser(this), QStringLiteral("webUpdate"), 0, 0, 300, 300);
    webUpdate->hide();

    // The tool and help buttons have no handler of their own.
    using Handlers::On;
    On(cmdQXVantrel, &QPushButton::clicked, this, QStringLiteral("cmdQXVantrel_Click->"),
       &frmViewer::cmdQXVantrel_Click);
    On(cmdLeadsScan, &QPushButton::clicked, this, QStringLiteral("cmdLeadsScan_Click->"),
       &frmViewer::cmdLeadsScan_Click);
    On(cmdEmailVerify, &QPushButton::clicked, this, QStringLiteral("cmdEmailVerify_Click->"),
       &frmViewer::cmdEmailVerify_Click);
    On(cmdImport, &QPushButton::clicked, this, QStringLiteral("cmdImport_Click->"),
       &frmViewer::cmdImport_Click);
    for (qint16 i = 0; i < qint16(cmdHelp.size()); ++i)
        On(cmdHelp[i], &QAbstractButton::clicked, this, QStringLiteral("cmdHelp_Click->"),
           [this, i] { cmdHelp_Click(i); });
    On(webUpdate, &WebBrowser::DownloadComplete, this, QStringLiteral("webUpdate_DownloadComplete->"),
       &frmViewer::webUpdate_DownloadComplete);
    m_kb = ViewerKnowledgeBase::Make(*this);
    ConnectKnowledgeBase();
}

void frmViewer::ConnectKnowledgeBase()
{
    using Handlers::On;
    On(cmbMailList, &QComboBox::activated, this, QStringLiteral("cmbMailList->"),
       [this](int) { cmbMailList_Click(); });
    On(cmbKeyword, &QComboBox::activated, this, QStringLiteral("cmbKeyword->"),
       [this](int) { cmbKeyword_Click(); });
    On(cmdFirst, &QPushButton::clicked, this, QStringLiteral("cmdFirst->"),
       [this](bool) { cmdFirst_Click(); });
    On(cmdPrevious, &QPushButton::clicked, this, QStringLiteral("cmdPrevious->"),
       [this](bool) { cmdPrevious_Click(); });
    On(cmdNext, &QPushButton::clicked, this, QStringLiteral("cmdNext->"), [this](bool) { cmdNext_Click(); });
    On(cmdLast, &QPushButton::clicked, this, QStringLiteral("cmdLast->"), [this](bool) { cmdLast_Click(); });
    On(cmdDel, &QPushButton::clicked, this, QStringLiteral("cmdDel->"), [this](bool) { cmdDel_Click(); });
    On(cmdDelKB, &QPushButton::clicked, this, QStringLiteral("cmdDelKB->"),
       [this](bool) { cmdDelKB_Click(); });
    On(cmdBrowse, &QPushButton::clicked, this, QStringLiteral("KBBrowse->"),
       [this](bool) { cmdBrowse_Click(); });
    On(txtURL, &QLineEdit::returnPressed, this, QStringLiteral("KBBrowse->"),
       [this] { txtURL_KeyPress(13); });
    On(cmdView, &QPushButton::clicked, this, QStringLiteral("cmdView->"), [this](bool) { cmdView_Click(); });
    On(cmdBack, &QPushButton::clicked, this, QStringLiteral("cmdBack->"), [this](bool) { cmdBack_Click(); });
    On(cmdForward, &QPushButton::clicked, this, QStringLiteral("cmdForward->"),
       [this](bool) { cmdForward_Click(); });
    On(cmdStop, &QPushButton::clicked, this, QStringLiteral("cmdStop->"), [this](bool) { cmdStop_Click(); });
    On(
        webPage, &WebBrowser::CommandStateChange, this, QStringLiteral("webPage->"),
        [this](int Command, bool Enable) { webPage_CommandStateChange(Command, Enable); },
        ErrorReport::Silent);
    On(
        webPage, &WebBrowser::DownloadBegin, this, QStringLiteral("webPage->"),
        [this] { webPage_DownloadBegin(); }, ErrorReport::Silent);
    On(
        webPage, &WebBrowser::DownloadComplete, this, QStringLiteral("webPage->"),
        [this] { webPage_DownloadComplete(); }, ErrorReport::Silent);
    connect(webPage, &WebBrowser::NewWindow2, this,
            [this](WebBrowser *&ppDisp, bool &Cancel) { webPage_NewWindow2(ppDisp, Cancel); });
}

void frmViewer::Form_Load()
{
    QPointer<frmViewer> self = this;
    TrapErrors(
        [&] {
            Controls::Skin(objSkinable, this, 1);
            MEmailExtractor::ViewerLoaded = true;
            YieldToMessageLoop();
            if (!self)
                return;
            LoadKB();
            YieldToMessageLoop();
            if (!self)
                return;
            CheckOutlook();
            LoadStartPage();
        },
        [](const RuntimeError &e) {
            if (e.number == 28)
                return;
            MsgBox(QStringLiteral("frmViewer-FormLoad->") + QString::number(e.number) + QStringLiteral("-") +
                   e.description);
        });
}

void frmViewer::Form_Unload()
{
    MEmailExtractor::ViewerLoaded = false;
}

void frmViewer::CheckOutlook()
{
    TrapErrors(
        [&] {
            MEmailExtractor::OutlookApp = OutlookApplication::Create();
            const QString version = MEmailExtractor::OutlookApp->Version();
            const int p = AnsiText::InStr(1, version, QStringLiteral("."));
            // The major number is everything before the first "."; without
            // one, the cut has a negative length.
            if (p - 1 < 0)
                Raise(5);
            MEmailExtractor::OutlookVersion = AnsiText::ToInt16(version.left(p - 1));
        },
        [this](const RuntimeError &e) {
            if (e.number == 429) {
                cmdImport->setEnabled(false);
                return;
            }
            MsgBox(QStringLiteral("CheckOutlook->") + QString::number(e.number) + QStringLiteral("-") +
                   e.description);
        });
}

// The probe answers later, from the event loop; by then the window may have
// closed, and then nothing navigates. Without a start page the start-up
// goes on as when offline.
void frmViewer::LoadStartPage()
{
    m_StartPageURL = Settings::StartPageURL();
    if (m_StartPageURL.isEmpty())
        return;
    ConnectionProbe::Probe(m_StartPageURL, this, [this](bool online) {
        if (online && Forms::Find<frmViewer>() == this)
            webUpdate->Navigate(m_StartPageURL);
    });
}

void frmViewer::webUpdate_DownloadComplete()
{
    QPointer<frmViewer> self = this;
    YieldToMessageLoop();
    if (!self)
        return;
    const QString location = webUpdate->LocationURL();
    if (IsFollowOnAddress(location, Settings::StartPageURL())) {
        txtURL->setText(location);
        webPage->Navigate(location);
    }
}

bool frmViewer::IsFollowOnAddress(const QString &location, const QString &startPage)
{
    return location != startPage && AnsiText::Lower(location.left(7)) == QLatin1String("http://");
}

void frmViewer::cmdQXVantrel_Click()
{
    ToolWindows::Show(QStringLiteral("frmMain"));
}

// Tool windows are registered by name when the program is put together.
void frmViewer::cmdLeadsScan_Click()
{
    ToolWindows::Show(QStringLiteral("frmExtractor"));
}

void frmViewer::cmdEmailVerify_Click()
{
    ToolWindows::Show(QStringLiteral("frmVerifyEmails"));
}

void frmViewer::cmdImport_Click()
{
    TrapErrors(QStringLiteral("cmdImport->"), [] { ToolWindows::Show(QStringLiteral("frmImportLeads")); });
}

void frmViewer::cmdHelp_Click(qint16 Index)
{
    const QString home = ini::GetAppPath();
    if (Index == 0) {
        Platform::OpenInDefaultProgram(home + QStringLiteral("HelpFiles/") + Settings::ProgramHelpFile(),
                                       home);
        return;
    }
    MEmailExtractor::HelpPage = home + QStringLiteral("HelpFiles/KB.htm");
    Forms::Show<frmHelp>();
}

frmViewer::~frmViewer() = default;

void frmViewer::LoadKB()
{
    if (m_kb)
        m_kb->LoadKB();
}

void frmViewer::cmbMailList_Click()
{
    if (m_kb)
        m_kb->cmbMailList_Click();
}

// The knowledge-base subsystem does the records' and the pane's work.
void frmViewer::cmbKeyword_Click()
{
    if (m_kb)
        m_kb->cmbKeyword_Click();
}

void frmViewer::cmdFirst_Click()
{
    if (m_kb)
        m_kb->cmdFirst_Click();
}

void frmViewer::cmdPrevious_Click()
{
    if (m_kb)
        m_kb->cmdPrevious_Click();
}

void frmViewer::cmdNext_Click()
{
    if (m_kb)
        m_kb->cmdNext_Click();
}

void frmViewer::cmdLast_Click()
{
    if (m_kb)
        m_kb->cmdLast_Click();
}

void frmViewer::cmdDel_Click()
{
    if (m_kb)
        m_kb->cmdDel_Click();
}

void frmViewer::cmdDelKB_Click()
{
    if (m_kb)
        m_kb->cmdDelKB_Click();
}

void frmViewer::cmdBrowse_Click()
{
    if (m_kb)
        m_kb->cmdBrowse_Click();
}

void frmViewer::cmdView_Click()
{
    if (m_kb)
        m_kb->cmdView_Click();
}

void frmViewer::cmdBack_Click()
{
    if (m_kb)
        m_kb->cmdBack_Click();
}

void frmViewer::cmdForward_Click()
{
    if (m_kb)
        m_kb->cmdForward_Click();
}

void frmViewer::cmdStop_Click()
{
    if (m_kb)
        m_kb->cmdStop_Click();
}

void frmViewer::webPage_DownloadBegin()
{
    if (m_kb)
        m_kb->webPage_DownloadBegin();
}

void frmViewer::webPage_DownloadComplete()
{
    if (m_kb)
        m_kb->webPage_DownloadComplete();
}

QString frmViewer::GetDateofCreation(const QString &Path)
{
    return m_kb ? m_kb->GetDateofCreation(Path) : QString();
}

void frmViewer::txtURL_KeyPress(int KeyAscii)
{
    if (m_kb)
        m_kb->txtURL_KeyPress(KeyAscii);
}

void frmViewer::webPage_CommandStateChange(int Command, bool Enable)
{
    if (m_kb)
        m_kb->webPage_CommandStateChange(Command, Enable);
}

void frmViewer::webPage_NewWindow2(WebBrowser *&ppDisp, bool &Cancel)
{
    if (m_kb)
        m_kb->webPage_NewWindow2(ppDisp, Cancel);
}

namespace
{
ViewerKnowledgeBase::Factory &KBFactory()
{
    static ViewerKnowledgeBase::Factory factory;
    return factory;
}
} // namespace

void ViewerKnowledgeBase::SetFactory(Factory factory)
{
    KBFactory() = std::move(factory);
}

std::unique_ptr<ViewerKnowledgeBase> ViewerKnowledgeBase::Make(frmViewer &viewer)
{
    return KBFactory() ? KBFactory()(viewer) : nullptr;
}

QString frmViewer::PlaceholderPage()
{
    return ini::GetAppPath() + QStringLiteral("Images/kw.htm");
}

QString frmViewer::NoRecordsPage()
{
    return ini::GetAppPath() + QStringLiteral("Images/norecords.htm");
}
