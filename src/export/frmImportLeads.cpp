#include "export/frmImportLeads.h"

#include "export/clsRegistry.h"
#include "platform/OutlookApplication.h"
#include "platform/Platform.h"
#include "platform/RegistryStore.h"
#include "runtime/AnsiText.h"
#include "runtime/Handlers.h"
#include "runtime/MessageLoop.h"
#include "runtime/RuntimeError.h"
#include "runtime/SystemMessageBox.h"
#include "runtime/ini.h"
#include "shell/Controls.h"
#include "shell/ListBox.h"
#include "shell/ListRows.h"
#include "shell/MEmailExtractor.h"
#include "shell/ctrl_SkinableForm.h"
#include "shell/frmHelp.h"
#include "shell/frmMsgBox.h"
#include "shell/modReadExcel.h"

#include <QCollator>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

namespace
{

const QString kMasterList = QStringLiteral("MasterList");

QString CategoriesKey()
{
    return OutlookApplication::OutlookCategoriesKey(MEmailExtractor::OutlookVersion);
}

// A binary list is UTF-16LE text; an odd last byte belongs to no character.
QString FromUtf16LE(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(char16_t(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8))));
    return text;
}

QByteArray ToUtf16LE(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace

frmImportLeads::frmImportLeads()
{
    objSkinable = Controls::Window(this, QStringLiteral("frmImportLeads"), 8400, 6300);
    setWindowTitle(QStringLiteral("Export Leads to Outlook"));

    txtPath = Controls::TextBox(this, QStringLiteral("txtPath"), 240, 800, 6300);
    cmdBrowse =
        Controls::Button(this, QStringLiteral("cmdBrowse"), QStringLiteral("&Browse"), 6660, 785, 1500);
    cmdFetch =
        Controls::Button(this, QStringLiteral("cmdFetch"), QStringLiteral("&Extract Leads"), 240, 1260, 1900);
    lstEmail = Controls::List(this, QStringLiteral("lstEmail"), 240, 1700, 4200, 3700);
    lblLeads =
        Controls::Label(this, QStringLiteral("lblLeads"), QStringLiteral("Total Leads:"), 240, 5520, 1100);
    lblTotLeads = Controls::Label(this, QStringLiteral("lblTotLeads"), QStringLiteral("0"), 1380, 5520, 1500);

    optCatType[0] = Controls::Option(this, QStringLiteral("optCatType_0"), QStringLiteral("Select Category"),
                                     4660, 1700, 3500);
    optCatType[1] = Controls::Option(this, QStringLiteral("optCatType_1"), QStringLiteral("Add New Category"),
                                     4660, 2100, 3500);
    optCatType[0]->setChecked(true);
    cmbCategory = Controls::Combo(this, QStringLiteral("cmbCategory"), 4660, 2640, 3500);
    txtCategory = Controls::TextBox(this, QStringLiteral("txtCategory"), 4660, 3300, 2000);
    cmdAddCat =
        Controls::Button(this, QStringLiteral("cmdAddCat"), QStringLiteral("Add Category"), 6740, 3285, 1420);
    cmdImport = Controls::Button(this, QStringLiteral("cmdImport"),
                                 QStringLiteral("&Export Leads to Outlook"), 4660, 4600, 3500, 450);

    cmdHelp = Controls::Place(new QToolButton(this), QStringLiteral("cmdHelp"), 7680, 5460, 480, 420);
    cmdHelp->setIcon(QIcon(QPixmap(ini::GetAppPath() + QStringLiteral("Images/img_Help.gif"))));
    cmdHelp->setIconSize(QSize(20, 20));
    cmdHelp->setToolTip(QStringLiteral("Help"));
    cmdHelp->setAutoRaise(true);

    for (QPushButton *button : {cmdBrowse, cmdFetch, cmdAddCat, cmdImport})
        button->setAutoDefault(false);

    Handlers::On(cmdBrowse, &QPushButton::clicked, this, QStringLiteral("cmdBrowse->"),
                 [this](bool) { cmdBrowse_Click(); });
    Handlers::On(cmdFetch, &QPushButton::clicked, this, QStringLiteral("cmdFetch->"),
                 [this](bool) { cmdFetch_Click(); });
    Handlers::On(cmdImport, &QPushButton::clicked, this, QStringLiteral("cmdImport->"),
                 [this](bool) { cmdImport_Click(); });
    Handlers::On(cmdAddCat, &QPushButton::clicked, this, QStringLiteral("cmdAddCat->"),
                 [this](bool) { cmdAddCat_Click(); });
    for (qint16 i = 0; i < qint16(optCatType.size()); ++i)
        Handlers::On(optCatType[i], &QRadioButton::clicked, this, QStringLiteral("optCatType->"),
                     [this, i](bool) { optCatType_Click(i); });
    Handlers::On(cmdHelp, &QToolButton::clicked, this, QStringLiteral("cmdHelp->"),
                 [this](bool) { cmdHelp_Click(); });
}

frmImportLeads::~frmImportLeads() = default;

void frmImportLeads::Form_Load()
{
    Controls::Skin(objSkinable, this, 6);
    LoadCategories();
    txtCategory->hide();
    cmdAddCat->hide();
    QPointer<frmImportLeads> self = this;
    modReadExcel::SetTarget(1, this,
                            {[self] { return self ? self->txtPath->text() : QString(); },
                             [self](const QString &address) {
                                 if (self)
                                     self->lstEmail->addItem(address);
                             },
                             [self] {
                                 if (self)
                                     self->txtPath->setFocus();
                             }});
}

void frmImportLeads::Form_Unload()
{
    m_unloaded = true;
    modReadExcel::WithdrawTarget(this);
}

clsRegistry &frmImportLeads::Registry()
{
    if (!m_registry)
        m_registry = std::make_unique<clsRegistry>();
    return *m_registry;
}

void frmImportLeads::cmdBrowse_Click()
{
    const QString chosen = Platform::GetFileName(Platform::FileDialogRequest{});
    if (!chosen.isEmpty())
        m_fileName = chosen;
    txtPath->setText(m_fileName);
}

void frmImportLeads::cmdFetch_Click()
{
    if (AnsiText::TrimBlanks(txtPath->text()).isEmpty()) {
        frmMsgBox::Show(QStringLiteral("Please select a file to extract leads."));
        return;
    }
    // The workbook must be there and readable before the reader opens it; a
    // missing one gets the reader's own message.
    const QString path = txtPath->text();
    QFile probe(path);
    if (!QFileInfo(path).isFile() || !probe.open(QIODevice::ReadOnly)) {
        MsgBox(QFileInfo::exists(path) ? QStringLiteral("The file cannot be opened: ") + path
                                       : QStringLiteral("File does not exists"),
               Vb::Information);
        txtPath->setFocus();
        return;
    }
    probe.close();
    QPointer<frmImportLeads> self = this;
    MEmailExtractor::ExcelTarget = 1;
    modReadExcel::ReadExcel();
    if (self)
        lblTotLeads->setText(QString::number(lstEmail->count()));
}

void frmImportLeads::cmdImport_Click()
{
    QPointer<frmImportLeads> self = this;
    if (lstEmail->count() == 0) {
        frmMsgBox::Show(QStringLiteral("There are no leads to export to outlook."));
        return;
    }
    if (!MEmailExtractor::OutlookApp) {
        frmMsgBox::Show(QStringLiteral("The contacts store is not available, so no leads were exported."));
        return;
    }
    // Closing the window during a yield ends the export; the window may
    // outlive its unload until the event loop deletes it.
    const auto open = [&] { return self && !m_unloaded; };
    while (open() && lstEmail->count() > 0) {
        const QString address = lstEmail->text(0);
        QString failure;
        const bool saved = TrapErrors(
            [&] {
                auto contact = MEmailExtractor::OutlookApp->CreateItem(OutlookApplication::olContactItem);
                contact->Email1Address = address;
                contact->Categories = AnsiText::TrimBlanks(cmbCategory->currentText());
                contact->Save();
            },
            [&](const RuntimeError &e) { failure = e.description; });
        if (!saved) {
            // The rows not exported yet stay listed, the failed one first.
            frmMsgBox::Show(QStringLiteral("The contact for ") + address +
                            QStringLiteral(" could not be saved (") + failure +
                            QStringLiteral("). The leads not exported yet are still listed."));
            return;
        }
        lstEmail->removeItem(0);
        YieldToMessageLoop();
    }
    if (open())
        frmMsgBox::Show(QStringLiteral("Exporting leads to outlook is complete."));
}

void frmImportLeads::cmdAddCat_Click()
{
    const QString name = AnsiText::TrimBlanks(txtCategory->text());
    const bool added = AddCategory();
    LoadCategories();
    // The new category is the one the next export files the leads under.
    if (added) {
        const int row = cmbCategory->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (row >= 0)
            cmbCategory->setCurrentIndex(row);
    }
}

void frmImportLeads::optCatType_Click(qint16 Index)
{
    if (Index == 1) {
        txtCategory->move(txtCategory->x(), cmbCategory->y());
        cmdAddCat->move(cmdAddCat->x(), cmbCategory->y());
        txtCategory->show();
        cmdAddCat->show();
        cmbCategory->hide();
    } else {
        txtCategory->hide();
        cmdAddCat->hide();
        cmbCategory->show();
    }
}

void frmImportLeads::cmdHelp_Click()
{
    MEmailExtractor::HelpPage = ini::GetAppPath() + QStringLiteral("HelpFiles/outlook.htm");
    Forms::Show<frmHelp>();
}

QString frmImportLeads::CategoryList(bool *ReadFailed)
{
    const QVariant value = Registry().GetRegistryValue(RegistryStore::HKEY_CURRENT_USER, CategoriesKey(),
                                                       kMasterList, QString(), ReadFailed);
    if (value.metaType().id() == QMetaType::QByteArray)
        return FromUtf16LE(value.toByteArray());
    return value.toString();
}

void frmImportLeads::LoadCategories()
{
    bool failed = false;
    QString text = CategoryList(&failed);
    // A store busy in another program keeps the rows already shown.
    if (failed)
        return;
    cmbCategory->clear();
    // Every name ends with ";"; what follows the last one is no name.
    QStringList names;
    for (qsizetype p = text.indexOf(QLatin1Char(';')); p >= 0; p = text.indexOf(QLatin1Char(';'))) {
        names.append(text.left(p));
        text = text.mid(p + 1);
    }
    // Alphabetical as the user's language orders it, not by code value.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(),
                     [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    for (const QString &name : std::as_const(names))
        ListRows::AddItem(cmbCategory, name, 0);
    if (cmbCategory->count() > 0)
        cmbCategory->setCurrentIndex(0);
}

bool frmImportLeads::AddCategory()
{
    const QString name = AnsiText::TrimBlanks(txtCategory->text());
    if (name.isEmpty()) {
        frmMsgBox::Show(QStringLiteral("Please enter the name of the new category."));
        return false;
    }
    if (name.contains(QLatin1Char(';'))) {
        frmMsgBox::Show(QStringLiteral("A category name cannot contain \";\"."));
        return false;
    }
    // A list that cannot be read now is not replaced by one holding only
    // the new name.
    bool failed = false;
    const QString stored = CategoryList(&failed);
    if (failed) {
        frmMsgBox::Show(QStringLiteral("The category could not be stored."));
        return false;
    }
    // Stored as the contacts program's binary form of the list, so that any
    // name survives and the program still reads its own list.
    const QString list = name + QLatin1Char(';') + stored;
    if (!Registry().SetRegistryValue(RegistryStore::HKEY_CURRENT_USER, CategoriesKey(), kMasterList,
                                     ToUtf16LE(list), 0)) {
        frmMsgBox::Show(QStringLiteral("The category could not be stored."));
        return false;
    }
    return true;
}
