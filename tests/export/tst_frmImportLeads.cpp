#include "support/FailingDevice.h"
#include "support/TestSupport.h"
#include "support/VCardReader.h"

#include "export/frmImportLeads.h"
#include "platform/OutlookApplication.h"
#include "platform/RegistryStore.h"
#include "runtime/TextFiles.h"
#include "runtime/ini.h"
#include "shell/ListBox.h"
#include "shell/MEmailExtractor.h"
#include "shell/ctrl_SkinableForm.h"
#include "shell/frmHelp.h"
#include "shell/frmViewer.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace TestSupport;
using namespace RegistryStore;

namespace
{

const QString kMasterList = QStringLiteral("MasterList");

QString Key()
{
    return OutlookApplication::OutlookCategoriesKey(11);
}

QByteArray Utf16LE(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QByteArray Sz(const QString &text)
{
    return text.toLatin1() + QByteArray(1, '\0');
}

QStringList Rows(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out.append(combo->itemText(i));
    return out;
}

// Column A of a one-sheet workbook, written by an independent writer.
void WriteWorkbook(const QString &path, const QStringList &cells)
{
    QProcess writer;
    writer.start(QStringLiteral(VANTREL_WRITE_XLSX), {path});
    QVERIFY(writer.waitForStarted());
    QByteArray input;
    for (int row = 0; row < cells.size(); ++row)
        input += QByteArray::number(row) + "|s|" + cells[row].toUtf8() + "\n";
    writer.write(input);
    writer.closeWriteChannel();
    QVERIFY(writer.waitForFinished(60000));
    QCOMPARE(writer.exitCode(), 0);
}

} // namespace

class tst_frmImportLeads : public QObject
{
    Q_OBJECT

    frmImportLeads *w = nullptr;
    std::unique_ptr<ModalRecorder> modal;

    QString ContactsFolder() const { return MEmailExtractor::OutlookApp->ContactsFolder(); }

    // The start-up window's Outlook check, then the export window.
    void Open()
    {
        MEmailExtractor::OutlookApp = OutlookApplication::Create();
        MEmailExtractor::OutlookVersion = 11;
        w = Forms::Show<frmImportLeads>();
        QVERIFY(w);
    }

    QStringList Export()
    {
        // One recorder at a time: each puts back the hook it found.
        modal.reset();
        modal = std::make_unique<ModalRecorder>();
        Click(w, QStringLiteral("cmdImport"));
        return modal->messages;
    }

    QString Workbook(const QStringList &cells)
    {
        const QString path = ini::GetAppPath() + QStringLiteral("leads.xlsx");
        WriteWorkbook(path, cells);
        return path;
    }

private Q_SLOTS:
    void init()
    {
        FreshProgram();
        modal.reset();
        modal = std::make_unique<ModalRecorder>();
        w = nullptr;
    }
    void cleanup()
    {
        TextFiles::SetDeviceOpener({});
        Forms::UnloadAll();
        modal.reset();
    }

    void opensWithItsControlsAndTheDefaultList()
    {
        Open();
        QCOMPARE(w->objSkinable->titlePictureFile, QStringLiteral("img_Caption_Left5.gif")); // skin digit 6
        const QList<std::pair<const char *, const char *>> captions = {
            {"cmdBrowse", "&Browse"},
            {"cmdFetch", "&Extract Leads"},
            {"cmdAddCat", "Add Category"},
            {"cmdImport", "&Export Leads to Outlook"},
        };
        for (const auto &[name, caption] : captions)
            QCOMPARE(Child<QPushButton>(w, QString::fromLatin1(name))->text(), QString::fromLatin1(caption));
        QCOMPARE(w->lblLeads->text(), QStringLiteral("Total Leads:"));
        QCOMPARE(w->optCatType[0]->text(), QStringLiteral("Select Category"));
        QCOMPARE(w->optCatType[1]->text(), QStringLiteral("Add New Category"));
        QVERIFY(w->optCatType[0]->isChecked());
        QVERIFY(Child<QLineEdit>(w, QStringLiteral("txtPath"))->text().isEmpty());
        QVERIFY(Child<ListBox>(w, QStringLiteral("lstEmail")));
        QVERIFY(Child<QToolButton>(w, QStringLiteral("cmdHelp")));
        QVERIFY(w->cmbCategory->isVisibleTo(w) && !w->cmbCategory->isEditable());
        QVERIFY(!w->txtCategory->isVisibleTo(w) && !w->cmdAddCat->isVisibleTo(w));

        // The contacts program's own list, sorted, its first selected.
        QStringList expected = OutlookApplication::DefaultMasterList().split(QLatin1Char(';'));
        expected.removeLast();
        expected.sort(Qt::CaseInsensitive);
        QCOMPARE(Rows(w->cmbCategory), expected);
        QCOMPARE(w->cmbCategory->currentIndex(), 0);
    }

    void categoryListForms_data()
    {
        QTest::addColumn<uint>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("rows");

        QTest::newRow("binary UTF-16, later name first")
            << uint(REG_BINARY) << Utf16LE(QStringLiteral("Zahn\u00e4rzte;Architects;"))
            << QStringList{"Architects", "Zahn\u00e4rzte"};
        QTest::newRow("binary with its NULs and an odd byte")
            << uint(REG_BINARY) << Utf16LE(QStringLiteral("B;A;")) + QByteArray("\0\0\x41", 3)
            << QStringList{"A", "B"};
        QTest::newRow("pair of ; and trailing text")
            << uint(REG_SZ) << Sz(QStringLiteral("Gamma;;Alpha;dropped"))
            << QStringList{"", "Alpha", "Gamma"};
        QTest::newRow("blanks kept as they stand")
            << uint(REG_SZ) << Sz(QStringLiteral(" Lead ;x;")) << QStringList{" Lead ", "x"};
        QTest::newRow("no ;") << uint(REG_SZ) << Sz(QStringLiteral("Alone")) << QStringList{};
        QTest::newRow("empty text") << uint(REG_SZ) << QByteArray("") << QStringList{};
        QTest::newRow("empty binary") << uint(REG_BINARY) << QByteArray("") << QStringList{};
    }
    void categoryListForms()
    {
        QFETCH(uint, type);
        QFETCH(QByteArray, data);
        QFETCH(QStringList, rows);
        Open();
        QVERIFY(SetValue(HKEY_CURRENT_USER, Key(), kMasterList, {type, data}));
        w->LoadCategories();
        QCOMPARE(Rows(w->cmbCategory), rows);
        QCOMPARE(w->cmbCategory->currentIndex(), rows.isEmpty() ? -1 : 0);
    }

    void noListAtAllIsAnEmptyList()
    {
        // A version whose key the store never wrote.
        MEmailExtractor::OutlookApp = OutlookApplication::Create();
        MEmailExtractor::OutlookVersion = 9;
        w = Forms::Show<frmImportLeads>();
        QCOMPARE(w->cmbCategory->count(), 0);
        w->lstEmail->addItem(QStringLiteral("none@example.com"));
        QCOMPARE(Export(), QStringList{QStringLiteral("Exporting leads to outlook is complete.")});
        const VCardReader::Result read = VCardReader::ReadFolder(ContactsFolder());
        if (!read.pythonFound)
            QSKIP("python3 is not installed");
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.cards.size(), 1);
        QVERIFY(read.cards[0].categories.isEmpty());
    }

    void extractsAndExportsEveryRow()
    {
        Open();
        QVERIFY(
            SetValue(HKEY_CURRENT_USER, Key(), kMasterList, {REG_SZ, Sz(QStringLiteral(" Dentists ;x;"))}));
        w->LoadCategories();
        QCOMPARE(w->cmbCategory->currentText(), QStringLiteral(" Dentists "));
        const QStringList addresses{"one@example.com", "two@example.org", "three@example.net"};
        w->txtPath->setText(
            Workbook({addresses[0], QStringLiteral("no address"), addresses[1], addresses[2]}));

        MsgBoxRecorder boxes;
        Click(w, QStringLiteral("cmdFetch"));
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(Rows(w->lstEmail), addresses);
        QCOMPARE(w->lblTotLeads->text(), QStringLiteral("3"));

        QCOMPARE(Export(), QStringList{QStringLiteral("Exporting leads to outlook is complete.")});
        QCOMPARE(w->lstEmail->count(), 0);
        QCOMPARE(w->lblTotLeads->text(), QStringLiteral("3"));
        QCOMPARE(QDir(ContactsFolder()).entryList(QDir::Files).size(), 3);

        const VCardReader::Result read = VCardReader::ReadFolder(ContactsFolder());
        if (!read.pythonFound)
            QSKIP("python3 is not installed");
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QStringList exported;
        for (const VCardReader::Card &card : read.cards) {
            QCOMPARE(card.emails.size(), 1);
            exported.append(card.emails[0]);
            QCOMPARE(card.categories, QStringList{QStringLiteral("Dentists")});
        }
        exported.sort();
        QStringList sorted = addresses;
        sorted.sort();
        QCOMPARE(exported, sorted);
    }

    void theSameWorkbookTwiceGivesDuplicates()
    {
        Open();
        w->txtPath->setText(
            Workbook({QStringLiteral("dup@example.com"), QStringLiteral("twin@example.com")}));
        Click(w, QStringLiteral("cmdFetch"));
        Click(w, QStringLiteral("cmdFetch"));
        QCOMPARE(Rows(w->lstEmail),
                 (QStringList{"dup@example.com", "twin@example.com", "dup@example.com", "twin@example.com"}));
        QCOMPARE(w->lblTotLeads->text(), QStringLiteral("4"));
        Export();
        QCOMPARE(QDir(ContactsFolder()).entryList({QStringLiteral("*.vcf")}, QDir::Files).size(), 4);
    }

    void blankPathMissingFileAndEmptyList()
    {
        Open();
        MsgBoxRecorder boxes;
        w->txtPath->setText(QStringLiteral("   "));
        Click(w, QStringLiteral("cmdFetch"));
        QCOMPARE(modal->messages, QStringList{QStringLiteral("Please select a file to extract leads.")});
        QVERIFY(boxes.texts().isEmpty());

        w->txtPath->setText(ini::GetAppPath() + QStringLiteral("missing.xlsx"));
        Click(w, QStringLiteral("cmdFetch"));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("File does not exists")});
        QCOMPARE(boxes.requests[0].style, int(Vb::Information));

        // A file that is no workbook: the reader's own message.
        w->txtPath->setText(ini::GetAppPath() + QStringLiteral("vantrel.ini"));
        Click(w, QStringLiteral("cmdFetch"));
        QCOMPARE(boxes.texts().size(), 2);
        QCOMPARE(boxes.texts().last(), QStringLiteral("File does not exists"));

        // Something there that cannot be read as a file.
        w->txtPath->setText(ini::GetAppPath() + QStringLiteral("Images"));
        Click(w, QStringLiteral("cmdFetch"));
        QCOMPARE(boxes.texts().last(), QStringLiteral("The file cannot be opened: ") + w->txtPath->text());
        QCOMPARE(w->lstEmail->count(), 0);
        QCOMPARE(w->lblTotLeads->text(), QStringLiteral("0"));

        QCOMPARE(Export(), QStringList{QStringLiteral("There are no leads to export to outlook.")});
        QVERIFY(QDir(ContactsFolder()).entryList(QDir::Files).isEmpty());
    }

    void addedCategoryHeadsTheListAndIsUsed()
    {
        Open();
        Click(w, QStringLiteral("optCatType_1"));
        QVERIFY(w->txtCategory->isVisibleTo(w) && w->cmdAddCat->isVisibleTo(w));
        QVERIFY(!w->cmbCategory->isVisibleTo(w));
        QCOMPARE(w->txtCategory->y(), w->cmbCategory->y());
        QCOMPARE(w->cmdAddCat->y(), w->cmbCategory->y());

        w->txtCategory->setText(QStringLiteral("  Zahn\u00e4rzte Nord  "));
        Click(w, QStringLiteral("cmdAddCat"));
        QVERIFY(modal->messages.isEmpty());
        QCOMPARE(w->cmbCategory->currentText(), QStringLiteral("Zahn\u00e4rzte Nord"));
        QCOMPARE(w->cmbCategory->count(),
                 OutlookApplication::DefaultMasterList().count(QLatin1Char(';')) + 1);

        // The list keeps the contacts program's binary form, the new name first.
        const auto stored = QueryValue(HKEY_CURRENT_USER, Key(), kMasterList);
        QVERIFY(stored);
        QCOMPARE(stored->type, quint32(REG_BINARY));
        QCOMPARE(stored->data,
                 Utf16LE(QStringLiteral("Zahn\u00e4rzte Nord;") + OutlookApplication::DefaultMasterList()));

        Click(w, QStringLiteral("optCatType_0"));
        QVERIFY(w->cmbCategory->isVisibleTo(w) && !w->txtCategory->isVisibleTo(w));
        w->lstEmail->addItem(QStringLiteral("new@example.com"));
        Export();
        const VCardReader::Result read = VCardReader::ReadFolder(ContactsFolder());
        if (!read.pythonFound)
            QSKIP("python3 is not installed");
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.cards.size(), 1);
        QCOMPARE(read.cards[0].categories, QStringList{QStringLiteral("Zahn\u00e4rzte Nord")});

        // Reopened, the window lists it among the others.
        Forms::Unload<frmImportLeads>();
        w = Forms::Show<frmImportLeads>();
        QVERIFY(Rows(w->cmbCategory).contains(QStringLiteral("Zahn\u00e4rzte Nord")));
    }

    // The list cannot be read for the moment (another process holds the
    // store): nothing is written, and the rows shown stay.
    void aListThatCannotBeReadIsKept()
    {
        Open();
        const QStringList before = Rows(w->cmbCategory);
        QVERIFY(!before.isEmpty());
        Click(w, QStringLiteral("optCatType_1"));
        w->txtCategory->setText(QStringLiteral("Neu"));
        {
            StoreLock lock(StorePath());
            QVERIFY(lock.locked());
            Click(w, QStringLiteral("cmdAddCat"));
        }
        QCOMPARE(modal->messages, QStringList{QStringLiteral("The category could not be stored.")});
        QCOMPARE(Rows(w->cmbCategory), before);
        const auto stored = QueryValue(HKEY_CURRENT_USER, Key(), kMasterList);
        QVERIFY(stored);
        QCOMPARE(stored->type, quint32(REG_SZ));
    }

    // Alphabetical as the user's language has it: "\u00c4rger" before "Zulu".
    void categoriesSortByTheLocale()
    {
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Open();
        QVERIFY(SetValue(HKEY_CURRENT_USER, Key(), kMasterList,
                         {REG_SZ, Sz(QStringLiteral("Zulu;\u00c4rger;apple;\u00e9clair;Eagle;"))}));
        w->LoadCategories();
        QLocale::setDefault(previous);
        QCOMPARE(Rows(w->cmbCategory), (QStringList{"apple", "\u00c4rger", "Eagle", "\u00e9clair", "Zulu"}));
        QCOMPARE(w->cmbCategory->currentIndex(), 0);
    }

    void unusableCategoryNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank") << QStringLiteral("   ")
                               << QStringLiteral("Please enter the name of the new category.");
        QTest::newRow("with ;") << QStringLiteral("A;B")
                                << QStringLiteral("A category name cannot contain \";\".");
    }
    void unusableCategoryNamesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        Open();
        const QStringList before = Rows(w->cmbCategory);
        Click(w, QStringLiteral("optCatType_1"));
        w->txtCategory->setText(name);
        Click(w, QStringLiteral("cmdAddCat"));
        QCOMPARE(modal->messages, QStringList{message});
        QCOMPARE(Rows(w->cmbCategory), before);
        QCOMPARE(QueryValue(HKEY_CURRENT_USER, Key(), kMasterList)->type, quint32(REG_SZ));
    }

    void aContactThatCannotBeSavedStopsTheExport_data()
    {
        QTest::addColumn<bool>("folderGone");
        QTest::newRow("write fails on the second") << false;
        QTest::newRow("folder replaced by a file") << true;
    }
    void aContactThatCannotBeSavedStopsTheExport()
    {
        QFETCH(bool, folderGone);
        Open();
        const QStringList addresses{"a@example.com", "b@example.com", "c@example.com"};
        for (const QString &address : addresses)
            w->lstEmail->addItem(address);
        int saves = 0;
        if (folderGone) {
            QVERIFY(QDir(ContactsFolder()).removeRecursively());
            QFile blocker(ContactsFolder());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            // The second contact's file finds the disk full.
            TextFiles::SetDeviceOpener(
                [&](const QString &path, TextFiles::WriteMode mode) -> std::unique_ptr<QIODevice> {
                    if (++saves >= 2)
                        return std::make_unique<TestSupport::FailingDevice>(
                            0, TestSupport::FailingDevice::FailsAt::Write);
                    return TextFiles::OpenFileDevice(path, mode);
                });
        }
        const QStringList messages = Export();
        QCOMPARE(messages.size(), 1);
        const QString failed = folderGone ? addresses[0] : addresses[1];
        QVERIFY2(messages[0].startsWith(QStringLiteral("The contact for ") + failed +
                                        QStringLiteral(" could not be saved (")),
                 qPrintable(messages[0]));
        QVERIFY(messages[0].endsWith(QStringLiteral("The leads not exported yet are still listed.")));
        QCOMPARE(Rows(w->lstEmail), addresses.mid(folderGone ? 0 : 1));
        if (!folderGone) {
            // Only the saved contact is there, and no half-written file.
            QCOMPARE(QDir(ContactsFolder()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        }
    }

    void noContactsStoreExportsNothing()
    {
        Open();
        MEmailExtractor::OutlookApp.reset();
        w->lstEmail->addItem(QStringLiteral("kept@example.com"));
        QCOMPARE(Export(), QStringList{QStringLiteral(
                               "The contacts store is not available, so no leads were exported.")});
        QCOMPARE(w->lstEmail->count(), 1);
    }

    void hostileCellsGiveWellFormedCards()
    {
        Open();
        const QStringList addresses{
            QStringLiteral("x@example.com\r\nEMAIL:injected@example.net"),
            QStringLiteral("y@example.com\nEND:VCARD\nBEGIN:VCARD\nFN:evil"),
            QStringLiteral("a;b@example.com;TYPE=home"),
            QStringLiteral("c,d@example.com,e@example.com"),
            QString(5000, QLatin1Char('v')) + QStringLiteral("@example.com"),
        };
        for (const QString &address : addresses)
            w->lstEmail->addItem(address);
        QCOMPARE(Export(), QStringList{QStringLiteral("Exporting leads to outlook is complete.")});

        for (const QString &file : QDir(ContactsFolder()).entryList({QStringLiteral("*.vcf")}, QDir::Files)) {
            QFile card(QDir(ContactsFolder()).filePath(file));
            QVERIFY(card.open(QIODevice::ReadOnly));
            for (const QByteArray &line : card.readAll().split('\n'))
                QVERIFY(line.size() <= 76);
        }
        const VCardReader::Result read = VCardReader::ReadFolder(ContactsFolder());
        if (!read.pythonFound)
            QSKIP("python3 is not installed");
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.cards.size(), addresses.size());
        QStringList exported;
        for (const VCardReader::Card &card : read.cards) {
            QCOMPARE(card.emails.size(), 1);
            QCOMPARE(card.fn, card.emails);
            QCOMPARE(card.properties.count(QStringLiteral("email")), 1);
            QCOMPARE(card.properties.count(QStringLiteral("fn")), 1);
            QVERIFY(card.file.startsWith(card.uid.mid(9))); // named by its UUID
            exported.append(card.emails[0]);
        }
        QStringList expected = addresses;
        expected[0].replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        expected.sort();
        exported.sort();
        QCOMPARE(exported, expected);
    }

    void closingDuringTheExportKeepsTheRest()
    {
        Open();
        for (const char *address : {"1@example.com", "2@example.com", "3@example.com"})
            w->lstEmail->addItem(QString::fromLatin1(address));
        QTimer::singleShot(0, w, [this] { w->close(); });
        QCOMPARE(Export(), QStringList());
        QVERIFY(!Forms::Find<frmImportLeads>());
        QCOMPARE(QDir(ContactsFolder()).entryList({QStringLiteral("*.vcf")}, QDir::Files).size(), 1);
    }

    void browseAndHelp()
    {
        Open();
        FileDialogScript files;
        files.queue(QStringLiteral("/data/leads.xlsx"));
        files.queue(QString());
        Click(w, QStringLiteral("cmdBrowse"));
        QCOMPARE(w->txtPath->text(), QStringLiteral("/data/leads.xlsx"));
        w->txtPath->setText(QStringLiteral("typed"));
        Click(w, QStringLiteral("cmdBrowse"));
        QCOMPARE(w->txtPath->text(), QStringLiteral("/data/leads.xlsx"));
        QCOMPARE(files.requests.size(), 2);
        QVERIFY(!files.requests[0].save && files.requests[0].filter.isEmpty());

        Click(w, QStringLiteral("cmdHelp"));
        QCOMPARE(MEmailExtractor::HelpPage, ini::GetAppPath() + QStringLiteral("HelpFiles/outlook.htm"));
        QVERIFY(Forms::Find<frmHelp>());
    }

    void theStartWindowOpensIt()
    {
        frmViewer *viewer = Forms::Show<frmViewer>();
        QVERIFY(viewer->cmdImport->isEnabled());
        Click(viewer, QStringLiteral("cmdImport"));
        QVERIFY(Forms::Find<frmImportLeads>());
        QVERIFY(Forms::Find<frmImportLeads>()->cmbCategory->count() > 0);
    }
};

QTEST_MAIN(tst_frmImportLeads)
#include "tst_frmImportLeads.moc"
