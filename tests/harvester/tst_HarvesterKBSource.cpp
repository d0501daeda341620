#include "support/TestSupport.h"

#include "knowledgebase/KBWriter.h"
#include "platform/DiskSpace.h"
#include "runtime/ini.h"
#include "harvester/frmMain.h"
#include "shell/CatalogueLine.h"
#include "shell/ListBox.h"
#include "shell/ListRows.h"
#include "shell/MEmailExtractor.h"
#include "shell/frmViewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace TestSupport;
using namespace MEmailExtractor;

// The harvester window's set-up feeds the writer, and the start-up window's
// list grows with the knowledge bases it registers.
class tst_HarvesterKBSource : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    static void WriteCatalogue(const char *name, const QStringList &plain)
    {
        Catalogue::EnsureFile(Catalogue::PathOf(name));
        Catalogue::Rewrite(Catalogue::PathOf(name), plain);
    }
    QString KBRoot() const { return m_tmp.filePath(QStringLiteral("kb")); }
    static constexpr const char *Page = "<html><title>Sales news</title></html>";

    frmMain *LoadHarvester(const QString &group = QStringLiteral("Leads"))
    {
        frmMain *m = Forms::Show<frmMain>();
        m->cmbSearchList->setCurrentIndex(m->cmbSearchList->findText(group));
        m->optSearchType[0]->setChecked(true);
        m->chkKB->setChecked(true);
        m->txtPath->setText(KBRoot());
        for (int row = 0; row < m->lstTaxonomy->count(); ++row)
            m->lstTaxonomy->setSelected(row, m->lstTaxonomy->text(row) == QLatin1String("sales"));
        return m;
    }

private Q_SLOTS:
    void initTestCase()
    {
        KBWriter::SetClock([] { return QDateTime(QDate(2003, 5, 7), QTime(9, 5)); });
    }
    void init()
    {
        FreshProgram();
        QDir(KBRoot()).removeRecursively();
        QVERIFY(QDir().mkpath(KBRoot()));
        WriteCatalogue("MailGroup.qxr", {QStringLiteral("1@Leads"), QStringLiteral("2@Dentists")});
        WriteCatalogue("Taxonomy.qxr", {QStringLiteral("1@marketing"), QStringLiteral("2@sales")});
    }
    void cleanup() { Forms::UnloadAll(); }

    void registeredKnowledgeBaseJoinsTheViewerUnselected_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::newRow("viewer list empty") << false;
        QTest::newRow("viewer lists one") << true;
    }
    void registeredKnowledgeBaseJoinsTheViewerUnselected()
    {
        QFETCH(bool, listed);
        if (listed)
            WriteCatalogue("KBMailGroup.qxr",
                           {QStringLiteral("4@2@Old-01-01-03-0100@/nowhere/Old-01-01-03-0100")});
        ModalRecorder modal;
        frmViewer *viewer = Forms::Show<frmViewer>();
        const int current = viewer->cmbMailList->currentIndex();
        frmMain *m = LoadHarvester(QStringLiteral("Dentists"));
        m->SaveTaxonomy(QStringLiteral("http://www.site.example/a"), Page);

        const QString name = QStringLiteral("Dentists-05-07-03-0905");
        QVERIFY(QFileInfo(KBRoot() + QLatin1Char('/') + name + QStringLiteral("/sales/1.htm")).isFile());
        const int id = listed ? 5 : 1;
        QCOMPARE(Catalogue::ReadPlainLines(Catalogue::PathOf("KBMailGroup.qxr")).last(),
                 QString::number(id) + QStringLiteral("@2@") + name + QLatin1Char('@') + KBRoot() +
                     QLatin1Char('/') + name);
        QCOMPARE(viewer->cmbMailList->count(), listed ? 2 : 1);
        QCOMPARE(viewer->cmbMailList->itemText(viewer->cmbMailList->count() - 1), name);
        QCOMPARE(ListRows::ItemData(viewer->cmbMailList, viewer->cmbMailList->count() - 1), id);
        QCOMPARE(viewer->cmbMailList->currentIndex(), current);
        QCOMPARE(KBPageCount, 1);
    }

    void eachLoadStartsAfresh()
    {
        frmMain *m = LoadHarvester();
        m->SaveTaxonomy(QStringLiteral("http://www.site.example/a"), Page);
        m->SaveTaxonomy(QStringLiteral("http://www.site.example/a"), Page);
        const QString sales = KBRoot() + QStringLiteral("/Leads-05-07-03-0905/sales/");
        QVERIFY(QFileInfo(sales + QStringLiteral("1.htm")).isFile());
        QVERIFY(!QFileInfo::exists(sales + QStringLiteral("2.htm")));
        m->close();
        QTRY_VERIFY(!Forms::Find<frmMain>());

        m = LoadHarvester();
        QCOMPARE(KBPageCount, 0);
        m->SaveTaxonomy(QStringLiteral("http://www.site.example/a"), Page);
        QVERIFY(QFileInfo(sales + QStringLiteral("2.htm")).isFile());
    }

    void windowClosedWhileStoring()
    {
        QPointer<frmMain> m = LoadHarvester();
        QTimer::singleShot(0, m, [m] { m->close(); });
        m->SaveTaxonomy(QStringLiteral("http://www.site.example/a"), Page);
        QTRY_VERIFY(!m);
        // Whatever was begun was finished or not begun: no half-written page.
        const QString sales = KBRoot() + QStringLiteral("/Leads-05-07-03-0905/sales/");
        if (QFileInfo::exists(sales + QStringLiteral("1.htm")))
            QVERIFY(QFileInfo::exists(sales + QStringLiteral("index.qxr")));
    }

    void diskSpaceForward()
    {
        const DiskSpace::Handler previous =
            DiskSpace::SetHandler([](const QString &) { return qint64(100); });
        MsgBoxRecorder boxes;
        LoadHarvester()->GetDiskSpace(KBRoot());
        DiskSpace::SetHandler(previous);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Insufficient hard disk space (below 5 MB)")});
    }
};

QTEST_MAIN(tst_HarvesterKBSource)
#include "tst_HarvesterKBSource.moc"
