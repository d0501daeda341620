#include "parsing/ListRowIndex.h"
#include "search/frmMain.h"
#include "runtime/AnsiText.h"
#include "shell/ListRows.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace
{
// The selected rows' texts; a row with a character outside windows-1252
// can occur in no page and is left out.
QList<QByteArray> SelectedTexts(const QListWidget *list)
{
    QList<QByteArray> out;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem *item = list->item(row);
        if (item->isSelected() && AnsiText::IsEncodable(item->text()))
            out.append(AnsiText::Encode(item->text()));
    }
    return out;
}
} // namespace

QObject *frmMain::ListsOwner()
{
    return this;
}

bool frmMain::SearchEnginesChosen()
{
    return optSearchType[0]->isChecked();
}

QList<QByteArray> frmMain::SelectedDomains()
{
    return SelectedTexts(lstDomains);
}

void frmMain::AppendURLList(const QByteArray &link)
{
    ListRows::AddItem(lstURLList, AnsiText::Decode(link));
}

void frmMain::AppendResult(const QByteArray &link)
{
    ListRows::AddItem(lstResult, AnsiText::Decode(link));
}

void frmMain::AppendDetails(const QByteArray &link)
{
    ListRows::AddItem(lstDetails, AnsiText::Decode(link));
}

qint32 frmMain::ResultCount()
{
    return lstResult->count();
}

qint16 frmMain::ExcludeOption()
{
    if (optExclude[0]->isChecked())
        return 0;
    if (optExclude[1]->isChecked())
        return 1;
    return -1;
}

QList<QByteArray> frmMain::SelectedExcludedTypes()
{
    return SelectedTexts(lstEmail);
}

QList<QByteArray> frmMain::SelectedIncludedTypes()
{
    return SelectedTexts(lstIncEmail);
}

bool frmMain::MailListHas(const QByteArray &address)
{
    if (!m_mailListIndex)
        m_mailListIndex = new ListRowIndex(lstMailList->model(), this);
    return m_mailListIndex->Contains(AnsiText::Decode(address));
}

void frmMain::AppendMailList(const QByteArray &address)
{
    ListRows::AddItem(lstMailList, AnsiText::Decode(address));
}

QString frmMain::LeadsLimitText()
{
    return cmbEmail->currentText();
}

void frmMain::ShowLeadCount(qint32 count)
{
    lblNumMails->setText(QString::number(count));
}
