#include "shell/frmInputBox.h"

#include "runtime/AnsiText.h"
#include "runtime/Handlers.h"
#include "runtime/RuntimeError.h"
#include "shell/Controls.h"
#include "shell/DialogActions.h"
#include "shell/MEmailExtractor.h"
#include "shell/ctrl_SkinableForm.h"
#include "shell/frmMsgBox.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace MEmailExtractor;

frmInputBox::frmInputBox()
{
    objSkinable = Controls::Window(this, QStringLiteral("frmInputBox"), 5700, 2550);
    fraInput = Controls::Frame(this, QStringLiteral("fraInput"), QString(), 180, 600, 5340, 1230);
    lblTitle = Controls::Label(fraInput, QStringLiteral("lblTitle"), QString(), 150, 90, 5040, 510);
    lblTitle->setTextFormat(Qt::PlainText);
    lblTitle->setWordWrap(true);
    txtInput = Controls::TextBox(fraInput, QStringLiteral("txtInput"), 150, 660, 5040, 390);
    txtInput->installEventFilter(this);
    cmdOK = Controls::Button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"), 2940, 1980, 1200);
    cmdCancel =
        Controls::Button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), 4320, 1980, 1200);
    // Enter in the entry field is handled there; a default button would run OK twice.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    Handlers::On(cmdOK, &QPushButton::clicked, this, QStringLiteral("cmdOK_Click->"),
                 &frmInputBox::cmdOK_Click);
    Handlers::On(cmdCancel, &QPushButton::clicked, this, QStringLiteral("cmdCancel_Click->"),
                 &frmInputBox::cmdCancel_Click);
}

QString frmInputBox::ExampleURL()
{
    return QStringLiteral("http://www.example.com");
}

void frmInputBox::Form_Load()
{
    Controls::Skin(objSkinable, this, 9);
    move(Twips::ToPx(InputLeft), Twips::ToPx(InputTop));
}

bool frmInputBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtInput && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            TrapErrors(QStringLiteral("txtInput_KeyPress->"), [this] { cmdOK_Click(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmInputBox::cmdOK_Click()
{
    QPointer<frmInputBox> self = this;
    const QString entry = AnsiText::TrimBlanks(txtInput->text());
    if (entry.isEmpty()) {
        frmMsgBox::ShowCurrent();
        if (self)
            txtInput->setFocus();
        return;
    }
    if (InputMode == 1) {
        InputText = entry;
        if (!entry.startsWith(QLatin1String("http://"))) {
            MsgBoxText = QStringLiteral("Please enter valid URL (like ") + ExampleURL() + QStringLiteral(")");
            frmMsgBox::ShowCurrent();
            if (self) {
                txtInput->setText(QStringLiteral("http://"));
                txtInput->setFocus();
            }
            return;
        }
    } else if (InputMode == 3) {
        MailGroupName = entry;
    } else if (InputMode >= 1 && InputMode <= 7) {
        InputText = entry;
    }
    DialogActions::InputOK(InputMode);
    if (self)
        close();
}

void frmInputBox::cmdCancel_Click()
{
    close();
}
