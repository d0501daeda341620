#include "support/TestSupport.h"

#include "harvester/frmMain.h"
#include "runtime/NameBytes.h"
#include "shell/DirListBox.h"
#include "shell/DriveListBox.h"
#include "shell/MEmailExtractor.h"
#include "shell/frmPath.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace TestSupport;
using MEmailExtractor::SelectedKBPath;

class tst_frmPath : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    QString m_root;  // the process's current folder while a case runs
    QString m_other; // the root of a second, readable volume
    DriveListBox::VolumeSource m_previous;

    QString at(const QString &name) const { return m_root + QLatin1Char('/') + name; }

    static int row(frmPath *p, const QString &text) { return int(p->dirList->texts().indexOf(text)); }
    static QPoint centreOf(frmPath *p, int row)
    {
        return p->dirList->visualRect(p->dirList->model()->index(row, 0)).center();
    }
    static void doubleClick(frmPath *p, const QString &text)
    {
        const int item = row(p, text);
        QVERIFY2(item >= 0, qPrintable(text));
        // A real double-click: press and release, then the double-click.
        const QPoint centre = centreOf(p, item);
        QTest::mouseClick(p->dirList->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(p->dirList->viewport(), Qt::LeftButton, {}, centre);
    }
    frmPath *openChooser()
    {
        frmPath *p = Forms::Show<frmPath>();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(p)); }();
        return p;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_root = QDir(m_tmp.filePath(QStringLiteral("work"))).absolutePath();
        m_other = QDir(m_tmp.filePath(QStringLiteral("usb"))).absolutePath();
        for (const char *sub : {"work/alpha", "work/beta/inner", "usb/photos"})
            QVERIFY(QDir().mkpath(m_tmp.filePath(QString::fromLatin1(sub))));
        const QString other = m_other;
        const QString root = QDir::rootPath();
        const QString missing = m_tmp.filePath(QStringLiteral("cdrom"));
        m_previous = DriveListBox::SetVolumeSourceForTests([=] {
            return QList<DriveListBox::Volume>{{root, QStringLiteral("System"), true},
                                               {other, QStringLiteral("Stick"), true},
                                               {missing, QStringLiteral("Empty drive"), false},
                                               {missing, QStringLiteral("Gone"), true}};
        });
    }
    void cleanupTestCase() { DriveListBox::SetVolumeSourceForTests(std::move(m_previous)); }

    void init()
    {
        FreshProgram();
        QVERIFY(QDir::setCurrent(m_root));
        SelectedKBPath = QStringLiteral("unchanged");
    }

    void startsAtTheCurrentFolder()
    {
        frmPath *p = openChooser();
        QCOMPARE(p->dirList->Path(), m_root);
        QCOMPARE(p->drvList->Drive(), QDir::rootPath());
        QVERIFY(row(p, QStringLiteral("alpha")));
        QVERIFY(row(p, QStringLiteral("..")));
        QCOMPARE(p->cmdSave->text(), QStringLiteral("&Save && Close"));
    }

    // Save & Close and the frame's close button return the same folder: the
    // one opened, not the one only highlighted.
    void returnsTheOpenFolderHoweverItCloses_data()
    {
        QTest::addColumn<QString>("closedBy"); // save, close (the frame's button) or escape
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("highlighted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("save, nothing opened") << "save" << QStringList{} << ""
                                              << "";
        QTest::newRow("close, nothing opened") << "close" << QStringList{} << ""
                                               << "";
        QTest::newRow("save, alpha opened") << "save" << QStringList{"alpha"} << ""
                                            << "alpha";
        QTest::newRow("close, alpha opened") << "close" << QStringList{"alpha"} << ""
                                             << "alpha";
        QTest::newRow("Escape, alpha opened") << "escape" << QStringList{"alpha"} << ""
                                              << "alpha";
        QTest::newRow("close, beta highlighted") << "close" << QStringList{} << "beta"
                                                 << "";
        QTest::newRow("save, inner opened, inner highlighted") << "save" << QStringList{"beta", "inner"} << ""
                                                               << "beta/inner";
        QTest::newRow("close, down and up again") << "close" << QStringList{"beta", ".."} << "alpha"
                                                  << "";
    }
    void returnsTheOpenFolderHoweverItCloses()
    {
        QFETCH(QString, closedBy);
        QFETCH(QStringList, opened);
        QFETCH(QString, highlighted);
        QFETCH(QString, expected);
        frmPath *p = openChooser();
        for (const QString &name : opened) {
            doubleClick(p, name);
            if (QTest::currentTestFailed())
                return;
        }
        if (!highlighted.isEmpty()) {
            const int item = row(p, highlighted);
            QVERIFY(item >= 0);
            QTest::mouseClick(p->dirList->viewport(), Qt::LeftButton, {}, centreOf(p, item));
            QCOMPARE(p->dirList->currentRow(), item);
        }
        if (closedBy == QLatin1String("save"))
            Click(p, QStringLiteral("cmdSave"));
        else if (closedBy == QLatin1String("escape"))
            QTest::keyClick(p->dirList, Qt::Key_Escape);
        else
            p->close();
        QVERIFY(!Forms::IsLoaded<frmPath>());
        QCOMPARE(SelectedKBPath, expected.isEmpty() ? m_root : at(expected));
    }

    // Folder names are bytes: one that is not UTF-8 is listed, opened, left,
    // returned and started in by the name it has on the disk. Hidden folders
    // and files are not listed, a link to a folder is, and the rows are
    // sorted without regard to case.
    void foldersNamedInAnyBytes()
    {
        const QByteArray root = QFile::encodeName(m_root) + '/';
        const QByteArray cafe = root + "caf\xe9";
        const QByteArray inner = cafe + "/r\xe9sum\xe9\xff";
        const QList<QByteArray> made = {cafe, inner, root + "Delta", root + ".hidden"};
        for (const QByteArray &folder : made)
            QVERIFY(mkdir(folder.constData(), 0755) == 0);
        QVERIFY(symlink("alpha", root + "Echo") == 0);
        QFile note(m_root + QStringLiteral("/note.txt"));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.close();
        const auto removeAll = qScopeGuard([&] {
            QVERIFY(chdir(root.constData()) == 0);
            unlink(root + "Echo");
            note.remove();
            for (auto it = made.crbegin(); it != made.crend(); ++it)
                rmdir(it->constData());
        });
        const QString cafeName = NameBytes::ToText(QByteArray("caf\xe9"));
        const QString cafePath = NameBytes::ToText(cafe);

        frmPath *p = openChooser();
        QCOMPARE(p->dirList->texts(),
                 (QStringList{m_root, "..", "alpha", "beta", cafeName, "Delta", "Echo"}));
        doubleClick(p, cafeName);
        QCOMPARE(p->dirList->Path(), cafePath);
        const QString innerName = NameBytes::ToText(QByteArray("r\xe9sum\xe9\xff"));
        QCOMPARE(p->dirList->texts(), (QStringList{cafePath, "..", innerName}));
        p->dirList->setCurrentRow(2);
        QTest::keyClick(p->dirList, Qt::Key_Return);
        QCOMPARE(NameBytes::ToBytes(p->dirList->Path()), inner);
        QCOMPARE(p->dirList->texts(), (QStringList{NameBytes::ToText(inner), ".."}));
        doubleClick(p, QStringLiteral(".."));
        QCOMPARE(p->dirList->Path(), cafePath);
        Click(p, QStringLiteral("cmdSave"));
        QCOMPARE(NameBytes::ToBytes(SelectedKBPath), cafe);

        // Started in such a folder, the chooser opens it.
        QVERIFY(chdir(cafe.constData()) == 0);
        p = openChooser();
        QCOMPARE(p->dirList->Path(), cafePath);
    }

    // A row whose folder went away since it was listed opens nothing: the
    // list keeps its folder and its rows.
    void folderGoneSinceListed()
    {
        const QString gone = at(QStringLiteral("gone"));
        QVERIFY(QDir().mkdir(gone));
        frmPath *p = openChooser();
        const QStringList rows = p->dirList->texts();
        QVERIFY(rows.contains(QStringLiteral("gone")));
        QVERIFY(QDir().rmdir(gone));
        doubleClick(p, QStringLiteral("gone"));
        QCOMPARE(p->dirList->Path(), m_root);
        QCOMPARE(p->dirList->texts(), rows);
    }

    void unreadableDriveKeepsTheFolder_data()
    {
        QTest::addColumn<int>("drive");
        QTest::newRow("not ready") << 2;
        QTest::newRow("root missing") << 3;
    }
    void unreadableDriveKeepsTheFolder()
    {
        QFETCH(int, drive);
        ModalRecorder modal;
        MsgBoxRecorder system;
        frmPath *p = openChooser();
        doubleClick(p, QStringLiteral("alpha"));
        p->drvList->setCurrentIndex(drive);
        QCOMPARE(modal.messages, QStringList{QStringLiteral("Please select the hard drive")});
        QCOMPARE(p->drvList->currentIndex(), drive);
        QCOMPARE(p->dirList->Path(), at(QStringLiteral("alpha")));
        QVERIFY(system.requests.isEmpty());
        Click(p, QStringLiteral("cmdSave"));
        QCOMPARE(SelectedKBPath, at(QStringLiteral("alpha")));
    }

    void readableDriveOpensItsRoot()
    {
        ModalRecorder modal;
        frmPath *p = openChooser();
        p->drvList->setCurrentIndex(1);
        QVERIFY(modal.dialogs.isEmpty());
        QCOMPARE(p->dirList->Path(), m_other);
        QVERIFY(row(p, QStringLiteral("photos")));
        p->close();
        QCOMPARE(SelectedKBPath, m_other);
    }

    // top = window top + cmdBrowse top + its height + 1100, left = window left +
    // lstTaxonomy left + its width + 300, all in twips.
    void placedBesideTheHarvestersControls()
    {
        frmMain *main = Forms::Load<frmMain>();
        main->move(40, 30);
        auto *browse = main->findChild<QWidget *>(QStringLiteral("cmdBrowse"));
        if (!browse) {
            browse = new QPushButton(main);
            browse->setObjectName(QStringLiteral("cmdBrowse"));
            browse->setGeometry(10, 100, 60, 25);
        }
        auto *taxonomy = main->findChild<QWidget *>(QStringLiteral("lstTaxonomy"));
        if (!taxonomy) {
            taxonomy = new ListBox(main);
            taxonomy->setObjectName(QStringLiteral("lstTaxonomy"));
            taxonomy->setGeometry(20, 50, 150, 200);
        }
        const int top =
            Twips::FromPx(main->y()) + Twips::FromPx(browse->y()) + Twips::FromPx(browse->height()) + 1100;
        const int left =
            Twips::FromPx(main->x()) + Twips::FromPx(taxonomy->x()) + Twips::FromPx(taxonomy->width()) + 300;
        frmPath *p = Forms::Load<frmPath>();
        QCOMPARE(p->pos(), QPoint(Twips::ToPx(left), Twips::ToPx(top)));
    }
};

QTEST_MAIN(tst_frmPath)
#include "tst_frmPath.moc"
