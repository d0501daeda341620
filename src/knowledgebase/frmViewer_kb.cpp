#include "shell/frmViewer.h"

#include "platform/WebBrowser.h"
#include "shell/CatalogueLine.h"
#include "shell/MEmailExtractor.h"
#include "runtime/RuntimeError.h"

#include <QComboBox>
#include <QPushButton>

#include <limits>

void frmViewer::LoadKB()
{
    LoadKnowledgeBases();
    if (cmbMailList->count() == 0) {
        ShowPlaceholderPage();
        for (QPushButton *button : {cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdDel, cmdView})
            button->setEnabled(false);
    }
}

void frmViewer::LoadKnowledgeBases()
{
    cmbMailList->clear();
    cmbKeyword->clear();
    const QString path = Catalogue::PathOf(QStringLiteral("KBMailGroup.qxr"));
    Catalogue::EnsureFile(path);
    qint32 lastId = 0;
    bool anyRow = false;
    bool firstSelected = false;
    for (const QString &plain : Catalogue::ReadPlainLines(path)) {
        if (!CatalogueLine::IsBlank(plain)) {
            const CatalogueLine row = CatalogueLine::Parse(plain);
            cmbMailList->addItem(row.Fields(3).value(1), row.id);
            lastId = row.id;
            anyRow = true;
        }
        if (cmbMailList->count() == 0) {
            ShowPlaceholderPage();
            cmdDelKB->setEnabled(false);
        } else if (!firstSelected) {
            // Selecting the entry that is already selected raises no Click.
            firstSelected = true;
            cmbMailList->setCurrentIndex(0);
            cmbMailList_Click();
        }
    }
    if (anyRow && lastId == std::numeric_limits<qint32>::max())
        Raise(6);
    MEmailExtractor::NextKBId = anyRow ? lastId + 1 : 1;
    // Deleting is offered exactly while there is a knowledge base to delete.
    cmdDelKB->setEnabled(cmbMailList->count() > 0);
}

void frmViewer::cmbMailList_Click()
{
    TrapErrors(QStringLiteral("cmbMailList->"), [&] {
        if (cmbMailList->count() == 0)
            return;
        const qint32 id = cmbMailList->currentData().toInt();
        if (id != MEmailExtractor::NextKBId)
            cmdDel->setEnabled(true);
        cmbKeyword->clear();
        m_KBPath = GetKBPath(id);
    });
}

QString frmViewer::GetKBPath(qint32 kbId)
{
    const QString path = Catalogue::PathOf(QStringLiteral("KBMailGroup.qxr"));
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

void frmViewer::ShowPlaceholderPage()
{
    // Already shown: a catalogue of blank lines asks for it once per line.
    if (webPage->LocationURL() != WebBrowser::AddressOf(PlaceholderPage()).toString())
        webPage->Navigate(PlaceholderPage());
}
