#include "harvester/HarvesterLists.h"

#include "harvester/frmMain.h"
#include "parsing/ListRowIndex.h"
#include "runtime/AnsiText.h"
#include "shell/Forms.h"
#include "shell/ListBox.h"
#include "shell/MEmailExtractor.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace
{
// The selected rows' texts; a row with a character outside windows-1252
// can occur in no page and is left out.
QList<QByteArray> SelectedTexts(const ListBox *list)
{
    QList<QByteArray> out;
    for (const int row : list->selectedRows()) {
        const QString text = list->text(row);
        if (AnsiText::IsEncodable(text))
            out.append(AnsiText::Encode(text));
    }
    return out;
}
} // namespace

HarvesterLists::HarvesterLists(frmMain &window)
    : w(window), m_context{MEmailExtractor::FilterList,     MEmailExtractor::EmailDictionary,
                           MEmailExtractor::LinkDictionary, MEmailExtractor::HrefRegex,
                           MEmailExtractor::EmailRegex,     MEmailExtractor::LeadCount,
                           MEmailExtractor::LinkQueueMode,  MEmailExtractor::MainLinksFound,
                           MEmailExtractor::EmptyPageWaited}
{
}

ParsingContext &HarvesterLists::Context()
{
    return m_context;
}

QObject *HarvesterLists::ListsOwner()
{
    return &w;
}

bool HarvesterLists::ListsLoaded()
{
    return Forms::Find<frmMain>() == &w;
}

bool HarvesterLists::SearchEnginesChosen()
{
    return w.optSearchType[0]->isChecked();
}

QList<QByteArray> HarvesterLists::SelectedDomains()
{
    return SelectedTexts(w.lstDomains);
}

void HarvesterLists::AppendURLList(const QByteArray &link)
{
    w.lstURLList->addItem(AnsiText::Decode(link));
}

void HarvesterLists::AppendResult(const QByteArray &link)
{
    w.lstResult->addItem(AnsiText::Decode(link));
}

void HarvesterLists::AppendDetails(const QByteArray &link)
{
    w.lstDetails->addItem(AnsiText::Decode(link));
}

qint32 HarvesterLists::ResultCount()
{
    return w.lstResult->count();
}

qint16 HarvesterLists::ExcludeOption()
{
    if (w.optExclude[0]->isChecked())
        return 0;
    if (w.optExclude[1]->isChecked())
        return 1;
    return -1;
}

QList<QByteArray> HarvesterLists::SelectedExcludedTypes()
{
    return SelectedTexts(w.lstEmail);
}

QList<QByteArray> HarvesterLists::SelectedIncludedTypes()
{
    return SelectedTexts(w.lstIncEmail);
}

bool HarvesterLists::MailListHas(const QByteArray &address)
{
    if (!m_mailListIndex)
        m_mailListIndex = new ListRowIndex(w.lstMailList->model(), &w);
    return m_mailListIndex->Contains(AnsiText::Decode(address));
}

void HarvesterLists::AppendMailList(const QByteArray &address)
{
    w.lstMailList->addItem(AnsiText::Decode(address));
}

QString HarvesterLists::LeadsLimitText()
{
    return w.cmbEmail->currentText();
}

void HarvesterLists::ShowLeadCount(qint32 count)
{
    w.lblNumMails->setText(QString::number(count));
}
