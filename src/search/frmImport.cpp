#include "search/frmImport.h"

#include "parsing/Import_Bookmark.h"
#include "platform/Platform.h"
#include "search/frmMain.h"
#include "runtime/AnsiText.h"
#include "runtime/RuntimeError.h"
#include "shell/ctrl_SkinableForm.h"
#include "shell/frmMsgBox.h"
#include "runtime/ini.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

frmImport::frmImport() : QDialog(nullptr, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import Bookmark"));
    resize(420, 150);
    objSkinable = new ctrl_SkinableForm(this);
    auto *label = new QLabel(QStringLiteral("Bookmark file:"), this);
    label->setGeometry(14, 50, 392, 20);
    txtPath = new QLineEdit(this);
    txtPath->setObjectName(QStringLiteral("txtPath"));
    txtPath->setGeometry(14, 72, 300, 26);
    cmdBrowse = new QPushButton(QStringLiteral("&Browse"), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setGeometry(322, 72, 84, 26);
    cmdBrowse->setAutoDefault(false);
    cmdExtract = new QPushButton(QStringLiteral("&Add Bookmarks"), this);
    cmdExtract->setObjectName(QStringLiteral("cmdExtract"));
    cmdExtract->setGeometry(286, 110, 120, 28);
    cmdExtract->setAutoDefault(false);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmImport::cmdBrowse_Click);
    connect(cmdExtract, &QPushButton::clicked, this, &frmImport::cmdExtract_Click);
}

void frmImport::Form_Load()
{
    objSkinable->setSkinPath(ini::GetAppPath() + QStringLiteral("Images3"));
    objSkinable->LoadSkin(this);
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
        if (frmMain *harvester = Forms::Find<frmMain>())
            Import_Bookmark::GetLinks(harvester->Lists(), html);
        if (self)
            close();
    });
    if (!done && self) {
        cmdExtract->setEnabled(true);
        cmdBrowse->setEnabled(true);
    }
}
