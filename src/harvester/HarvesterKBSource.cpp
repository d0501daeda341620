#include "harvester/HarvesterKBSource.h"

#include "runtime/RuntimeError.h"
#include "harvester/frmMain.h"
#include "shell/ListBox.h"
#include "shell/ListRows.h"
#include "shell/frmViewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

HarvesterKBSource::HarvesterKBSource(frmMain &window) : w(window) {}

QObject *HarvesterKBSource::Owner()
{
    return &w;
}

bool HarvesterKBSource::BuildKB()
{
    return w.chkKB->isChecked();
}

bool HarvesterKBSource::CreateFavorites()
{
    return w.chkFavorites->isChecked();
}

QString HarvesterKBSource::KBPathText()
{
    return w.txtPath->text();
}

int HarvesterKBSource::TaxonomyCount()
{
    return w.lstTaxonomy->count();
}

QString HarvesterKBSource::TaxonomyItem(int row)
{
    if (row < 0 || row >= w.lstTaxonomy->count())
        Raise(9);
    return w.lstTaxonomy->text(row);
}

bool HarvesterKBSource::TaxonomySelected(int row)
{
    return w.lstTaxonomy->isSelected(row);
}

qint16 HarvesterKBSource::SearchType()
{
    return w.SearchType();
}

qint16 HarvesterKBSource::MailGroupOption()
{
    for (qint16 i = 0; i < 2; ++i)
        if (w.optSearch[i]->isChecked())
            return i;
    return -1;
}

QString HarvesterKBSource::NewMailGroupText()
{
    return w.txtMailGrName->text();
}

QString HarvesterKBSource::ChosenMailGroupText()
{
    return w.cmbSearchList->currentText();
}

qint32 HarvesterKBSource::ChosenMailGroupId()
{
    const int row = w.cmbSearchList->currentIndex();
    if (row < 0)
        Raise(9);
    return ListRows::ItemData(w.cmbSearchList, row);
}

void HarvesterKBSource::KnowledgeBaseAdded(const QString &name, qint32 kbId)
{
    if (frmViewer *viewer = Forms::Find<frmViewer>())
        ListRows::AddItem(viewer->cmbMailList, name, kbId);
}
