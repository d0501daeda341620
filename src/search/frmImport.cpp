#include "search/frmImport.h"

#include "parsing/ExtractorLists.h"
#include "parsing/Import_Bookmark.h"
#include "platform/Platform.h"
#include "runtime/AnsiText.h"
#include "runtime/Handlers.h"
#include "runtime/RuntimeError.h"
#include "shell/Controls.h"
#include "shell/ctrl_SkinableForm.h"
#include "shell/frmMsgBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

frmImport::frmImport()
{
    objSkinable = Controls::Window(this, QStringLiteral("frmImport"), 6300, 2250);
    setWindowTitle(QStringLiteral("Import Bookmark"));
    Controls::Label(this, QString(), QStringLiteral("Bookmark file:"), 210, 750, 5880);
    txtPath = Controls::TextBox(this, QStringLiteral("txtPath"), 210, 1080, 4500, 390);
    cmdBrowse =
        Controls::Button(this, QStringLiteral("cmdBrowse"), QStringLiteral("&Browse"), 4830, 1080, 1260);
    cmdBrowse->setAutoDefault(false);
    cmdExtract = Controls::Button(this, QStringLiteral("cmdExtract"), QStringLiteral("&Add Bookmarks"), 4290,
                                  1650, 1800, 420);
    cmdExtract->setAutoDefault(false);
    Handlers::On(cmdBrowse, &QPushButton::clicked, this, QStringLiteral("cmdBrowse_Click->"),
                 &frmImport::cmdBrowse_Click);
    // Add Bookmarks reports its errors by their description alone.
    Handlers::On(cmdExtract, &QPushButton::clicked, this, QString(), &frmImport::cmdExtract_Click);
}

frmImport::~frmImport() = default;

void frmImport::SetHarvesterLists(ExtractorLists &lists)
{
    m_lists = &lists;
    m_listsGuard = std::make_unique<ListsGuard>(lists);
}

void frmImport::Form_Load()
{
    Controls::Skin(objSkinable, this, 3);
}

void frmImport::cmdBrowse_Click()
{
    const QString chosen = Platform::GetFileName(Platform::FileDialogRequest{});
    if (!chosen.isEmpty())
        m_fileName = chosen;
    txtPath->setText(m_fileName);
}

void frmImport::cmdExtract_Click()
{
    QPointer<frmImport> self = this;
    const bool done = TrapErrors(QString(), [&] {
        const QString path = AnsiText::TrimBlanks(txtPath->text());
        if (path.isEmpty()) {
            frmMsgBox::Show(QStringLiteral("Please enter path of the file."));
            return;
        }
        const QByteArray html = Import_Bookmark::ReadWholeFile(path);
        // The scan yields; a second click meanwhile would import the file twice.
        cmdExtract->setEnabled(false);
        cmdBrowse->setEnabled(false);
        if (m_lists && m_listsGuard->Alive())
            Import_Bookmark::GetLinks(*m_lists, html);
        if (self)
            close();
    });
    if (!done && self) {
        cmdExtract->setEnabled(true);
        cmdBrowse->setEnabled(true);
    }
}
