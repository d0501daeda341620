#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include "platform/WebBrowser.h"
#include "runtime/TextFiles.h"
#include "runtime/ini.h"
#include "shell/CatalogueLine.h"
#include "shell/ListRows.h"
#include "shell/MEmailExtractor.h"
#include "shell/frmDel.h"
#include "shell/frmViewer.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

using namespace TestSupport;
using namespace MEmailExtractor;

class tst_KBBrowser : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;

    static void WriteCatalogue(const char *name, const QStringList &plain)
    {
        Catalogue::EnsureFile(Catalogue::PathOf(name));
        Catalogue::Rewrite(Catalogue::PathOf(name), plain);
    }
    static QStringList Plain(const char *name) { return Catalogue::ReadPlainLines(Catalogue::PathOf(name)); }
    QString KB(const char *name) const { return m_tmp.filePath(QStringLiteral("kb/") + QLatin1String(name)); }
    static QString Page(int n) { return QStringLiteral("http://site.example/%1").arg(n); }

    // A keyword folder with records 1..count, each copy dated 7 May 2003.
    static void MakeRecords(const QString &folder, int count)
    {
        QVERIFY(QDir().mkpath(folder));
        QStringList lines;
        for (int n = 1; n <= count; ++n) {
            QFile copy(folder + QStringLiteral("/%1.htm").arg(n));
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write("<html><head><title>Copy " + QByteArray::number(n) + "</title></head></html>");
            copy.flush();
            copy.setFileTime(QDateTime(QDate(2003, 5, 7), QTime(12, 0)), QFileDevice::FileModificationTime);
            lines.append(QString::number(n) + QStringLiteral("##") + Page(n));
        }
        Catalogue::EnsureFile(folder + QStringLiteral("/index.qxr"));
        Catalogue::Rewrite(folder + QStringLiteral("/index.qxr"), lines);
    }
    static QStringList Items(const QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out.append(combo->itemText(i));
        return out;
    }
    static void Pick(QComboBox *combo, int row)
    {
        combo->setCurrentIndex(row);
        Q_EMIT combo->activated(row);
    }
    static QString Location(const QString &path) { return WebBrowser::AddressOf(path).toString(); }

private Q_SLOTS:
    void init()
    {
        FreshProgram();
        QDir(m_tmp.filePath(QStringLiteral("kb"))).removeRecursively();
        // Knowledge bases 3, 7 and 5, in that order.
        MakeRecords(KB("Dentists-05-07-03-0905/sales"), 3);
        QVERIFY(QDir().mkpath(KB("Dentists-05-07-03-0905/marketing")));
        MakeRecords(KB("Dentists-05-07-03-0905/shoes"), 1);
        MakeRecords(KB("Dentists-05-07-03-0905/hats"), 1);
        MakeRecords(KB("Lawyers-05-07-03-0905/bags"), 1);
        WriteCatalogue("KBMailGroup.qxr",
                       {QStringLiteral("3@1@Dentists-05-07-03-0905@") + KB("Dentists-05-07-03-0905"),
                        QStringLiteral("7@2@Lawyers-05-07-03-0905@") + KB("Lawyers-05-07-03-0905"),
                        QStringLiteral("5@1@Plumbers-05-07-03-0905@") + KB("Plumbers-05-07-03-0905")});
        WriteCatalogue("KBKeyword.qxr",
                       {QStringLiteral("1@3@sales"), QStringLiteral("2@3@marketing"),
                        QStringLiteral("3@3@shoes"), QStringLiteral("4@7@bags"), QStringLiteral("5@3@hats")});
    }
    void cleanup() { Forms::UnloadAll(); }

    void firstRecordOfFirstKeyword()
    {
        MsgBoxRecorder boxes;
        ModalRecorder modal;
        frmViewer *v = Forms::Show<frmViewer>();
        QCOMPARE(NextKBId, 6);
        QCOMPARE(v->cmbMailList->currentIndex(), 0);
        QCOMPARE(Items(v->cmbKeyword), (QStringList{"sales", "marketing", "shoes", "hats"}));
        QCOMPARE(v->cmbKeyword->itemData(2).toInt(), 3);
        QCOMPARE(v->lblNum->text(), QStringLiteral("1"));
        QCOMPARE(v->lblTotalNum->text(), QStringLiteral("3"));
        QCOMPARE(v->lblData1->text(), QStringLiteral("1#"));
        QCOMPARE(v->lblData2->text(), Page(1));
        QCOMPARE(KBCurrentFolder, KB("Dentists-05-07-03-0905/sales"));
        QCOMPARE(v->webPage->LocationURL(), Location(KB("Dentists-05-07-03-0905/sales/1.htm")));
        QVERIFY(QRegularExpression(QStringLiteral("^Content as on: 05\\D07\\D2003$"))
                    .match(v->lblCreatedOn->text())
                    .hasMatch());
        QCOMPARE(v->lblCreatedOn->x(), v->lblPage->x());
        for (QPushButton *b : {v->cmdFirst, v->cmdPrevious, v->cmdNext, v->cmdLast, v->cmdDel, v->cmdView})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        QTRY_COMPARE(v->webPage->view()->title(), QStringLiteral("Copy 1"));
        // The load's end shows the copy's date again, in place of "Loading Page....".
        QTRY_VERIFY(!v->lblCreatedOn->isHidden());
        QVERIFY(v->lblPage->isHidden());
        QVERIFY(boxes.requests.isEmpty());
        QVERIFY(modal.dialogs.isEmpty());
    }

    // The copy's date is read whole: its text fits its label, and the label
    // lies inside the window's frame beside the record buttons.
    void copyDateFitsInTheWindow()
    {
        frmViewer *v = Forms::Show<frmViewer>();
        const QLabel *label = v->lblCreatedOn;
        QVERIFY(label->text().startsWith(QStringLiteral("Content as on: ")));
        const QRect room = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect needed = label->fontMetrics().boundingRect(room, flags, label->text());
        QVERIFY2(room.contains(needed), qPrintable(QStringLiteral("needs %1x%2 in %3x%4")
                                                       .arg(needed.width())
                                                       .arg(needed.height())
                                                       .arg(room.width())
                                                       .arg(room.height())));
        const int border = qRound(150 / 15.0);
        QVERIFY(label->geometry().right() < v->width() - border);
        QVERIFY(label->x() > v->cmdView->geometry().right());
        QVERIFY(label->geometry().bottom() < v->lblData2->y() || label->x() > v->lblData2->geometry().right());
        QCOMPARE(label->x(), v->lblPage->x());
    }

    void recordButtons()
    {
        frmViewer *v = Forms::Show<frmViewer>();
        const QList<QPair<const char *, int>> steps = {{"cmdNext", 2},  {"cmdLast", 3},
                                                       {"cmdNext", 3},  {"cmdPrevious", 2},
                                                       {"cmdFirst", 1}, {"cmdPrevious", 1}};
        for (const auto &[button, row] : steps) {
            Click(v, QLatin1String(button));
            QVERIFY2(v->lblNum->text() == QString::number(row), button);
            QCOMPARE(v->lblData2->text(), Page(row));
        }
        QCOMPARE(v->webPage->LocationURL(), Location(KB("Dentists-05-07-03-0905/sales/1.htm")));
    }

    void keywordWithoutIndex()
    {
        frmViewer *v = Forms::Show<frmViewer>();
        ModalRecorder modal;
        Pick(v->cmbKeyword, 1);
        QCOMPARE(modal.messages,
                 QStringList{QStringLiteral("No matching records found for the selected keyword.")});
        QCOMPARE(v->lblNum->text(), QStringLiteral("0"));
        QCOMPARE(v->lblTotalNum->text(), QStringLiteral("0"));
        for (QLabel *l : {v->lblData1, v->lblData2, v->lblData3})
            QVERIFY(l->text().isEmpty());
        for (QPushButton *b : {v->cmdFirst, v->cmdPrevious, v->cmdNext, v->cmdLast, v->cmdDel, v->cmdView})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    }

    // A knowledge base is there, only its chosen keyword has no record: the
    // pane says so, rather than that there is no knowledge base.
    void keywordWithoutRecordsShowsItsOwnPlaceholder_data()
    {
        QTest::addColumn<bool>("emptyIndex");
        QTest::newRow("no index") << false;
        QTest::newRow("empty index") << true;
    }
    void keywordWithoutRecordsShowsItsOwnPlaceholder()
    {
        QFETCH(bool, emptyIndex);
        const QString folder = KB("Dentists-05-07-03-0905/marketing");
        if (emptyIndex)
            Catalogue::EnsureFile(folder + QStringLiteral("/index.qxr"));
        frmViewer *v = Forms::Show<frmViewer>();
        ModalRecorder modal;
        Pick(v->cmbKeyword, 1);
        QCOMPARE(modal.messages.size(), emptyIndex ? 0 : 1);
        QCOMPARE(v->lblTotalNum->text(), QStringLiteral("0"));
        QCOMPARE(v->webPage->LocationURL(), Location(frmViewer::NoRecordsPage()));
        QTRY_COMPARE(v->webPage->view()->title(), QStringLiteral("No records for this taxonomy"));
        // Back to a keyword with records, then again to the one without.
        Pick(v->cmbKeyword, 0);
        QTRY_COMPARE(v->webPage->view()->title(), QStringLiteral("Copy 1"));
        Pick(v->cmbKeyword, 1);
        QTRY_COMPARE(v->webPage->view()->title(), QStringLiteral("No records for this taxonomy"));
    }

    void knowledgeBaseWithoutFolderRow()
    {
        WriteCatalogue("KBKeyword.qxr", {QStringLiteral("1@9@orphan")});
        WriteCatalogue("KBMailGroup.qxr", {QStringLiteral("9@1@Orphan-05-07-03-0905")});
        ModalRecorder modal;
        frmViewer *v = Forms::Show<frmViewer>();
        QCOMPARE(modal.messages,
                 QStringList{QStringLiteral("No matching records found for the selected keyword.")});
        QCOMPARE(v->lblTotalNum->text(), QStringLiteral("0"));
    }

    void deleteRecordTwoOfThree()
    {
        MsgBoxRecorder boxes;
        frmViewer *v = Forms::Show<frmViewer>();
        Click(v, QStringLiteral("cmdNext"));
        Click(v, QStringLiteral("cmdDel"));
        QCOMPARE(v->lblNum->text(), QStringLiteral("1"));
        QCOMPARE(v->lblTotalNum->text(), QStringLiteral("2"));
        QCOMPARE(v->lblData2->text(), Page(1));
        QVERIFY(!QFileInfo::exists(KB("Dentists-05-07-03-0905/sales/2.htm")));
        Click(v, QStringLiteral("cmdNext"));
        QCOMPARE(v->lblData2->text(), Page(3));
        QVERIFY(boxes.requests.isEmpty());
    }

    // A keyword folder or index file that is a link may lead out of the
    // knowledge base: nothing is deleted or rewritten through it.
    void linksAreNeverWrittenThrough_data()
    {
        QTest::addColumn<QString>("linked");
        QTest::addColumn<int>("keyword");
        QTest::newRow("keyword folder") << QStringLiteral("sales") << 0;
        QTest::newRow("index file") << QStringLiteral("sales/index.qxr") << 0;
        QTest::newRow("folder of a last record") << QStringLiteral("shoes") << 2;
    }
    void linksAreNeverWrittenThrough()
    {
        QFETCH(QString, linked);
        QFETCH(int, keyword);
        const QString inside = KB("Dentists-05-07-03-0905/") + linked;
        const QString outside = m_tmp.filePath(QStringLiteral("outside"));
        QDir(outside).removeRecursively();
        QVERIFY(QDir().mkpath(outside));
        const QString target = outside + QLatin1Char('/') + QFileInfo(inside).fileName();
        QVERIFY(QDir().rename(inside, target));
        QVERIFY(QFile::link(target, inside));
        const QString folder = KB("Dentists-05-07-03-0905/") + linked.section(QLatin1Char('/'), 0, 0);
        const QByteArray index =
            TextFiles::JoinLines(TextFiles::ReadLines(folder + QStringLiteral("/index.qxr")));
        const QByteArray keywords =
            TextFiles::JoinLines(TextFiles::ReadLines(Catalogue::PathOf("KBKeyword.qxr")));

        MsgBoxRecorder boxes;
        ModalRecorder modal;
        frmViewer *v = Forms::Show<frmViewer>();
        Pick(v->cmbKeyword, keyword);
        Click(v, QStringLiteral("cmdNext"));
        Click(v, QStringLiteral("cmdDel"));
        QCOMPARE(modal.messages,
                 QStringList{QStringLiteral("The folder \"") + folder +
                             QStringLiteral("\" is not the knowledge base's own folder, so it "
                                            "was not deleted.")});
        QVERIFY(QFileInfo(inside).isSymLink());
        QCOMPARE(TextFiles::JoinLines(TextFiles::ReadLines(folder + QStringLiteral("/index.qxr"))), index);
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/1.htm")));
        if (keyword == 0)
            QVERIFY(QFileInfo::exists(folder + QStringLiteral("/2.htm")));
        QCOMPARE(TextFiles::JoinLines(TextFiles::ReadLines(Catalogue::PathOf("KBKeyword.qxr"))), keywords);
        QCOMPARE(v->cmbKeyword->count(), 4);
        QVERIFY(boxes.requests.isEmpty());
    }

    void lastRecordsOfTwoKeywords()
    {
        MsgBoxRecorder boxes;
        ModalRecorder modal;
        frmViewer *v = Forms::Show<frmViewer>();
        Pick(v->cmbKeyword, 2); // shoes
        QCOMPARE(v->lblTotalNum->text(), QStringLiteral("1"));
        Click(v, QStringLiteral("cmdDel"));
        QCOMPARE(Items(v->cmbKeyword), (QStringList{"sales", "marketing", "hats"}));
        QVERIFY(!QFileInfo::exists(KB("Dentists-05-07-03-0905/shoes")));
        QCOMPARE(v->cmbKeyword->currentText(), QStringLiteral("sales"));
        QCOMPARE(v->lblNum->text(), QStringLiteral("1"));
        QCOMPARE(v->lblTotalNum->text(), QStringLiteral("3"));

        Pick(v->cmbKeyword, 2); // hats
        Click(v, QStringLiteral("cmdDel"));
        QCOMPARE(Items(v->cmbKeyword), (QStringList{"sales", "marketing"}));
        QVERIFY(!QFileInfo::exists(KB("Dentists-05-07-03-0905/hats")));
        QCOMPARE(Plain("KBKeyword.qxr"),
                 (QStringList{QStringLiteral("1@3@sales"), QStringLiteral("2@3@marketing"),
                              QStringLiteral("4@7@bags")}));
        QVERIFY(QFileInfo::exists(KB("Dentists-05-07-03-0905/sales/3.htm")));
        QVERIFY(boxes.requests.isEmpty());
        QVERIFY(modal.dialogs.isEmpty());
    }

    void lastRecordWhenTheFirstKeywordHasNone()
    {
        WriteCatalogue("KBKeyword.qxr", {QStringLiteral("1@7@empty"), QStringLiteral("2@7@bags")});
        QVERIFY(QDir().mkpath(KB("Lawyers-05-07-03-0905/empty")));
        frmViewer *v = Forms::Show<frmViewer>();
        MsgBoxRecorder boxes;
        ModalRecorder modal;
        Pick(v->cmbMailList, 1);
        Pick(v->cmbKeyword, 1);
        QCOMPARE(v->lblTotalNum->text(), QStringLiteral("1"));
        Click(v, QStringLiteral("cmdDel"));
        QCOMPARE(Items(v->cmbKeyword), QStringList{"empty"});
        QCOMPARE(Plain("KBKeyword.qxr"), QStringList{QStringLiteral("1@7@empty")});
        QVERIFY(!QFileInfo::exists(KB("Lawyers-05-07-03-0905/bags")));
        QCOMPARE(modal.messages.size(), 2);
        QCOMPARE(v->lblTotalNum->text(), QStringLiteral("0"));
        QVERIFY(!v->cmdNext->isEnabled());
        QVERIFY(boxes.requests.isEmpty());
    }

    void lastRecordOfTheOnlyKeywordAsks()
    {
        frmViewer *v = Forms::Show<frmViewer>();
        Pick(v->cmbMailList, 1);
        QCOMPARE(Items(v->cmbKeyword), QStringList{"bags"});
        const QByteArray groups = TextFiles::JoinLines(TextFiles::ReadLines(Catalogue::PathOf("KBMailGroup.qxr")));
        const QByteArray keywords = TextFiles::JoinLines(TextFiles::ReadLines(Catalogue::PathOf("KBKeyword.qxr")));
        Click(v, QStringLiteral("cmdDel"));
        frmDel *question = Forms::Find<frmDel>();
        QVERIFY(question);
        QCOMPARE(question->lblDel->text(),
                 QStringLiteral("Do you wish to permanently delete Lawyers-05-07-03-0905 Knowledgbase?"));
        QCOMPARE(ConfirmMode, qint16(10));
        QCOMPARE(DeleteKBId, 7);
        QCOMPARE(DeleteKBPath, KB("Lawyers-05-07-03-0905"));
        QCOMPARE(v->lblTotalNum->text(), QStringLiteral("1"));
        Click(question, QStringLiteral("cmdNo"));
        QVERIFY(!Forms::IsLoaded<frmDel>());
        QCOMPARE(TextFiles::JoinLines(TextFiles::ReadLines(Catalogue::PathOf("KBMailGroup.qxr"))), groups);
        QCOMPARE(TextFiles::JoinLines(TextFiles::ReadLines(Catalogue::PathOf("KBKeyword.qxr"))), keywords);
        QVERIFY(QFileInfo::exists(KB("Lawyers-05-07-03-0905/bags/1.htm")));
    }

    void deleteKnowledgeBaseButton()
    {
        frmViewer *v = Forms::Show<frmViewer>();
        Pick(v->cmbMailList, 1);
        Click(v, QStringLiteral("cmdDelKB"));
        frmDel *question = Forms::Find<frmDel>();
        QVERIFY(question);
        Click(question, QStringLiteral("cmdOK"));
        QTRY_VERIFY(!QFileInfo::exists(KB("Lawyers-05-07-03-0905")));
        QCOMPARE(Items(v->cmbMailList), (QStringList{"Dentists-05-07-03-0905", "Plumbers-05-07-03-0905"}));
    }

    void knowledgeBaseBeingWritten()
    {
        frmViewer *v = Forms::Show<frmViewer>();
        MakeRecords(KB("New-05-07-03-1000/sales"), 2);
        WriteCatalogue("KBMailGroup.qxr",
                       Plain("KBMailGroup.qxr")
                           << QStringLiteral("6@1@New-05-07-03-1000@") + KB("New-05-07-03-1000"));
        WriteCatalogue("KBKeyword.qxr", Plain("KBKeyword.qxr") << QStringLiteral("6@6@sales"));
        ListRows::AddItem(v->cmbMailList, QStringLiteral("New-05-07-03-1000"), 6);
        QCOMPARE(v->cmbMailList->currentIndex(), 0);
        Pick(v->cmbMailList, 3);
        QCOMPARE(v->lblTotalNum->text(), QStringLiteral("2"));
        QVERIFY(v->cmdNext->isEnabled());
        QVERIFY(!v->cmdDel->isEnabled());
        Pick(v->cmbMailList, 0);
        QVERIFY(v->cmdDel->isEnabled());
    }

    void damagedIndexLine()
    {
        Catalogue::Rewrite(KB("Dentists-05-07-03-0905/sales/index.qxr"),
                           {QStringLiteral("1 http://no.separator/")});
        MsgBoxRecorder boxes;
        Forms::Show<frmViewer>();
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("PopulateDetails->Invalid procedure call or argument")});
    }

    void addressBox()
    {
        LoopbackHttpServer server;
        server.setPage("/typed", "<html><head><title>Typed</title></head></html>");
        frmViewer *v = Forms::Show<frmViewer>();
        const QString shown = v->webPage->LocationURL();
        ModalRecorder modal;
        v->txtURL->setText(QStringLiteral("   "));
        Click(v, QStringLiteral("cmdBrowse"));
        QTest::keyClick(v->txtURL, Qt::Key_Return);
        QCOMPARE(modal.messages,
                 (QStringList{QStringLiteral("Please enter URL."), QStringLiteral("Please enter URL.")}));
        QCOMPARE(v->webPage->LocationURL(), shown);

        v->txtURL->setText(QStringLiteral("  ") + server.url(QStringLiteral("/typed")) + QStringLiteral(" "));
        QTest::keyClick(v->txtURL, Qt::Key_Return);
        QTRY_COMPARE(v->webPage->view()->title(), QStringLiteral("Typed"));
        QCOMPARE(v->webPage->LocationURL(), server.url(QStringLiteral("/typed")));
    }

    void liveView()
    {
        LoopbackHttpServer server;
        server.setPage("/live", "<html><head><title>Live</title></head></html>");
        Catalogue::Rewrite(KB("Dentists-05-07-03-0905/sales/index.qxr"),
                           {QStringLiteral("1##") + server.url(QStringLiteral("/live"))});
        frmViewer *v = Forms::Show<frmViewer>();
        QTRY_COMPARE(v->webPage->view()->title(), QStringLiteral("Copy 1"));
        QTRY_VERIFY(!v->lblCreatedOn->isHidden());

        // Offline: the message, and the copy stays with its date.
        ModalRecorder modal;
        Click(v, QStringLiteral("cmdView"));
        QCOMPARE(modal.messages, QStringList{QStringLiteral("Not connected To the internet.")});
        QCOMPARE(v->webPage->LocationURL(), Location(KB("Dentists-05-07-03-0905/sales/1.htm")));
        QVERIFY(!v->lblCreatedOn->isHidden());

        SetSetting(QStringLiteral("ConnectionProbeURL"), server.url());
        Click(v, QStringLiteral("cmdView"));
        QVERIFY(v->lblCreatedOn->isHidden());
        QTRY_COMPARE(v->webPage->view()->title(), QStringLiteral("Live"));
        QTRY_VERIFY(v->lblPage->isHidden());
        QVERIFY(v->lblCreatedOn->isHidden());
        QCOMPARE(modal.messages.size(), 1);
    }

    void backAndForwardTwins()
    {
        LoopbackHttpServer server;
        server.setPage("/a", "<html><head><title>A</title></head></html>");
        server.setPage("/b", "<html><head><title>B</title><script>undefinedCall();</script>"
                             "<script>window.open('/popped', '_blank');</script></head></html>");
        server.setPage("/popped", "<html><head><title>Popped</title></head></html>");
        WriteCatalogue("KBMailGroup.qxr", {});
        MsgBoxRecorder boxes;
        ModalRecorder modal;
        frmViewer *v = Forms::Show<frmViewer>();
        const auto live = [](QPushButton *b) { return !b->isHidden() && b->isEnabled(); };
        QVERIFY(!v->cmdBack1->isHidden() && v->cmdBack->isHidden());
        QVERIFY(!v->cmdForward1->isHidden() && v->cmdForward->isHidden());

        v->webPage->Navigate(server.url(QStringLiteral("/a")));
        QTRY_COMPARE(v->webPage->view()->title(), QStringLiteral("A"));
        v->webPage->Navigate(server.url(QStringLiteral("/b")));
        QTRY_COMPARE(v->webPage->view()->title(), QStringLiteral("B"));
        QTRY_VERIFY(live(v->cmdBack));
        QVERIFY(v->cmdBack1->isHidden());
        QVERIFY(!live(v->cmdForward) && !v->cmdForward1->isHidden());
        // The pop-up went into the hidden pane; the script error raised nothing.
        QTRY_COMPARE(v->Webpage3->LocationURL(), server.url(QStringLiteral("/popped")));
        QVERIFY(v->Webpage3->isHidden());

        Click(v, QStringLiteral("cmdBack"));
        QTRY_COMPARE(v->webPage->view()->title(), QStringLiteral("A"));
        QTRY_VERIFY(live(v->cmdForward));
        QVERIFY(v->cmdForward1->isHidden());
        Click(v, QStringLiteral("cmdForward"));
        QTRY_COMPARE(v->webPage->LocationURL(), server.url(QStringLiteral("/b")));
        QVERIFY(boxes.requests.isEmpty());
        QVERIFY(modal.dialogs.isEmpty());
    }
};

QTEST_MAIN(tst_KBBrowser)
#include "tst_KBBrowser.moc"
