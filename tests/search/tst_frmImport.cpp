#include "support/TestSupport.h"

#include "harvester/frmMain.h"
#include "search/frmImport.h"
#include "shell/ListBox.h"
#include "shell/ctrl_SkinableForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace TestSupport;

namespace
{
const QString kBookmarks = QStringLiteral(VANTREL_FIXTURES "/bookmarks.htm");

} // namespace

class tst_frmImport : public QObject
{
    Q_OBJECT

    frmMain *m = nullptr;

    // The harvester on the URL list, holding one URL, with one selected and
    // one unselected excluded domain.
    void OpenOnURLList()
    {
        m = Forms::Show<frmMain>();
        m->optSearchType[1]->click();
        m->lstURLList->addItem(QStringLiteral("http://listed.example/"));
        const int selected = m->lstDomains->addItem(QStringLiteral("Blocked.Example"));
        m->lstDomains->setSelected(selected, true);
        m->lstDomains->addItem(QStringLiteral("example.net"));
    }

    // Clicks "Import Bookmark"; the import dialog is handed to script.
    void Import(const std::function<void(frmImport *)> &script)
    {
        ModalRecorder modal([&](QDialog *dialog) {
            if (auto *import = qobject_cast<frmImport *>(dialog))
                script(import);
        });
        Click(m, QStringLiteral("cmdImport"));
    }

    void CheckAllSelected()
    {
        QCOMPARE(m->lblURLCount->text(), QString::number(m->lstURLList->count()) + QStringLiteral(" URLs."));
        QVERIFY(m->lblURLCount->isVisibleTo(m));
        QCOMPARE(m->lstURLList->selCount(), m->lstURLList->count());
    }

private Q_SLOTS:
    void init() { FreshProgram(); }

    void addsTheFilesHttpLinksInLowerCase()
    {
        OpenOnURLList();
        bool closed = false;
        Import([&](frmImport *d) {
            // The title is part of the frame's picture; the frame's caption stays empty.
            QVERIFY(d->objSkinable->Caption().isEmpty());
            QVERIFY(d->txtPath->text().isEmpty());
            d->txtPath->setText(QStringLiteral("  ") + kBookmarks + QStringLiteral(" "));
            QPointer<frmImport> guard = d;
            Click(d, QStringLiteral("cmdExtract"));
            closed = !guard || !guard->isVisible();
        });
        QVERIFY(closed);
        QCOMPARE(Rows(m->lstURLList),
                 (QStringList{"http://listed.example/", "http://www.example.com/news/",
                              "http://www.example.net/repeat.htm", "http://www.example.net/repeat.htm"}));
        CheckAllSelected();
    }

    void blankPathAsksForOneAndStaysOpen()
    {
        OpenOnURLList();
        QStringList messages;
        bool stillOpen = false;
        Import([&](frmImport *d) {
            d->txtPath->setText(QStringLiteral("   "));
            ModalRecorder box;
            Click(d, QStringLiteral("cmdExtract"));
            messages = box.messages;
            stillOpen = d->isVisible() && Forms::Find<frmImport>() == d;
        });
        QCOMPARE(messages, QStringList{QStringLiteral("Please enter path of the file.")});
        QVERIFY(stillOpen);
        QCOMPARE(m->lstURLList->count(), 1);
    }

    void missingFileOrFrameCloseAddsNothing_data()
    {
        QTest::addColumn<bool>("viaClose");
        QTest::newRow("missing file") << false;
        QTest::newRow("frame's close button") << true;
    }
    void missingFileOrFrameCloseAddsNothing()
    {
        QFETCH(bool, viaClose);
        OpenOnURLList();
        m->lstURLList->setSelected(0, false);
        MsgBoxRecorder boxes;
        Import([&](frmImport *d) {
            if (viaClose) {
                d->close();
                return;
            }
            d->txtPath->setText(QStringLiteral("/nonexistent/bookmarks.htm"));
            Click(d, QStringLiteral("cmdExtract"));
            QVERIFY(!Forms::Find<frmImport>());
        });
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(Rows(m->lstURLList), QStringList{"http://listed.example/"});
        CheckAllSelected();
    }

    void browseFillsThePathAndCancelKeepsTheChoice()
    {
        OpenOnURLList();
        FileDialogScript files;
        files.queue(kBookmarks);
        files.queue(QString()); // cancelled
        Import([&](frmImport *d) {
            Click(d, QStringLiteral("cmdBrowse"));
            QCOMPARE(d->txtPath->text(), kBookmarks);
            d->txtPath->setText(QStringLiteral("edited"));
            Click(d, QStringLiteral("cmdBrowse"));
            QCOMPARE(d->txtPath->text(), kBookmarks);
            d->txtPath->setText(QStringLiteral("/nonexistent/edited.htm"));
            Click(d, QStringLiteral("cmdExtract"));
        });
        QCOMPARE(files.requests.size(), 2);
        QVERIFY(!files.requests[0].save && files.requests[0].filter.isEmpty() &&
                files.requests[0].title.isEmpty());
        QCOMPARE(m->lstURLList->count(), 1); // the edited path was imported
    }
};

QTEST_MAIN(tst_frmImport)
#include "tst_frmImport.moc"
