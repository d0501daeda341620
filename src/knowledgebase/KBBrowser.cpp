#include "knowledgebase/KBBrowser.h"

#include "shell/frmViewer.h"

#include "platform/WebBrowser.h"
#include "shell/CatalogueLine.h"
#include "shell/MEmailExtractor.h"
#include "runtime/RuntimeError.h"

#include <QComboBox>
#include <QPushButton>

#include <limits>

KBBrowser::KBBrowser(frmViewer &viewer) : v(viewer) {}

void KBBrowser::LoadKB()
{
    LoadKnowledgeBases();
    if (v.cmbMailList->count() == 0) {
        ShowPlaceholderPage();
        for (QPushButton *button : {v.cmdFirst, v.cmdPrevious, v.cmdNext, v.cmdLast, v.cmdDel, v.cmdView})
            button->setEnabled(false);
    }
}

void KBBrowser::LoadKnowledgeBases()
{
    v.cmbMailList->clear();
    v.cmbKeyword->clear();
    const QString path = Catalogue::PathOf(QStringLiteral("KBMailGroup.qxr"));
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
            ShowPlaceholderPage();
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
    MEmailExtractor::NextKBId = anyRow ? lastId + 1 : 1;
    // Deleting is offered exactly while there is a knowledge base to delete.
    v.cmdDelKB->setEnabled(v.cmbMailList->count() > 0);
}

void KBBrowser::cmbMailList_Click()
{
    TrapErrors(QStringLiteral("cmbMailList->"), [&] {
        if (v.cmbMailList->count() == 0)
            return;
        const qint32 id = v.cmbMailList->currentData().toInt();
        if (id != MEmailExtractor::NextKBId)
            v.cmdDel->setEnabled(true);
        v.cmbKeyword->clear();
        m_KBPath = GetKBPath(id);
    });
}

QString KBBrowser::GetKBPath(qint32 kbId)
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

void KBBrowser::ShowPlaceholderPage()
{
    // Already shown: a catalogue of blank lines asks for it once per line.
    if (v.webPage->LocationURL() != WebBrowser::AddressOf(frmViewer::PlaceholderPage()).toString())
        v.webPage->Navigate(frmViewer::PlaceholderPage());
}
