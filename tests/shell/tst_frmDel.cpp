#include "support/FailingDevice.h"
#include "support/TestSupport.h"

#include "harvester/frmMain.h"
#include "leadscan/frmExtractor.h"
#include "platform/Platform.h"
#include "runtime/TextFiles.h"
#include "shell/CatalogueLine.h"
#include "shell/ListBox.h"
#include "shell/MEmailExtractor.h"
#include "shell/frmDel.h"
#include "shell/frmViewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;
using namespace MEmailExtractor;

namespace
{
void fill(ListBox *list, const QStringList &rows, const QList<int> &selected, const QList<int> &data = {})
{
    list->clear();
    for (int i = 0; i < rows.size(); ++i)
        list->addItem(rows.at(i), data.isEmpty() ? 0 : data.at(i));
    for (int row : selected)
        list->setSelected(row, true);
}

QString catalogue(const char *name)
{
    return Catalogue::PathOf(QString::fromLatin1(name));
}

void writeCatalogue(const char *name, const QStringList &lines)
{
    Catalogue::EnsureFolder();
    Catalogue::Rewrite(catalogue(name), lines);
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void answer(qint16 mode, bool yes, const QString &question = QStringLiteral("Sure?"))
{
    ConfirmMode = mode;
    ConfirmText = question;
    frmDel *dialog = frmDel::Ask();
    QVERIFY(dialog);
    Click(dialog, yes ? QStringLiteral("cmdOK") : QStringLiteral("cmdNo"));
    QVERIFY(!Forms::IsLoaded<frmDel>());
}

const QString KbA = QStringLiteral("Leads-05-07-03-0905");
const QString KbB = QStringLiteral("Shoes-05-08-03-1140");
} // namespace

class tst_frmDel : public QObject
{
    Q_OBJECT
private:
    QList<int> m_sleeps;
    Platform::SleepHandler m_previousSleep;
    QTemporaryDir m_tmp;

private Q_SLOTS:
    void initTestCase()
    {
        m_previousSleep = Platform::SetSleepHandler([this](int ms) { m_sleeps.append(ms); });
    }
    void cleanupTestCase() { Platform::SetSleepHandler(std::move(m_previousSleep)); }
    void init()
    {
        FreshProgram();
        m_sleeps.clear();
    }
    void cleanup() { TextFiles::SetDeviceOpener({}); }

    void removesExactlyTheSelectedRows_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QStringList>("left");
        const QStringList all{"r0", "r1", "r2", "r3", "r4", "r5", "r6"};
        QTest::newRow("first") << 1 << QList<int>{0} << QStringList{"r1", "r2", "r3", "r4", "r5", "r6"};
        QTest::newRow("last") << 1 << QList<int>{6} << QStringList{"r0", "r1", "r2", "r3", "r4", "r5"};
        QTest::newRow("three adjacent") << 1 << QList<int>{2, 3, 4} << QStringList{"r0", "r1", "r5", "r6"};
        QTest::newRow("first, adjacent, last")
            << 1 << QList<int>{0, 1, 3, 6} << QStringList{"r2", "r4", "r5"};
        QTest::newRow("all") << 1 << QList<int>{0, 1, 2, 3, 4, 5, 6} << QStringList{};
        QTest::newRow("none") << 1 << QList<int>{} << all;
        QTest::newRow("domains") << 4 << QList<int>{1, 2} << QStringList{"r0", "r3", "r4", "r5", "r6"};
        QTest::newRow("exclude types") << 5 << QList<int>{5, 6} << QStringList{"r0", "r1", "r2", "r3", "r4"};
        QTest::newRow("include types") << 6 << QList<int>{0, 6} << QStringList{"r1", "r2", "r3", "r4", "r5"};
    }
    void removesExactlyTheSelectedRows()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, selected);
        QFETCH(QStringList, left);
        MsgBoxRecorder system;
        frmMain *main = Forms::Load<frmMain>();
        ListBox *list = mode == 1   ? main->lstURLList
                            : mode == 4 ? main->lstDomains
                            : mode == 5 ? main->lstEmail
                                        : main->lstIncEmail;
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        fill(list, {"r0", "r1", "r2", "r3", "r4", "r5", "r6"}, selected);
        answer(qint16(mode), true);
        QCOMPARE(Rows(list), left);
        answer(qint16(mode), false);
        QCOMPARE(Rows(list), left);
    }

    // One keyword id on two hidden rows: both go, one visible row goes, the
    // keyword after it stays; the file is renumbered from 1.
    void keywordDeletion()
    {
        MsgBoxRecorder system;
        frmMain *main = Forms::Load<frmMain>();
        writeCatalogue("Keyword.qxr", {"1@1@alpha", "2@1@beta", "7@1@beta", "9@2@gamma"});
        fill(main->lstKeyword, {"alpha", "beta", "gamma"}, {1}, {1, 2, 3});
        fill(main->lstKey, {"1@alpha", "1@beta", "1@beta", "2@gamma"}, {}, {1, 2, 2, 3});
        answer(2, true);
        QCOMPARE(Rows(main->lstKeyword), (QStringList{"alpha", "gamma"}));
        QCOMPARE(Rows(main->lstKey), (QStringList{"1@alpha", "2@gamma"}));
        QCOMPARE(Catalogue::ReadPlainLines(catalogue("Keyword.qxr")),
                 (QStringList{"1@1@alpha", "2@2@gamma"}));
    }

    void taxonomyRewrittenEvenWithNothingSelected()
    {
        MsgBoxRecorder system;
        frmMain *main = Forms::Load<frmMain>();
        writeCatalogue("Taxonomy.qxr", {"5@shoes", "9@bags", "12@hats"});
        fill(main->lstTaxonomy, {"shoes", "bags", "hats"}, {}, {5, 9, 12});
        QCOMPARE(Rows(main->lstTaxonomy), (QStringList{"bags", "hats", "shoes"})); // a sorted list
        answer(3, true);
        QCOMPARE(Catalogue::ReadPlainLines(catalogue("Taxonomy.qxr")),
                 (QStringList{"1@bags", "2@hats", "3@shoes"}));
        main->lstTaxonomy->setSelected(1, true);
        answer(3, true);
        QCOMPARE(Catalogue::ReadPlainLines(catalogue("Taxonomy.qxr")), (QStringList{"1@bags", "2@shoes"}));
    }

    void failedRewriteKeepsTheOldCatalogue()
    {
        MsgBoxRecorder system;
        frmMain *main = Forms::Load<frmMain>();
        writeCatalogue("Taxonomy.qxr", {"5@shoes", "9@bags"});
        const QByteArray before = bytesOf(catalogue("Taxonomy.qxr"));
        fill(main->lstTaxonomy, {"shoes", "bags"}, {0}, {5, 9});
        // The write breaks off after a few bytes.
        FailingDisk disk(3, FailingDevice::FailsAt::Flush);
        answer(3, true);
        QCOMPARE(bytesOf(catalogue("Taxonomy.qxr")), before);
    }

    void yesAfterTheHarvesterClosedTouchesNothing()
    {
        MsgBoxRecorder system;
        Forms::Load<frmMain>();
        writeCatalogue("Taxonomy.qxr", {"5@shoes"});
        const QByteArray before = bytesOf(catalogue("Taxonomy.qxr"));
        ConfirmMode = 3;
        frmDel *dialog = frmDel::Ask();
        Forms::Unload<frmMain>();
        Click(dialog, QStringLiteral("cmdOK"));
        QVERIFY(!Forms::IsLoaded<frmDel>());
        QCOMPARE(bytesOf(catalogue("Taxonomy.qxr")), before);
    }

    void skipExtractionFollowsTheAnswer_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("yes");
        QTest::newRow("unticked, Yes") << false << true;
        QTest::newRow("ticked, Yes") << true << true;
        QTest::newRow("unticked, No") << false << false;
        QTest::newRow("ticked, No") << true << false;
    }
    void skipExtractionFollowsTheAnswer()
    {
        QFETCH(bool, before);
        QFETCH(bool, yes);
        MsgBoxRecorder system;
        frmMain *main = Forms::Load<frmMain>();
        main->chkEmail->setChecked(before);
        answer(7, yes);
        QCOMPARE(main->chkEmail->isChecked(), yes);
    }

    // A question closed without an answer must not leave extraction switched off.
    void skipExtractionDismissedCountsAsNo_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("frame's close button") << QStringLiteral("close");
        QTest::newRow("a newer question") << QStringLiteral("newer");
    }
    void skipExtractionDismissedCountsAsNo()
    {
        QFETCH(QString, how);
        MsgBoxRecorder system;
        frmMain *main = Forms::Load<frmMain>();
        main->chkEmail->setChecked(true);
        ConfirmMode = 7;
        ConfirmText = QStringLiteral("Do you really wish to skip Email-ID extraction?");
        frmDel *dialog = frmDel::Ask();
        if (how == QLatin1String("escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (how == QLatin1String("close"))
            QTest::mouseClick(Child<QLabel>(dialog, QStringLiteral("img_CloseBtn")), Qt::LeftButton, {},
                              QPoint(3, 3));
        else {
            ConfirmMode = 4;
            frmDel::Ask();
        }
        QCOMPARE(main->chkEmail->isChecked(), false);
        QCOMPARE(Forms::IsLoaded<frmDel>(), how == QLatin1String("newer"));
    }

    void replacesTheLeadsFile_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("harvester") << 8;
        QTest::newRow("file scanner") << 9;
    }
    void replacesTheLeadsFile()
    {
        QFETCH(int, mode);
        MsgBoxRecorder system;
        const QString base = m_tmp.filePath(QStringLiteral("leads%1").arg(mode));
        for (const QString &path : {base, base + QStringLiteral(".csv")}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old\r\n");
        }
        ListBox *list = nullptr;
        if (mode == 8) {
            frmMain *main = Forms::Load<frmMain>();
            main->cdgSaveEmail.FileName = base;
            list = main->lstMailList;
        } else {
            frmExtractor *extractor = Forms::Load<frmExtractor>();
            extractor->cdgSaveEmail.FileName = base;
            list = extractor->lstEmails;
        }
        fill(list, {"a@b.com", "sales@example.org"}, {});
        answer(qint16(mode), true, QStringLiteral("File Exist. Do you wish to replace?"));
        QCOMPARE(bytesOf(base + QStringLiteral(".csv")),
                 QByteArray("Email Id\r\na@b.com\r\nsales@example.org\r\n"));
        QCOMPARE(bytesOf(base), QByteArray("old\r\n"));
        QCOMPARE(m_sleeps, QList<int>{2000});
        QVERIFY(system.requests.isEmpty());
    }

    void failedLeadsWriteKeepsTheOldFile()
    {
        MsgBoxRecorder system;
        const QString base = m_tmp.filePath(QStringLiteral("kept"));
        {
            QFile f(base + QStringLiteral(".csv"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Email Id\r\nold@example.org\r\n");
        }
        frmExtractor *extractor = Forms::Load<frmExtractor>();
        extractor->cdgSaveEmail.FileName = base;
        fill(extractor->lstEmails, {"new@example.org"}, {});
        FailingDisk disk(0, FailingDevice::FailsAt::Write);
        answer(9, true);
        QCOMPARE(bytesOf(base + QStringLiteral(".csv")), QByteArray("Email Id\r\nold@example.org\r\n"));
        QCOMPARE(system.requests.size(), 1);
        QVERIFY(system.texts().first().startsWith(QStringLiteral("SaveLeads->")));
    }

    void knowledgeBaseDeletion()
    {
        MsgBoxRecorder system;
        ModalRecorder modal;
        const QString folderA = m_tmp.filePath(KbA);
        const QString folderB = m_tmp.filePath(KbB);
        QVERIFY(QDir().mkpath(folderA + QStringLiteral("/sales")));
        QVERIFY(QDir().mkpath(folderB + QStringLiteral("/shoes")));
        // Each knowledge base's first keyword has a record for the viewer to show.
        for (const QString &keyword : {folderA + QStringLiteral("/sales"), folderB + QStringLiteral("/shoes")}) {
            QFile page(keyword + QStringLiteral("/1.htm"));
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write("<html>");
            Catalogue::EnsureFile(keyword + QStringLiteral("/index.qxr"));
            Catalogue::AppendLine(keyword + QStringLiteral("/index.qxr"), QStringLiteral("1##http://example.org/"));
        }
        QFile::setPermissions(folderA + QStringLiteral("/sales/1.htm"), QFileDevice::ReadOwner);
        QFile::setPermissions(folderA + QStringLiteral("/sales"),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        writeCatalogue("KBMailGroup.qxr", {"3@1@" + KbA + "@" + folderA, "", "4@1@" + KbB + "@" + folderB});
        writeCatalogue("KBKeyword.qxr", {"1@3@sales", "2@4@shoes", "5@3@marketing", "6@4@bags"});

        frmViewer *viewer = Forms::Load<frmViewer>();
        QLabel *lblNum = viewer->lblNum;
        QLabel *lblTotalNum = viewer->lblTotalNum;
        lblNum->setText(QStringLiteral("7"));
        lblTotalNum->setText(QStringLiteral("9"));

        DeleteKBId = 3;
        DeleteKBPath = folderA;
        answer(10, true);
        QCOMPARE(Catalogue::ReadPlainLines(catalogue("KBKeyword.qxr")),
                 (QStringList{"1@4@shoes", "2@4@bags"}));
        QCOMPARE(Catalogue::ReadPlainLines(catalogue("KBMailGroup.qxr")),
                 (QStringList{"4@1@" + KbB + "@" + folderB}));
        // The reloaded viewer shows the knowledge base that is left.
        QCOMPARE(viewer->cmbMailList->count(), 1);
        QCOMPARE(viewer->cmbMailList->itemText(0), KbB);
        QCOMPARE(viewer->cmbKeyword->currentText(), QStringLiteral("shoes"));
        QCOMPARE(lblNum->text(), QStringLiteral("1"));
        QCOMPARE(lblTotalNum->text(), QStringLiteral("1"));
        QVERIFY(!QFileInfo::exists(folderA));
        QVERIFY(QFileInfo::exists(folderB));
        QCOMPARE(m_sleeps, QList<int>{1000});
        QVERIFY(modal.dialogs.isEmpty());
    }

    // A second Yes while the action waits (a double click) does nothing.
    void secondYesDuringTheActionIsIgnored()
    {
        MsgBoxRecorder system;
        ModalRecorder modal;
        const QString folderA = m_tmp.filePath(KbA);
        QVERIFY(QDir().mkpath(folderA));
        writeCatalogue("KBMailGroup.qxr", {"3@1@" + KbA + "@" + folderA});
        writeCatalogue("KBKeyword.qxr", {"1@3@sales"});
        DeleteKBId = 3;
        DeleteKBPath = folderA;
        ConfirmMode = 10;
        frmDel *dialog = frmDel::Ask();
        bool pressedAgain = false;
        Platform::SetSleepHandler([&](int ms) {
            m_sleeps.append(ms);
            if (!pressedAgain && Forms::Find<frmDel>()) {
                pressedAgain = true;
                Click(dialog, QStringLiteral("cmdOK"));
            }
        });
        Click(dialog, QStringLiteral("cmdOK"));
        Platform::SetSleepHandler([this](int ms) { m_sleeps.append(ms); });
        QCOMPARE(m_sleeps, QList<int>{1000});
        QVERIFY(modal.dialogs.isEmpty());
        QVERIFY(!QFileInfo::exists(folderA));
        QVERIFY(!Forms::IsLoaded<frmDel>());
    }

    // Only the folder the writer would have made for that knowledge base goes.
    void knowledgeBaseFolderMustBeItsOwn_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << QString();
        QTest::newRow("root") << QStringLiteral("/");
        QTest::newRow("home") << QDir::homePath();
        QTest::newRow("relative") << KbA;
        QTest::newRow("other name") << QStringLiteral("@tmp/Documents");
        QTest::newRow("parent of it") << QStringLiteral("@tmp");
        QTest::newRow("a link of its name") << QStringLiteral("@tmp/links/") + KbA;
    }
    void knowledgeBaseFolderMustBeItsOwn()
    {
        QFETCH(QString, path);
        path.replace(QStringLiteral("@tmp"), m_tmp.path());
        MsgBoxRecorder system;
        ModalRecorder modal;
        const QString sentinel = m_tmp.filePath(QStringLiteral("Documents/keep.txt"));
        QVERIFY(QDir().mkpath(m_tmp.filePath(QStringLiteral("Documents"))));
        QFile(sentinel).open(QIODevice::WriteOnly);
        if (path.contains(QStringLiteral("/links/"))) {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QVERIFY(QFile::link(m_tmp.filePath(QStringLiteral("Documents")), path));
        }
        const QString cwdFile = QDir::current().filePath(QStringLiteral("cwd-keep.txt"));
        QFile(cwdFile).open(QIODevice::WriteOnly);
        writeCatalogue("KBMailGroup.qxr", {"3@1@" + KbA + "@" + path});
        writeCatalogue("KBKeyword.qxr", {"1@3@sales"});
        DeleteKBId = 3;
        DeleteKBPath = path;
        answer(10, true);
        QCOMPARE(modal.dialogs, QStringList{QStringLiteral("frmMsgBox")});
        QVERIFY(modal.messages.first().contains(QStringLiteral("not the knowledge base's own folder")));
        QVERIFY(QFileInfo::exists(sentinel));
        QVERIFY(QFileInfo::exists(cwdFile));
        QVERIFY(QFileInfo::exists(QDir::homePath()));
        QFile::remove(cwdFile);
    }

    void damagedCatalogueLineDeletesNothing()
    {
        MsgBoxRecorder system;
        ModalRecorder modal;
        const QString folderA = m_tmp.filePath(KbA + QStringLiteral("x"));
        writeCatalogue("KBMailGroup.qxr", {"3@1@" + KbA + "@" + folderA});
        writeCatalogue("KBKeyword.qxr", {"1@3@sales", "no separator here", "2@3@bags"});
        const QByteArray before = bytesOf(catalogue("KBKeyword.qxr"));
        DeleteKBId = 3;
        DeleteKBPath = folderA;
        answer(10, true);
        QCOMPARE(modal.dialogs, QStringList{QStringLiteral("frmMsgBox")});
        QCOMPARE(bytesOf(catalogue("KBKeyword.qxr")), before);
        QCOMPARE(Catalogue::ReadPlainLines(catalogue("KBMailGroup.qxr")).size(), 1);
    }

    void placedAtConfirmPositionAndShowsTheLatestQuestion()
    {
        ConfirmTop = 1500;
        ConfirmLeft = 3000;
        ConfirmMode = 4;
        ConfirmText = QStringLiteral("first");
        frmDel *first = frmDel::Ask();
        QCOMPARE(first->pos(), QPoint(200, 100));
        QCOMPARE(first->lblDel->text(), QStringLiteral("first"));
        QCOMPARE(first->cmdOK->text(), QStringLiteral("&Yes"));
        QCOMPARE(first->cmdNo->text(), QStringLiteral("&No"));
        ConfirmText = QStringLiteral("second");
        frmDel *second = frmDel::Ask();
        QCOMPARE(second->lblDel->text(), QStringLiteral("second"));
        QCOMPARE(Forms::Find<frmDel>(), second);
    }
};

QTEST_MAIN(tst_frmDel)
#include "tst_frmDel.moc"
