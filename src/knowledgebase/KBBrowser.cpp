#include "knowledgebase/KBBrowser.h"

#include "knowledgebase/KBFolder.h"
#include "knowledgebase/clsIOFile.h"
#include "platform/ConnectionProbe.h"
#include "platform/WebBrowser.h"
#include "runtime/AnsiText.h"
#include "runtime/NumberedFiles.h"
#include "runtime/RuntimeError.h"
#include "runtime/Settings.h"
#include "shell/CatalogueLine.h"
#include "shell/ListBox.h"
#include "shell/ListRows.h"
#include "shell/MEmailExtractor.h"
#include "shell/frmDel.h"
#include "shell/frmMsgBox.h"
#include "shell/frmViewer.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>

#include <limits>

using namespace MEmailExtractor;

namespace
{
QString KBMailGroupFile()
{
    return Catalogue::PathOf(QStringLiteral("KBMailGroup.qxr"));
}
QString KBKeywordFile()
{
    return Catalogue::PathOf(QStringLiteral("KBKeyword.qxr"));
}

// The date separator of the user's short date format.
QString DateSeparator()
{
    for (const QChar c : QLocale::system().dateFormat(QLocale::ShortFormat))
        if (!c.isLetter() && c != QLatin1Char(' ') && c != QLatin1Char('\''))
            return QString(c);
    return QStringLiteral("/");
}
} // namespace

KBBrowser::KBBrowser(frmViewer &viewer) : v(viewer) {}

KBBrowser::~KBBrowser() = default;

// ---- the lists

void KBBrowser::LoadKB()
{
    LoadKnowledgeBases();
    if (v.cmbMailList->count() == 0) {
        ShowPlaceholderPage(frmViewer::PlaceholderPage());
        for (QPushButton *button : {v.cmdFirst, v.cmdPrevious, v.cmdNext, v.cmdLast, v.cmdDel, v.cmdView})
            button->setEnabled(false);
    }
}

void KBBrowser::LoadKnowledgeBases()
{
    v.cmbMailList->clear();
    v.cmbKeyword->clear();
    const QString path = KBMailGroupFile();
    Catalogue::EnsureFile(path);
    qint32 lastId = 0;
    bool anyRow = false;
    bool firstSelected = false;
    for (const QString &plain : Catalogue::ReadPlainLines(path)) {
        if (!CatalogueLine::IsBlank(plain)) {
            const CatalogueLine row = CatalogueLine::Parse(plain);
            v.cmbMailList->addItem(row.Fields(3).value(1), row.id);
            lastId = row.id;
            anyRow = true;
        }
        if (v.cmbMailList->count() == 0) {
            ShowPlaceholderPage(frmViewer::PlaceholderPage());
            v.cmdDelKB->setEnabled(false);
        } else if (!firstSelected) {
            // Selecting the entry that is already selected raises no Click.
            firstSelected = true;
            v.cmbMailList->setCurrentIndex(0);
            cmbMailList_Click();
        }
    }
    if (anyRow && lastId == std::numeric_limits<qint32>::max())
        Raise(6);
    NextKBId = anyRow ? lastId + 1 : 1;
    // Deleting is offered exactly while there is a knowledge base to delete.
    v.cmdDelKB->setEnabled(v.cmbMailList->count() > 0);
}

bool KBBrowser::DeletableKB() const
{
    // The knowledge base that carries NextKBId is the one the harvester
    // registered after the list was loaded, and may be writing into.
    return v.cmbMailList->currentData().toInt() != NextKBId;
}

void KBBrowser::cmbMailList_Click()
{
    TrapErrors(QStringLiteral("cmbMailList->"), [&] {
        if (v.cmbMailList->count() == 0)
            return;
        const qint32 id = v.cmbMailList->currentData().toInt();
        v.cmdDel->setEnabled(DeletableKB());
        v.cmbKeyword->clear();
        m_KBPath = GetKBPath(id);
        LoadKeywordsOfKB(id);
    });
}

QString KBBrowser::GetKBPath(qint32 kbId)
{
    const QString path = KBMailGroupFile();
    Catalogue::EnsureFile(path);
    for (const QString &plain : Catalogue::ReadPlainLines(path)) {
        if (CatalogueLine::IsBlank(plain))
            continue;
        const CatalogueLine row = CatalogueLine::Parse(plain);
        if (row.id == kbId)
            return row.Fields(3).value(2);
    }
    return QString();
}

void KBBrowser::LoadKeywordsOfKB(qint32 kbId)
{
    const QString path = KBKeywordFile();
    Catalogue::EnsureFile(path);
    for (const QString &plain : Catalogue::ReadPlainLines(path)) {
        if (CatalogueLine::IsBlank(plain))
            continue;
        const CatalogueLine row = CatalogueLine::Parse(plain);
        const QStringList fields = row.Fields(2);
        if (AnsiText::ToInt32(fields.value(0)) == kbId)
            ListRows::AddItem(v.cmbKeyword, fields.value(1), row.id);
    }
    if (v.cmbKeyword->count() > 0) {
        v.cmbKeyword->setCurrentIndex(0);
        cmbKeyword_Click();
    }
}

void KBBrowser::cmbKeyword_Click()
{
    QPointer<frmViewer> viewer = &v;
    TrapErrors(QStringLiteral("cmbKeyword->"), [&] {
        m_KeywordPath = m_KBPath + QLatin1Char('/') + v.cmbKeyword->currentText();
        KBCurrentFolder = m_KeywordPath;
        const QList<QPushButton *> recordButtons = {v.cmdView, v.cmdFirst, v.cmdPrevious, v.cmdNext,
                                                    v.cmdLast};
        if (!QFileInfo(m_KeywordPath + QStringLiteral("/index.qxr")).isFile()) {
            frmMsgBox::Show(QStringLiteral("No matching records found for the selected keyword."));
            if (!viewer)
                return;
            ShowPlaceholderPage(frmViewer::NoRecordsPage());
            v.lblNum->setText(QStringLiteral("0"));
            v.lblTotalNum->setText(QStringLiteral("0"));
            for (QLabel *label : {v.lblData1, v.lblData2, v.lblData3})
                label->clear();
            v.cmdDel->setEnabled(false);
            for (QPushButton *button : recordButtons)
                button->setEnabled(false);
            return;
        }
        m_IOFile = std::make_unique<clsIOFile>();
        m_IOFile->OpenFile(m_KeywordPath, QStringLiteral("index.qxr"));
        m_IOFile->MoveFirst();
        PopulateDetails();
        v.cmdDel->setEnabled(DeletableKB());
        for (QPushButton *button : recordButtons)
            button->setEnabled(true);
    });
}

// ---- the records

clsIOFile &KBBrowser::Cursor()
{
    if (!m_IOFile)
        Raise(91);
    return *m_IOFile;
}

void KBBrowser::PopulateDetails()
{
    TrapErrors(QStringLiteral("PopulateDetails->"), [&] {
        clsIOFile &cursor = Cursor();
        v.lblTotalNum->setText(QString::number(cursor.RowCount()));
        if (cursor.RowCount() == 0) {
            ShowPlaceholderPage(frmViewer::NoRecordsPage());
            return;
        }
        const QString line = AnsiText::Decode(ScrambleBytes(cursor.GetDataFromRow(0)));
        const int p = AnsiText::InStr(1, line, QStringLiteral("##"));
        if (p == 0)
            Raise(5);
        v.lblData1->setText(line.left(p));
        v.lblData2->setText(line.mid(p + 1));
        v.lblNum->setText(QString::number(cursor.CurrentRow()));
        m_CurrentRow = cursor.CurrentRow();

        const QString page =
            m_KeywordPath + QLatin1Char('/') + v.lblData1->text().chopped(1) + QStringLiteral(".htm");
        m_recordPage = WebBrowser::AddressOf(page).toString();
        v.webPage->Navigate(page);
        v.lblCreatedOn->move(v.lblPage->x(), v.lblCreatedOn->y());
        v.lblCreatedOn->setText(QStringLiteral("Content as on: ") + GetDateofCreation(page));
        v.lblCreatedOn->show();
    });
}

QString KBBrowser::GetDateofCreation(const QString &Path)
{
    const QFileInfo info(Path);
    if (!info.exists())
        Raise(53);
    const QString sep = DateSeparator();
    return info.lastModified().toLocalTime().toString(QStringLiteral("MM'%1'dd'%1'yyyy").arg(sep));
}

void KBBrowser::Move(void (clsIOFile::*move)())
{
    (Cursor().*move)();
    PopulateDetails();
}

void KBBrowser::cmdFirst_Click()
{
    TrapErrors(QStringLiteral("cmdFirst->"), [&] { Move(&clsIOFile::MoveFirst); });
}

void KBBrowser::cmdPrevious_Click()
{
    TrapErrors(QStringLiteral("cmdPrevious->"), [&] { Move(&clsIOFile::MovePrevious); });
}

void KBBrowser::cmdNext_Click()
{
    TrapErrors(QStringLiteral("cmdNext->"), [&] { Move(&clsIOFile::MoveNext); });
}

void KBBrowser::cmdLast_Click()
{
    TrapErrors(QStringLiteral("cmdLast->"), [&] { Move(&clsIOFile::MoveLast); });
}

void KBBrowser::cmdDel_Click()
{
    QPointer<frmViewer> viewer = &v;
    TrapErrors(QStringLiteral("cmdDel->"), [&] {
        const qint32 rows = Cursor().RowCount();
        const bool lastOfSeveralKeywords = rows == 1 && v.cmbKeyword->count() >= 2;
        // A record or keyword goes only from the knowledge base's own files:
        // a link may lead anywhere.
        if ((rows >= 2 || lastOfSeveralKeywords) &&
            KBFolder::IsAnyLink({m_KBPath, m_KeywordPath, m_KeywordPath + QStringLiteral("/index.qxr")})) {
            frmMsgBox::Show(KBFolder::NotOwnFolderMessage(m_KeywordPath));
            return;
        }
        if (rows >= 2) {
            Cursor().DeleteRow(m_CurrentRow);
        } else if (lastOfSeveralKeywords) {
            const QString keywordFolder = m_KeywordPath;
            const QString keyword = v.cmbKeyword->currentText();
            LoadKBKeyList();
            RemoveKBKeyword();
            cmbMailList_Click();
            if (!viewer)
                return;
            // Only a folder of the knowledge base's own goes.
            if (KBFolder::IsStorableName(keyword) && QFileInfo(keywordFolder).isDir())
                ResumeNext([&] { KBFolder::DeleteWithForce(keywordFolder); });
            // A first keyword without records has shown so already, and the
            // cursor left from before reads the folder just deleted.
            if (!QFileInfo(m_KeywordPath + QStringLiteral("/index.qxr")).isFile())
                return;
        } else if (rows == 1) {
            cmdDelKB_Click();
        }
        PopulateDetails();
    });
}

void KBBrowser::LoadKBKeyList()
{
    v.lstKBKeyList->clear();
    const QString path = KBKeywordFile();
    Catalogue::EnsureFile(path);
    for (const QString &plain : Catalogue::ReadPlainLines(path)) {
        if (CatalogueLine::IsBlank(plain))
            continue;
        v.lstKBKeyList->addItem(plain, CatalogueLine::Parse(plain).id);
    }
}

void KBBrowser::RemoveKBKeyword()
{
    NumberedFiles::CloseAll();
    const qint32 removed = v.cmbKeyword->currentData().toInt();
    QStringList kept;
    for (int row = 0; row < v.lstKBKeyList->count(); ++row)
        if (v.lstKBKeyList->itemData(row) != removed)
            kept.append(v.lstKBKeyList->text(row));
    const QString path = KBKeywordFile();
    Catalogue::EnsureFile(path);
    Catalogue::Rewrite(path, kept);
}

void KBBrowser::cmdDelKB_Click()
{
    TrapErrors(QStringLiteral("cmdDelKB->"), [&] {
        if (v.cmbMailList->count() == 0 || v.cmbMailList->currentIndex() < 0)
            return;
        DeleteKBPath = m_KBPath;
        DeleteKBId = v.cmbMailList->currentData().toInt();
        ConfirmMode = 10;
        ConfirmText = QStringLiteral("Do you wish to permanently delete ") +
                      AnsiText::TrimBlanks(v.cmbMailList->currentText()) + QStringLiteral(" Knowledgbase?");
        frmDel::Ask();
    });
}

void KBBrowser::ShowPlaceholderPage(const QString &page)
{
    m_recordPage.clear();
    // Already shown: a catalogue of blank lines asks for it once per line.
    if (v.webPage->LocationURL() != WebBrowser::AddressOf(page).toString())
        v.webPage->Navigate(page);
}

// ---- the browser pane

void KBBrowser::cmdBrowse_Click()
{
    TrapErrors(QStringLiteral("KBBrowse->"), [&] {
        const QString address = AnsiText::TrimBlanks(v.txtURL->text());
        if (address.isEmpty()) {
            frmMsgBox::Show(QStringLiteral("Please enter URL."));
            return;
        }
        m_recordPage.clear();
        v.webPage->Navigate(address);
    });
}

void KBBrowser::txtURL_KeyPress(int KeyAscii)
{
    if (KeyAscii == 13)
        cmdBrowse_Click();
}

void KBBrowser::cmdView_Click()
{
    TrapErrors(QStringLiteral("cmdView->"), [&] {
        if (!ConnectionProbe::InternetCheckConnection(Settings::ConnectionProbeURL())) {
            frmMsgBox::Show(QStringLiteral("Not connected To the internet."));
            return;
        }
        v.lblCreatedOn->move(v.lblPage->x(), v.lblCreatedOn->y());
        v.lblCreatedOn->hide();
        m_recordPage.clear();
        v.webPage->Navigate(AnsiText::TrimBlanks(v.lblData2->text()));
    });
}

void KBBrowser::cmdBack_Click()
{
    v.webPage->GoBack();
}

void KBBrowser::cmdForward_Click()
{
    v.webPage->GoForward();
}

void KBBrowser::cmdStop_Click()
{
    v.webPage->Stop();
}

void KBBrowser::webPage_CommandStateChange(int Command, bool Enable)
{
    ResumeNext([&] {
        QPushButton *live = nullptr;
        QPushButton *twin = nullptr;
        if (Command == WebBrowser::CSC_NAVIGATEFORWARD) {
            live = v.cmdForward;
            twin = v.cmdForward1;
        } else if (Command == WebBrowser::CSC_NAVIGATEBACK) {
            live = v.cmdBack;
            twin = v.cmdBack1;
        } else {
            return;
        }
        live->setEnabled(Enable);
        live->setVisible(Enable);
        twin->setVisible(!Enable);
    });
}

void KBBrowser::webPage_DownloadBegin()
{
    v.lblCreatedOn->hide();
    v.lblPage->show();
}

void KBBrowser::webPage_DownloadComplete()
{
    ResumeNext([&] { v.lblPage->hide(); });
    // The browser reports a load's start after Navigate has returned, so the
    // saved copy's date, hidden by that start, is shown again here.
    ResumeNext([&] {
        if (!m_recordPage.isEmpty() && v.webPage->LocationURL() == m_recordPage)
            v.lblCreatedOn->show();
    });
}

void KBBrowser::webPage_NewWindow2(WebBrowser *&ppDisp, bool &Cancel)
{
    ppDisp = v.Webpage3;
    Cancel = false;
}
