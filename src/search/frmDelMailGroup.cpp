#include "search/frmDelMailGroup.h"

#include "knowledgebase/KBFolder.h"
#include "runtime/AnsiText.h"
#include "runtime/Handlers.h"
#include "runtime/RuntimeError.h"
#include "runtime/SystemMessageBox.h"
#include "shell/CatalogueLine.h"
#include "shell/CatalogueLists.h"
#include "shell/Controls.h"
#include "shell/ListBox.h"
#include "shell/ListRows.h"
#include "shell/MEmailExtractor.h"
#include "shell/ctrl_SkinableForm.h"
#include "shell/frmMsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <optional>
#include <utility>

using namespace MEmailExtractor;

namespace
{
QString fileOf(const char *name)
{
    return Catalogue::PathOf(QString::fromLatin1(name));
}

// The mail group of a KBMailGroup.qxr row; none when the field is no number.
std::optional<qint32> groupIdOf(const CatalogueLine &row)
{
    const QString group = row.Fields(3).at(0);
    std::optional<qint32> groupId;
    if (AnsiText::IsNumeric(group))
        ResumeNext([&] { groupId = AnsiText::ToInt32(group); });
    return groupId;
}
} // namespace

frmDelMailGroup::frmDelMailGroup()
{
    objSkinable = Controls::Window(this, QStringLiteral("frmDelMailGroup"), 6900, 5400);
    lblSel = Controls::Label(this, QStringLiteral("lblSel"), QStringLiteral("Select Mail Group"), 240, 690,
                             1950, 360);
    cmbMailGroup = Controls::Combo(this, QStringLiteral("cmbMailGroup"), 2250, 660, 4410, false, {}, 390);
    chkKB = Controls::Check(this, QStringLiteral("chkKB"), QStringLiteral("Delete knowledge Base"), 240, 1200,
                            4500, 360);
    lstKB = Controls::List(this, QStringLiteral("lstKB"), 240, 1620, 6420, 2250, true);
    // A row's folder follows its name after padding spaces: never drawn, never hinted at.
    lstKB->setTextElideMode(Qt::ElideNone);
    lstKB->setHiddenTail(QString(30, QLatin1Char(' ')));
    lstKB->setEnabled(false);
    lblNote = Controls::Label(
        this, QStringLiteral("lblNote"),
        QStringLiteral(
            "Note: Deleting Knowledgebase will delete all the contents of the knowledgebase folder."),
        240, 3960, 6420, 600);
    lblNote->setWordWrap(true);
    cmdDel =
        Controls::Button(this, QStringLiteral("cmdDel"), QStringLiteral("Delete"), 4020, 4770, 1260, 420);
    cmdCancel =
        Controls::Button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 5400, 4770, 1260, 420);
    for (ListBox **hidden : {&lstKBKey, &lstKBMG, &lstKey}) {
        *hidden = Controls::List(this, QString(), 0, 0, 1500, 450);
        (*hidden)->hide();
    }
    lstKBKey->setObjectName(QStringLiteral("lstKBKey"));
    lstKBMG->setObjectName(QStringLiteral("lstKBMG"));
    lstKey->setObjectName(QStringLiteral("lstKey"));
    Handlers::On(cmbMailGroup, &QComboBox::currentIndexChanged, this, QStringLiteral("cmbMailGroup_Click->"),
                 &frmDelMailGroup::cmbMailGroup_Click);
    Handlers::On(chkKB, &QCheckBox::clicked, this, QStringLiteral("chkKB_Click->"),
                 &frmDelMailGroup::chkKB_Click);
    Handlers::On(cmdDel, &QPushButton::clicked, this, QStringLiteral("DelMailGroup->"),
                 &frmDelMailGroup::cmdDel_Click);
    Handlers::On(cmdCancel, &QPushButton::clicked, this, QStringLiteral("cmdCancel_Click->"),
                 &frmDelMailGroup::cmdCancel_Click);
}

void frmDelMailGroup::Form_Load()
{
    Controls::Skin(objSkinable, this, 9);
    move(Twips::ToPx(ConfirmLeft), Twips::ToPx(ConfirmTop));
    LoadMailGroups();
    LoadKBKeywords();
    LoadKBMailGroups();
    if (!CatalogueLists::Load(lstKey, fileOf("Keyword.qxr"), CatalogueLists::RowText::AfterId))
        m_cataloguesWhole = false;
}

void frmDelMailGroup::LoadMailGroups()
{
    mLoaded = false;
    const bool whole = TrapErrors(
        [&] {
            const QSignalBlocker quiet(cmbMailGroup);
            Catalogue::EnsureFile(fileOf("MailGroup.qxr"));
            Catalogue::ForEachRow(fileOf("MailGroup.qxr"), [&](const CatalogueLine &row) {
                ListRows::AddItem(cmbMailGroup, row.rest, row.id);
            });
        },
        [](const RuntimeError &) {});
    if (!whole)
        m_cataloguesWhole = false;
    {
        const QSignalBlocker quiet(cmbMailGroup);
        cmbMailGroup->setCurrentIndex(-1);
    }
    const int chosen = cmbMailGroup->findData(QVariant::fromValue<qint32>(DeleteGroupId));
    if (chosen < 0)
        return;
    cmbMailGroup->setCurrentIndex(chosen);
    mLoaded = true;
    LoadKBList(DeleteGroupId);
}

// Group ids are compared as 32-bit numbers; a line that does not carry its
// fields is not listed.
void frmDelMailGroup::LoadKBList(qint32 MailGroupId)
{
    TrapErrors(
        [&] {
            Catalogue::EnsureFile(fileOf("KBMailGroup.qxr"));
            Catalogue::ForEachRow(fileOf("KBMailGroup.qxr"), [&](const CatalogueLine &row) {
                if (groupIdOf(row) != MailGroupId)
                    return;
                const QStringList fields = row.Fields(3);
                lstKB->addItem(fields.at(1) + QString(30, QLatin1Char(' ')) + QLatin1Char('!') + fields.at(2),
                               row.id);
            });
        },
        [](const RuntimeError &) {});
}

void frmDelMailGroup::LoadKBKeywords()
{
    if (!CatalogueLists::Load(lstKBKey, fileOf("KBKeyword.qxr"), CatalogueLists::RowText::AfterId))
        m_cataloguesWhole = false;
}

void frmDelMailGroup::LoadKBMailGroups()
{
    if (!CatalogueLists::Load(lstKBMG, fileOf("KBMailGroup.qxr"), CatalogueLists::RowText::WholeLine))
        m_cataloguesWhole = false;
}

void frmDelMailGroup::cmbMailGroup_Click()
{
    if (!mLoaded)
        return;
    lstKB->clear();
    const int chosen = cmbMailGroup->currentIndex();
    if (chosen >= 0)
        LoadKBList(ListRows::ItemData(cmbMailGroup, chosen));
}

void frmDelMailGroup::chkKB_Click()
{
    lstKB->setEnabled(chkKB->isChecked());
}

void frmDelMailGroup::SaveKBKeywords()
{
    Catalogue::Rewrite(fileOf("KBKeyword.qxr"), CatalogueLists::Renumbered(lstKBKey));
}

void frmDelMailGroup::SaveKBMailGroups()
{
    Catalogue::Rewrite(fileOf("KBMailGroup.qxr"), lstKBMG->texts());
}

void frmDelMailGroup::SaveKeywords()
{
    Catalogue::Rewrite(fileOf("Keyword.qxr"), CatalogueLists::Renumbered(lstKey));
}

void frmDelMailGroup::SaveMailGroups()
{
    QStringList lines;
    for (int i = 0; i < cmbMailGroup->count(); ++i)
        lines.append(QString::number(ListRows::ItemData(cmbMailGroup, i)) + QLatin1Char('@') +
                     cmbMailGroup->itemText(i));
    Catalogue::Rewrite(fileOf("MailGroup.qxr"), lines);
}

void frmDelMailGroup::deleteSelectedKnowledgeBases()
{
    CatalogueLists::RemoveRows(lstKB, [&](int row) {
        if (!lstKB->isSelected(row))
            return false;
        const qint32 kbId = lstKB->itemData(row);
        const QString text = lstKB->text(row);
        const QString folder = text.mid(text.indexOf(QLatin1Char('!')) + 1);
        const QString kbName = CatalogueLists::KnowledgeBaseName(lstKBMG, kbId);
        if (!KBFolder::IsOwnFolder(folder, kbName)) {
            // Told in plain words, and the press ends here as for an error.
            m_refusal = KBFolder::NotOwnFolderMessage(folder);
            Raise(75);
        }
        KBFolder::DeleteWithForce(folder);
        CatalogueLists::RemoveRows(lstKBKey, [&](int key) {
            return CatalogueLists::LeadingNumber(lstKBKey->text(key)) == kbId;
        });
        CatalogueLists::RemoveRows(lstKBMG, [&](int i) { return lstKBMG->itemData(i) == kbId; });
        return true;
    });
}

void frmDelMailGroup::cmdDel_Click()
{
    if (!m_cataloguesWhole) {
        frmMsgBox::Show(QStringLiteral("A catalogue has a damaged line, so nothing was deleted."));
        return;
    }
    TrapErrors(
        [&] {
            deleteSelectedKnowledgeBases();
            SaveKBKeywords();
            SaveKBMailGroups();
            if (lstKB->count() > 0)
                return;
            const int chosen = cmbMailGroup->currentIndex();
            if (chosen < 0)
                Raise(381, QStringLiteral("Invalid property array index"));
            const qint32 groupId = ListRows::ItemData(cmbMailGroup, chosen);
            // A group chosen here by hand has its knowledge bases not listed;
            // deleting it would leave them to a group that is gone.
            for (int i = 0; i < lstKBMG->count(); ++i)
                if (groupIdOf(CatalogueLine::Parse(lstKBMG->text(i))) == groupId) {
                    frmMsgBox::Show(
                        QStringLiteral("The mail group still has knowledge bases, so it was not deleted."));
                    return;
                }
            CatalogueLists::RemoveRows(lstKey, [&](int row) {
                return CatalogueLists::LeadingNumber(lstKey->text(row)) == groupId;
            });
            {
                const QSignalBlocker quiet(cmbMailGroup);
                cmbMailGroup->removeItem(chosen);
                cmbMailGroup->setCurrentIndex(-1);
            }
            SaveKeywords();
            SaveMailGroups();
        },
        [this](const RuntimeError &e) {
            if (!m_refusal.isEmpty())
                frmMsgBox::Show(std::exchange(m_refusal, QString()));
            else if (e.number == 70)
                frmMsgBox::Show(QStringLiteral("Cannot delete, the file is in use"));
            else
                MsgBox(QStringLiteral("DelMailGroup->") + e.description);
        });
}

void frmDelMailGroup::cmdCancel_Click()
{
    close();
}
