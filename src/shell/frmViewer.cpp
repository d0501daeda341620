#include "shell/frmViewer.h"

#include "platform/ConnectionProbe.h"
#include "platform/OutlookApplication.h"
#include "platform/Platform.h"
#include "platform/WebBrowser.h"
#include "shell/DialogActions.h"
#include "shell/ViewerKnowledgeBase.h"
#include "runtime/AnsiText.h"
#include "shell/MEmailExtractor.h"
#include "runtime/MessageLoop.h"
#include "runtime/RuntimeError.h"
#include "runtime/Settings.h"
#include "runtime/SystemMessageBox.h"
#include "shell/ctrl_SkinableForm.h"
#include "shell/frmHelp.h"
#include "runtime/ini.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace
{
QPushButton *Button(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

QLabel *Label(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

WebBrowser *Browser(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *browser = new WebBrowser(parent);
    browser->setObjectName(QLatin1String(name));
    browser->setGeometry(geometry);
    return browser;
}
} // namespace

frmViewer::frmViewer() : QWidget(nullptr, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmViewer"));
    setWindowTitle(QStringLiteral("Vantrel"));
    resize(Twips::ToPx(12000), Twips::ToPx(9000));
    objSkinable = new ctrl_SkinableForm(this);

    // The tools.
    cmdQXVantrel = Button(this, "cmdQXVantrel", QStringLiteral("Vantrel Engine"), {12, 40, 150, 28});
    cmdLeadsScan = Button(this, "cmdLeadsScan", QStringLiteral("Zeruv Ivaz"), {170, 40, 130, 28});
    cmdEmailVerify = Button(this, "cmdEmailVerify", QStringLiteral("Dized Ezovozer"), {308, 40, 130, 28});
    cmdImport = Button(this, "cmdImport", QStringLiteral("Export Leads to MS Outlook"), {446, 40, 210, 28});
    cmdHelp[0] = Button(this, "cmdHelp_0", QStringLiteral("Help"), {664, 40, 124, 28});

    // The knowledge bases and their records.
    lblMailList = Label(this, "lblMailList", QStringLiteral("Select Knowledgebase"), {12, 80, 142, 24});
    cmbMailList = new QComboBox(this);
    cmbMailList->setObjectName(QStringLiteral("cmbMailList"));
    cmbMailList->setGeometry(156, 80, 168, 24);
    lblKeyword = Label(this, "lblKeyword", QStringLiteral("Select Taxonomy"), {334, 80, 104, 24});
    cmbKeyword = new QComboBox(this);
    cmbKeyword->setObjectName(QStringLiteral("cmbKeyword"));
    cmbKeyword->setGeometry(438, 80, 180, 24);
    cmdDelKB = Button(this, "cmdDelKB", QStringLiteral("Delete Knowledgebase"), {628, 79, 160, 26});

    cmdFirst = Button(this, "cmdFirst", QStringLiteral("First"), {12, 114, 64, 26});
    cmdPrevious = Button(this, "cmdPrevious", QStringLiteral("Previous"), {80, 114, 72, 26});
    lblNum = Label(this, "lblNum", QStringLiteral("0"), {156, 114, 44, 26});
    lblNum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblOf = Label(this, "lblOf", QStringLiteral("Of"), {204, 114, 20, 26});
    lblOf->setAlignment(Qt::AlignCenter);
    lblTotalNum = Label(this, "lblTotalNum", QStringLiteral("0"), {228, 114, 44, 26});
    cmdNext = Button(this, "cmdNext", QStringLiteral("Next"), {276, 114, 64, 26});
    cmdLast = Button(this, "cmdLast", QStringLiteral("Last"), {344, 114, 64, 26});
    cmdDel = Button(this, "cmdDel", QStringLiteral("Delete Record"), {416, 114, 110, 26});
    cmdView = Button(this, "cmdView", QStringLiteral("View Live Page"), {530, 114, 110, 26});
    lblPage = Label(this, "lblPage", QStringLiteral("Loading Page...."), {648, 114, 140, 26});
    lblPage->hide();
    lblCreatedOn = Label(this, "lblCreatedOn", QString(), {648, 114, 140, 26});

    lblData1 = Label(this, "lblData1", QString(), {12, 144, 60, 20});
    lblData1->hide();
    lblData2 = Label(this, "lblData2", QString(), {12, 144, 620, 20});
    lblData2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblData3 = Label(this, "lblData3", QString(), {640, 144, 148, 20});
    lstKBKeyList = new QListWidget(this);
    lstKBKeyList->setObjectName(QStringLiteral("lstKBKeyList"));
    lstKBKeyList->setGeometry(12, 144, 20, 20);
    lstKBKeyList->hide();

    // The browser pane.
    lblAddress = Label(this, "lblAddress", QStringLiteral("Address:"), {12, 172, 56, 24});
    txtURL = new QLineEdit(this);
    txtURL->setObjectName(QStringLiteral("txtURL"));
    txtURL->setGeometry(70, 172, 436, 24);
    cmdBrowse = Button(this, "cmdBrowse", QStringLiteral("Go"), {510, 171, 48, 26});
    cmdBack = Button(this, "cmdBack", QStringLiteral("Back"), {562, 171, 56, 26});
    cmdBack1 = Button(this, "cmdBack1", QStringLiteral("Back"), {562, 171, 56, 26});
    cmdForward = Button(this, "cmdForward", QStringLiteral("Forward"), {622, 171, 64, 26});
    cmdForward1 = Button(this, "cmdForward1", QStringLiteral("Forward"), {622, 171, 64, 26});
    // Until there is history the grey twins stand in for Back and Forward.
    for (QPushButton *live : {cmdBack, cmdForward}) {
        live->setEnabled(false);
        live->hide();
    }
    for (QPushButton *twin : {cmdBack1, cmdForward1})
        twin->setEnabled(false);
    cmdStop = Button(this, "cmdStop", QStringLiteral("Stop"), {690, 171, 56, 26});
    auto *kbHelp = new QToolButton(this);
    kbHelp->setObjectName(QStringLiteral("cmdHelp_1"));
    kbHelp->setIcon(QIcon(QPixmap(ini::GetAppPath() + QStringLiteral("Images/img_Help.gif"))));
    kbHelp->setIconSize(QSize(20, 20));
    kbHelp->setToolTip(QStringLiteral("Knowledgebase help"));
    kbHelp->setAutoRaise(true);
    kbHelp->setGeometry(752, 171, 36, 26);
    cmdHelp[1] = kbHelp;

    webPage = Browser(this, "webPage", {12, 204, 776, 384});
    // Pop-ups of shown pages and the start page load in panes nobody sees.
    Webpage3 = Browser(this, "Webpage3", {0, 0, Twips::ToPx(300), Twips::ToPx(300)});
    Webpage3->hide();
    webUpdate = Browser(this, "webUpdate", {0, 0, Twips::ToPx(300), Twips::ToPx(300)});
    webUpdate->hide();

    connect(cmdQXVantrel, &QPushButton::clicked, this, &frmViewer::cmdQXVantrel_Click);
    connect(cmdLeadsScan, &QPushButton::clicked, this, &frmViewer::cmdLeadsScan_Click);
    connect(cmdEmailVerify, &QPushButton::clicked, this, &frmViewer::cmdEmailVerify_Click);
    connect(cmdImport, &QPushButton::clicked, this, &frmViewer::cmdImport_Click);
    for (qint16 i = 0; i < qint16(cmdHelp.size()); ++i)
        connect(cmdHelp[i], &QAbstractButton::clicked, this, [this, i] { cmdHelp_Click(i); });
    connect(cmbMailList, &QComboBox::activated, this, &frmViewer::cmbMailList_Click);
    connect(webUpdate, &WebBrowser::DownloadComplete, this, &frmViewer::webUpdate_DownloadComplete);
    m_kb = ViewerKnowledgeBase::Make(*this);
}

void frmViewer::Form_Load()
{
    QPointer<frmViewer> self = this;
    TrapErrors(
        [&] {
            objSkinable->setSkinPath(ini::GetAppPath() + QStringLiteral("Images1"));
            objSkinable->LoadSkin(this);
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

void frmViewer::LoadStartPage()
{
    m_StartPageURL = Settings::StartPageURL();
    if (ConnectionProbe::InternetCheckConnection(m_StartPageURL))
        webUpdate->Navigate(m_StartPageURL);
}

void frmViewer::webUpdate_DownloadComplete()
{
    QPointer<frmViewer> self = this;
    YieldToMessageLoop();
    if (!self)
        return;
    const QString location = webUpdate->LocationURL();
    if (location != Settings::StartPageURL() &&
        AnsiText::Lower(location.left(7)) == QLatin1String("http://")) {
        txtURL->setText(location);
        webPage->Navigate(location);
    }
}

void frmViewer::cmdQXVantrel_Click()
{
    ToolWindows::Show(QStringLiteral("frmMain"));
}

// The scan window joins the hub when it is built.
void frmViewer::cmdLeadsScan_Click() {}
void frmViewer::cmdEmailVerify_Click() { ToolWindows::Show(QStringLiteral("frmVerifyEmails")); }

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
