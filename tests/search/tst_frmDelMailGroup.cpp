#include "support/FailingDevice.h"
#include "support/TestSupport.h"

#include "runtime/TextFiles.h"
#include "search/frmDelMailGroup.h"
#include "shell/CatalogueLine.h"
#include "shell/ListBox.h"
#include "shell/MEmailExtractor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;
using namespace MEmailExtractor;

namespace
{
QString catalogue(const char *name)
{
    return Catalogue::PathOf(QString::fromLatin1(name));
}
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
QStringList lines(const char *name)
{
    return Catalogue::ReadPlainLines(catalogue(name));
}
void write(const char *name, const QStringList &plain)
{
    Catalogue::EnsureFolder();
    Catalogue::Rewrite(catalogue(name), plain);
}
} // namespace

class tst_frmDelMailGroup : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    QString m_kb1, m_kb2, m_kb3;

private Q_SLOTS:
    void init()
    {
        FreshProgram();
        m_kb1 = m_tmp.filePath(QStringLiteral("Beta-01-02-03-0900"));
        m_kb2 = m_tmp.filePath(QStringLiteral("Beta-01-03-03-0900"));
        m_kb3 = m_tmp.filePath(QStringLiteral("Alpha-01-02-03-0900"));
        for (const QString &f : {m_kb1, m_kb2, m_kb3})
            QVERIFY(QDir().mkpath(f + QStringLiteral("/sales")));
        write("MailGroup.qxr", {"1@Alpha", "2@Beta", "3@Gamma"});
        write("Keyword.qxr", {"1@1@a1", "2@2@b1", "3@3@g1", "4@2@b2", "5@1@a2"});
        write("KBMailGroup.qxr", {"1@2@Beta-01-02-03-0900@" + m_kb1, "2@2@Beta-01-03-03-0900@" + m_kb2,
                                  "3@1@Alpha-01-02-03-0900@" + m_kb3});
        write("KBKeyword.qxr", {"1@1@sales", "2@2@sales", "3@3@sales", "4@1@shoes"});
    }

    void deletesKnowledgeBasesThenTheGroup_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QList<int>>("kbMailGroup"); // the original lines left, by kbId
        QTest::addColumn<QStringList>("kbKeyword");
        QTest::addColumn<QStringList>("mailGroup");
        QTest::addColumn<QStringList>("keyword");
        QTest::addColumn<QList<bool>>("foldersLeft");
        const QStringList allGroups{"1@Alpha", "2@Beta", "3@Gamma"};
        const QStringList allKeywords{"1@1@a1", "2@2@b1", "3@3@g1", "4@2@b2", "5@1@a2"};
        QTest::newRow("group without knowledge base")
            << 3 << QList<int>{} << QList<int>{1, 2, 3}
            << QStringList{"1@1@sales", "2@2@sales", "3@3@sales", "4@1@shoes"}
            << QStringList{"1@Alpha", "2@Beta"} << QStringList{"1@1@a1", "2@2@b1", "3@2@b2", "4@1@a2"}
            << QList<bool>{true, true, true};
        QTest::newRow("one of two") << 2 << QList<int>{0} << QList<int>{2, 3}
                                    << QStringList{"1@2@sales", "2@3@sales"} << allGroups << allKeywords
                                    << QList<bool>{false, true, true};
        QTest::newRow("two of two") << 2 << QList<int>{0, 1} << QList<int>{3} << QStringList{"1@3@sales"}
                                    << QStringList{"1@Alpha", "3@Gamma"}
                                    << QStringList{"1@1@a1", "2@3@g1", "3@1@a2"}
                                    << QList<bool>{false, false, true};
        QTest::newRow("listed, none selected")
            << 2 << QList<int>{} << QList<int>{1, 2, 3}
            << QStringList{"1@1@sales", "2@2@sales", "3@3@sales", "4@1@shoes"} << allGroups << allKeywords
            << QList<bool>{true, true, true};
    }
    void deletesKnowledgeBasesThenTheGroup()
    {
        QFETCH(int, group);
        QFETCH(QList<int>, selected);
        QFETCH(QList<int>, kbMailGroup);
        QFETCH(QStringList, kbKeyword);
        QFETCH(QStringList, mailGroup);
        QFETCH(QStringList, keyword);
        QFETCH(QList<bool>, foldersLeft);
        const QStringList folders{m_kb1, m_kb2, m_kb3};
        const QStringList original = lines("KBMailGroup.qxr");
        QStringList kbLinesLeft;
        for (int kbId : kbMailGroup)
            kbLinesLeft.append(original.at(kbId - 1));
        MsgBoxRecorder system;
        ModalRecorder modal;
        DeleteGroupId = group;
        auto *dialog = Forms::Show<frmDelMailGroup>();
        QVERIFY(!dialog->lstKB->isEnabled());
        Click(dialog, QStringLiteral("chkKB"));
        QVERIFY(dialog->lstKB->isEnabled());
        for (int row : selected)
            dialog->lstKB->setSelected(row, true);
        Click(dialog, QStringLiteral("cmdDel"));
        QVERIFY(system.requests.isEmpty());
        QVERIFY(modal.dialogs.isEmpty());
        QCOMPARE(lines("KBMailGroup.qxr"), kbLinesLeft);
        QCOMPARE(lines("KBKeyword.qxr"), kbKeyword);
        QCOMPARE(lines("MailGroup.qxr"), mailGroup);
        QCOMPARE(lines("Keyword.qxr"), keyword);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(QFileInfo::exists(folders.at(i)), foldersLeft.at(i));
        QVERIFY(Forms::IsLoaded<frmDelMailGroup>());
    }

    void listedEntryShowsNameAndFolder()
    {
        DeleteGroupId = 1;
        auto *dialog = Forms::Show<frmDelMailGroup>();
        QCOMPARE(dialog->cmbMailGroup->currentText(), QStringLiteral("Alpha"));
        QCOMPARE(dialog->lstKB->count(), 1);
        QCOMPARE(dialog->lstKB->text(0), QStringLiteral("Alpha-01-02-03-0900") +
                                                     QString(30, QLatin1Char(' ')) + QLatin1Char('!') +
                                                     m_kb3);
        // The folder after the padding stays out of sight: no sideways scrolling, no ellipsis.
        QCOMPARE(dialog->lstKB->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(dialog->lstKB->textElideMode(), Qt::ElideNone);
        QCOMPARE(dialog->lstKB->hiddenTail(), QString(30, QLatin1Char(' ')));
    }

    // A damaged line without its folder field is listed with an empty folder,
    // and deleting it touches nothing.
    void lineWithoutFolderIsListedAndNotDeleted()
    {
        ModalRecorder modal;
        write("MailGroup.qxr", {"1@Alpha", "2@Beta", "3@Gamma", "5@Delta"});
        QStringList kbLines = lines("KBMailGroup.qxr");
        kbLines.append(QStringLiteral("7@5@NoFolder"));
        write("KBMailGroup.qxr", kbLines);
        DeleteGroupId = 5;
        auto *dialog = Forms::Show<frmDelMailGroup>();
        QCOMPARE(dialog->lstKB->count(), 1);
        QCOMPARE(dialog->lstKB->text(0),
                 QStringLiteral("NoFolder") + QString(30, QLatin1Char(' ')) + QLatin1Char('!'));
        dialog->lstKB->setSelected(0, true);
        Click(dialog, QStringLiteral("cmdDel"));
        QCOMPARE(modal.messages.size(), 1);
        QVERIFY(modal.messages.first().contains(QStringLiteral("not the knowledge base's own folder")));
        QCOMPARE(lines("KBMailGroup.qxr"), kbLines);
        QCOMPARE(lines("MailGroup.qxr").size(), 4);
    }

    // With an unknown group nothing is listed, so a group chosen by hand
    // goes only when it really has no knowledge base left.
    void unknownGroupSelectsNothingAndDeleteFails()
    {
        MsgBoxRecorder system;
        ModalRecorder modal;
        DeleteGroupId = 9;
        auto *dialog = Forms::Show<frmDelMailGroup>();
        QCOMPARE(dialog->cmbMailGroup->currentIndex(), -1);
        dialog->cmbMailGroup->setCurrentIndex(1);
        QCOMPARE(dialog->lstKB->count(), 0);
        const QStringList kbLines = lines("KBMailGroup.qxr");
        Click(dialog, QStringLiteral("cmdDel"));
        QCOMPARE(modal.messages, QStringList{QStringLiteral(
                                     "The mail group still has knowledge bases, so it was not deleted.")});
        QCOMPARE(lines("MailGroup.qxr"), (QStringList{"1@Alpha", "2@Beta", "3@Gamma"}));
        QCOMPARE(lines("KBMailGroup.qxr"), kbLines);
        dialog->cmbMailGroup->setCurrentIndex(2);
        Click(dialog, QStringLiteral("cmdDel"));
        QCOMPARE(system.requests.size(), 0);
        QCOMPARE(lines("MailGroup.qxr"), (QStringList{"1@Alpha", "2@Beta"}));
        Click(dialog, QStringLiteral("cmdDel"));
        QCOMPARE(system.requests.size(), 1);
        QVERIFY(system.texts().first().startsWith(QStringLiteral("DelMailGroup->")));
        QCOMPARE(lines("MailGroup.qxr"), (QStringList{"1@Alpha", "2@Beta"}));
    }

    // A hand-edited row naming a folder that is not the knowledge base's own
    // deletes nothing and rewrites nothing.
    void foreignFolderIsNotDeleted_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("empty") << QString();
        QTest::newRow("root") << QStringLiteral("/");
        QTest::newRow("parent") << QStringLiteral("@tmp");
        QTest::newRow("other name") << QStringLiteral("@tmp/Beta-01-03-03-0900");
    }
    void foreignFolderIsNotDeleted()
    {
        QFETCH(QString, folder);
        folder.replace(QStringLiteral("@tmp"), m_tmp.path());
        write("KBMailGroup.qxr", {"3@1@Alpha-01-02-03-0900@" + folder});
        const QStringList before = lines("KBMailGroup.qxr");
        MsgBoxRecorder system;
        ModalRecorder modal;
        DeleteGroupId = 1;
        auto *dialog = Forms::Show<frmDelMailGroup>();
        dialog->lstKB->setSelected(0, true);
        Click(dialog, QStringLiteral("cmdDel"));
        QVERIFY(system.texts().isEmpty());
        QCOMPARE(modal.dialogs, QStringList{QStringLiteral("frmMsgBox")});
        QVERIFY(modal.messages.first().contains(QStringLiteral("not the knowledge base's own folder")));
        QCOMPARE(lines("KBMailGroup.qxr"), before);
        QCOMPARE(lines("MailGroup.qxr").size(), 3);
        for (const QString &f : {m_kb1, m_kb2, m_kb3})
            QVERIFY(QFileInfo::exists(f));
    }

    // The write breaks off after a few bytes: the catalogue keeps its old text.
    void interruptedRewriteKeepsTheOldCatalogue()
    {
        MsgBoxRecorder system;
        DeleteGroupId = 3;
        auto *dialog = Forms::Show<frmDelMailGroup>();
        const QByteArray before = bytesOf(catalogue("KBKeyword.qxr"));
        {
            FailingDisk disk(5, FailingDevice::FailsAt::Flush);
            Click(dialog, QStringLiteral("cmdDel"));
        }
        QCOMPARE(bytesOf(catalogue("KBKeyword.qxr")), before);
        QCOMPARE(lines("MailGroup.qxr").size(), 3);
        QCOMPARE(system.requests.size(), 1);
        QVERIFY(system.texts().first().startsWith(QStringLiteral("DelMailGroup->")));
    }

    void missingFolderIsReportedAndNothingIsRewritten()
    {
        MsgBoxRecorder system;
        QVERIFY(QDir(m_kb3).removeRecursively());
        DeleteGroupId = 1;
        auto *dialog = Forms::Show<frmDelMailGroup>();
        dialog->lstKB->setSelected(0, true);
        const QStringList before = lines("KBMailGroup.qxr");
        Click(dialog, QStringLiteral("cmdDel"));
        QCOMPARE(system.texts(), QStringList{QStringLiteral("DelMailGroup->Path not found")});
        QCOMPARE(lines("KBMailGroup.qxr"), before);
        QCOMPARE(lines("MailGroup.qxr").size(), 3);
    }
};

QTEST_MAIN(tst_frmDelMailGroup)
#include "tst_frmDelMailGroup.moc"
