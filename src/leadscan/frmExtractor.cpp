#include "leadscan/frmExtractor.h"

#include "leadscan/DirScanner.h"
#include "leadscan/LeadScan.h"
#include "leadscan/ScanPace.h"
#include "parsing/ListRowIndex.h"
#include "parsing/ParsingPatterns.h"
#include "platform/ListProvider.h"
#include "platform/Platform.h"
#include "runtime/AnsiText.h"
#include "runtime/Handlers.h"
#include "runtime/MessageLoop.h"
#include "runtime/NameBytes.h"
#include "runtime/RuntimeError.h"
#include "runtime/SystemMessageBox.h"
#include "runtime/ini.h"
#include "shell/CatalogueLists.h"
#include "shell/Controls.h"
#include "shell/DialogActions.h"
#include "shell/LeadsCsv.h"
#include "shell/ListBox.h"
#include "shell/MGetFolder.h"
#include "shell/ctrl_SkinableForm.h"
#include "shell/frmDel.h"
#include "shell/frmHelp.h"
#include "shell/frmMsgBox.h"

#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimerEvent>

#include <optional>
#include <sys/stat.h>

namespace
{
const QString kIniFile = QStringLiteral("extractor.ini");
const QString kIniSection = QStringLiteral("lstExt");
const QString kEveryType = QStringLiteral(".***");

const QString kOpenTitle = QStringLiteral("Open File");
const QString kOpenFilter = QStringLiteral("Text Files(*.txt,*.rtf) (*.txt *.rtf);;"
                                           "MS Office(*.doc,*.csv,*.xls)  (*.doc *.csv *.xls)");
const QString kSaveTitle = QStringLiteral("Save Leads");
const QString kSaveFilter = QStringLiteral("CSV Files (*.csv)");

std::optional<LeadScanContext> &Context()
{
    static std::optional<LeadScanContext> context;
    return context;
}

// The walker and the scan name files by the bytes behind the text, so the
// window looks them up the same way.
bool IsKind(const QString &path, mode_t kind)
{
    struct stat st;
    return ::stat(NameBytes::ToBytes(path).constData(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

bool IsAscii(const QByteArray &bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

frmExtractor::frmExtractor() : QWidget(nullptr)
{
    using namespace Controls;
    objSkinable = Window(this, QStringLiteral("frmExtractor"), 9000, 7500);

    optAction[0] = Option(this, QStringLiteral("optAction_0"), QStringLiteral("Scan File"), 240, 720, 1500);
    optAction[1] =
        Option(this, QStringLiteral("optAction_1"), QStringLiteral("Scan Folder"), 1900, 720, 1700);

    pic1 = Place(new QWidget(this), QStringLiteral("pic1"), 240, 1140, 8520, 1140);
    cmdSelectFolder =
        Button(pic1, QStringLiteral("cmdSelectFolder"), QStringLiteral("Select Folder"), 0, 60, 1500);
    lblscanfoldertarget = Label(pic1, QStringLiteral("lblscanfoldertarget"), QString(), 1620, 105, 6840);
    cmdScanFolder = Button(pic1, QStringLiteral("cmdScanFolder"), QStringLiteral("Extract"), 0, 600, 1200);
    cmdStopScanningFolder =
        Button(pic1, QStringLiteral("cmdStopScanningFolder"), QStringLiteral("Stop"), 1320, 600, 1200);

    pic2 = Place(new QWidget(this), QStringLiteral("pic2"), 240, 1140, 8520, 1140);
    cmdSelectFile = Button(pic2, QStringLiteral("cmdSelectFile"), QStringLiteral("Select File"), 0, 60, 1500);
    lblscanfiletarget = Label(pic2, QStringLiteral("lblscanfiletarget"), QString(), 1620, 105, 6840);
    cmdScanFile = Button(pic2, QStringLiteral("cmdScanFile"), QStringLiteral("Extract"), 0, 600, 1200);

    lbl1 = Label(this, QStringLiteral("lbl1"), QStringLiteral("File Formats"), 240, 2400, 2400);
    lstExt = List(this, QStringLiteral("lstExt"), 240, 2760, 2400, 3000, true);
    txtext = TextBox(this, QStringLiteral("txtext"), 240, 5880, 1380);
    cmdAddExt = Button(this, QStringLiteral("cmdAddExt"), QStringLiteral("Add"), 1740, 5865, 900);
    cmdRemoveExt = Button(this, QStringLiteral("cmdRemoveExt"), QStringLiteral("Remove"), 240, 6360, 2400);

    lstEmails = List(this, QStringLiteral("lstEmails"), 2880, 2400, 5880, 3840);
    cmdremoveselectedemails = Button(this, QStringLiteral("cmdremoveselectedemails"),
                                     QStringLiteral("Remove Selected Leads"), 2880, 6360, 2700);
    cmdsavelist = Button(this, QStringLiteral("cmdsavelist"), QStringLiteral("Save Leads"), 5700, 6360, 1500);
    cmdHelp = Button(this, QStringLiteral("cmdHelp"), QString(), 8280, 6360, 480);
    cmdHelp->setAccessibleName(QStringLiteral("Help"));
    lbllistcount = Label(this, QStringLiteral("lbllistcount"), QString(), 2880, 6900, 2700);
    lblscancount = Label(this, QStringLiteral("lblscancount"), QString(), 5700, 6900, 3060);

    if (Context())
        m_shared.emplace(*Context());
    if (m_shared)
        m_scan = std::make_unique<LeadScan>(*this, *m_shared);
    m_emailsIndex = new ListRowIndex(lstEmails->model(), this);

    cdgSaveEmail.DialogTitle = kOpenTitle;
    cdgSaveEmail.Filter = kOpenFilter;

    for (qint16 i = 0; i < qint16(optAction.size()); ++i)
        Handlers::On(optAction[i], &QRadioButton::clicked, this, QStringLiteral("optAction_Click->"),
                     [this, i](bool) { optAction_Click(i); });
    Handlers::On(cmdSelectFolder, &QPushButton::clicked, this, QStringLiteral("cmdSelectFolder_Click->"),
                 [this](bool) { cmdSelectFolder_Click(); });
    Handlers::On(
        cmdScanFolder, &QPushButton::clicked, this, QStringLiteral("cmdScanFolder->"),
        [this](bool) { cmdScanFolder_Click(); }, ErrorReport::NumberAndDescription);
    Handlers::On(cmdStopScanningFolder, &QPushButton::clicked, this,
                 QStringLiteral("cmdStopScanningFolder_Click->"),
                 [this](bool) { cmdStopScanningFolder_Click(); });
    // Select File reports its own failures.
    Handlers::On(cmdSelectFile, &QPushButton::clicked, this, QStringLiteral("SelectFile->"),
                 [this](bool) { cmdSelectFile_Click(); });
    Handlers::On(cmdScanFile, &QPushButton::clicked, this, QStringLiteral("cmdScanFile_Click->"),
                 [this](bool) { cmdScanFile_Click(); });
    Handlers::On(cmdAddExt, &QPushButton::clicked, this, QStringLiteral("cmdAddExt_Click->"),
                 [this](bool) { cmdAddExt_Click(); });
    Handlers::On(cmdRemoveExt, &QPushButton::clicked, this, QStringLiteral("cmdRemoveExt_Click->"),
                 [this](bool) { cmdRemoveExt_Click(); });
    Handlers::On(cmdremoveselectedemails, &QPushButton::clicked, this,
                 QStringLiteral("cmdremoveselectedemails_Click->"),
                 [this](bool) { cmdremoveselectedemails_Click(); });
    Handlers::On(cmdsavelist, &QPushButton::clicked, this, QStringLiteral("SaveClick->"),
                 [this](bool) { cmdsavelist_Click(); });
    Handlers::On(cmdHelp, &QPushButton::clicked, this, QStringLiteral("cmdHelp_Click->"),
                 [this](bool) { cmdHelp_Click(); });
}

frmExtractor::~frmExtractor() = default;

void frmExtractor::UseContext(const LeadScanContext &shared)
{
    Context().reset();
    Context().emplace(shared);
}

LeadScanContext &frmExtractor::shared()
{
    if (!m_shared)
        Raise(91);
    return *m_shared;
}

void frmExtractor::Form_Load()
{
    shared();
    Controls::Skin(objSkinable, this, 3);
    cmdHelp->setIcon(QIcon(QPixmap(ini::GetAppPath() + QStringLiteral("Images/img_Help.gif"))));
    cmdHelp->setIconSize(QSize(20, 20));

    {
        ListProvider provider;
        QString &filterList = shared().FilterList;
        filterList = provider.GetFilterList();
        if (AnsiText::TrimBlanks(filterList).isEmpty()) {
            provider.RefreshFilterList();
            YieldToMessageLoop();
            filterList = provider.GetFilterList();
        }
    }

    DirScan1 = new DirScanner(this);
    DirScan1->setObjectName(QStringLiteral("DirScan1"));
    DirScan1->setYield(ScanPace::Yield);
    Handlers::On(DirScan1, &DirScanner::newfile, this, QStringLiteral("DirScan1_newfile->"),
                 [this](const QString &file) { DirScan1_newfile(file); });

    m_scan->ScanEmailRegex = ParsingPatterns::MakeEmailRegex();
    shared().EmailDictionary = std::make_shared<ScriptingDictionary>();

    lstExt->clear();
    qint16 count = 1;
    // A count that is no whole number reads as the default.
    ResumeNext([&] {
        count = AnsiText::ToInt16(
            ini::ReadINI(kIniFile, kIniSection, QStringLiteral("ListCount"), QStringLiteral("1")));
    });
    for (qint16 i = 0; i < count; ++i) {
        const int row = lstExt->addItem(ini::ReadINI(kIniFile, kIniSection, QString::number(i), kEveryType));
        lstExt->setSelected(row, true);
    }

    optAction[1]->setChecked(true);
    optAction_Click(1);

    DialogActions::SetConfirm(9, this, [this] {
        QPointer<frmExtractor> self = this;
        LeadsCsv::ReplaceAfterWait(this, cdgSaveEmail.FileName,
                                   [self] { return self ? self->lstEmails->texts() : QStringList(); });
    });
}

void frmExtractor::Form_Unload()
{
    if (DirScan1)
        DirScan1->Cancel();
    const int count = lstExt->count();
    ini::WriteINI(kIniFile, kIniSection, QStringLiteral("ListCount"), QString::number(count));
    for (int i = 0; i < count; ++i)
        ini::WriteINI(kIniFile, kIniSection, QString::number(i), lstExt->text(i));
    DialogActions::Withdraw(this);
}

void frmExtractor::optAction_Click(qint16 Index)
{
    pic1->setVisible(Index == 1);
    pic2->setVisible(Index != 1);
}

void frmExtractor::cmdSelectFolder_Click()
{
    const QString folder = MGetFolder::BrowseForFolder();
    lblscanfoldertarget->setText(folder);
    showCounts();
    lblscancount->clear();
}

void frmExtractor::cmdScanFolder_Click()
{
    const QString folder = lblscanfoldertarget->text();
    if (folder.isEmpty()) {
        frmMsgBox::Show(QStringLiteral("Please select a folder to scan."));
        return;
    }
    if (!IsKind(folder, S_IFDIR)) {
        frmMsgBox::Show(QStringLiteral("The folder you selected does not exist."));
        return;
    }
    if (lstExt->selCount() == 0) {
        frmMsgBox::Show(QStringLiteral("Please select atleast one file type."));
        return;
    }
    QStringList types;
    for (int i = 0; i < lstExt->count(); ++i)
        if (lstExt->isSelected(i))
            types.append(lstExt->text(i));
    m_scan->SetChosenFileTypes(types);
    m_scan->FilesScanned = 0;
    // The window may close while the walk yields; the walk then ends. The
    // counts are shown when the walk ends, whether it fails or not.
    const QPointer<frmExtractor> self = this;
    const auto shown = qScopeGuard([&] {
        if (self)
            showCounts();
    });
    const QPointer<DirScanner> walker = DirScan1;
    walker->Scan(folder);
    Platform::Beep();
}

void frmExtractor::DirScan1_newfile(const QString &File)
{
    m_scan->ScanFolderFile(File);
}

void frmExtractor::cmdStopScanningFolder_Click()
{
    if (DirScan1)
        DirScan1->Cancel();
}

void frmExtractor::cmdSelectFile_Click()
{
    TrapErrors(
        [&] {
            cdgSaveEmail.DialogTitle = kOpenTitle;
            cdgSaveEmail.Filter = kOpenFilter;
            cdgSaveEmail.ShowOpen();
            const QString name = cdgSaveEmail.FileName;
            if (name.isEmpty())
                return;
            if (IsKind(name, S_IFREG)) {
                showCounts();
                lblscancount->clear();
                lblscanfiletarget->setText(name);
            } else {
                frmMsgBox::Show(QStringLiteral("Selected file doesn't exist."));
            }
        },
        [](const RuntimeError &e) {
            MsgBox(QStringLiteral("SelectFile->") + e.description, Vb::Critical,
                   QStringLiteral("Unexpected error"));
        });
}

void frmExtractor::cmdScanFile_Click()
{
    m_scan->FilesScanned = 0;
    m_scan->txtInput.clear();
    const QString name = lblscanfiletarget->text();
    if (AnsiText::TrimBlanks(name).isEmpty()) {
        frmMsgBox::Show(QStringLiteral("Please select a file to scan."));
        return;
    }
    const QPointer<frmExtractor> self = this;
    QByteArray text;
    std::optional<RuntimeError> failure;
    TrapErrors([&] { LeadScan::ReadWhole(name, text); }, [&](const RuntimeError &e) { failure = e; });
    if (!self)
        return;
    // A chosen file that went away or cannot be read is said so; nothing is
    // scanned or counted then.
    if (failure) {
        if (failure->number == 53)
            frmMsgBox::Show(QStringLiteral("Selected file doesn't exist."));
        else
            MsgBox(QStringLiteral("Error: ") + QString::number(failure->number) + QStringLiteral(" ") +
                       failure->description,
                   Vb::OKOnly | Vb::Critical, QStringLiteral("Error"));
        return;
    }
    m_scan->txtInput = text;
    text.clear();
    m_scan->ExtractEmail(name);
    if (self)
        showCounts();
    Platform::Beep();
}

void frmExtractor::ExtractEmail(const QString &Path)
{
    const QPointer<frmExtractor> self = this;
    m_scan->ExtractEmail(Path);
    if (self)
        showCounts();
}

void frmExtractor::cmdAddExt_Click()
{
    QString type = txtext->text();
    if (type.size() < 4) {
        frmMsgBox::Show(QStringLiteral("Extension must be 4 characters long (including .)."));
        return;
    }
    const QPointer<frmExtractor> self = this;
    if (type.size() > 4) {
        frmMsgBox::Show(QStringLiteral("Extension must be 4 characters long (including .)."));
        if (!self)
            return;
        type = type.right(4);
        txtext->setText(type);
    }
    const QString trimmed = AnsiText::TrimBlanks(type);
    bool listed = false;
    for (int i = 0; i < lstExt->count() && !listed; ++i)
        listed = lstExt->text(i) == trimmed;
    if (!listed)
        lstExt->addItem(trimmed);
    txtext->clear();
}

void frmExtractor::cmdRemoveExt_Click()
{
    if (lstExt->selCount() == 0) {
        frmMsgBox::Show(QStringLiteral("Please select a file type to remove."));
        return;
    }
    CatalogueLists::RemoveSelectedRows(lstExt);
}

void frmExtractor::cmdremoveselectedemails_Click()
{
    CatalogueLists::RemoveSelectedRows(lstEmails);
}

void frmExtractor::cmdsavelist_Click()
{
    if (lstEmails->count() == 0) {
        frmMsgBox::Show(QStringLiteral("Search didn't produce any Leads."));
        return;
    }
    // One dialog object chooses the file to scan and the name to save under;
    // the save gets a title and filter of its own.
    cdgSaveEmail.DialogTitle = kSaveTitle;
    cdgSaveEmail.Filter = kSaveFilter;
    cdgSaveEmail.ShowSave();
    cdgSaveEmail.DialogTitle = kOpenTitle;
    cdgSaveEmail.Filter = kOpenFilter;
    const QString chosen = cdgSaveEmail.FileName;
    if (chosen.isEmpty())
        return;
    const QString path = LeadsCsv::FileNameFor(chosen);
    if (QFileInfo::exists(path)) {
        shared().ConfirmMode = 9;
        shared().ConfirmText = QStringLiteral("File Exist. Do you wish to replace?");
        frmDel::Ask();
        return;
    }
    LeadsCsv::Write(path, lstEmails->texts());
}

void frmExtractor::cmdHelp_Click()
{
    shared().HelpPage = ini::GetAppPath() + QStringLiteral("HelpFiles/leadsscan.htm");
    Forms::Show<frmHelp>();
}

bool frmExtractor::EmailsHas(const QByteArray &address)
{
    m_askedText = AnsiText::Decode(address);
    return m_emailsIndex->Contains(m_askedText);
}

void frmExtractor::AppendEmail(const QByteArray &address)
{
    // The scan appends the address it has just asked about, whose text is
    // decoded already. An ASCII text reads the same in Latin-1.
    QString text;
    if (IsAscii(address) && m_askedText == QLatin1StringView(address))
        text.swap(m_askedText);
    else
        text = AnsiText::Decode(address);
    m_askedText.clear();
    lstEmails->addItem(text);
}

int frmExtractor::EmailCount()
{
    return lstEmails->count();
}

void frmExtractor::ShowListCount(const QString &text)
{
    m_listCount = text;
    m_listCountDue = true;
    if (!m_counts.isActive())
        m_counts.start(0, this);
}

void frmExtractor::ShowScanCount(const QString &text)
{
    m_scanCount = text;
    m_scanCountDue = true;
    if (!m_counts.isActive())
        m_counts.start(0, this);
}

void frmExtractor::showCounts()
{
    m_counts.stop();
    if (m_listCountDue) {
        m_listCountDue = false;
        lbllistcount->setText(m_listCount);
    }
    if (m_scanCountDue) {
        m_scanCountDue = false;
        lblscancount->setText(m_scanCount);
    }
}

void frmExtractor::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_counts.timerId())
        showCounts();
    else
        QWidget::timerEvent(event);
}
