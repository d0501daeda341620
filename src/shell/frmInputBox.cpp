#include "shell/frmInputBox.h"

#include "shell/DialogActions.h"
#include "runtime/AnsiText.h"
#include "shell/MEmailExtractor.h"
#include "shell/ctrl_SkinableForm.h"
#include "shell/frmMsgBox.h"
#include "runtime/ini.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace MEmailExtractor;

frmInputBox::frmInputBox() : QDialog(nullptr, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmInputBox"));
    resize(380, 170);
    objSkinable = new ctrl_SkinableForm(this);
    fraInput = new QGroupBox(this);
    fraInput->setObjectName(QStringLiteral("fraInput"));
    fraInput->setGeometry(12, 40, 356, 82);
    lblTitle = new QLabel(fraInput);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setTextFormat(Qt::PlainText);
    lblTitle->setWordWrap(true);
    lblTitle->setGeometry(10, 6, 336, 34);
    txtInput = new QLineEdit(fraInput);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    txtInput->setGeometry(10, 44, 336, 26);
    txtInput->installEventFilter(this);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(196, 132, 80, 26);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(288, 132, 80, 26);
    // Enter in the entry field is handled there; a default button would run OK twice.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmInputBox::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInputBox::cmdCancel_Click);
}

QString frmInputBox::ExampleURL()
{
    return QStringLiteral("http://www.example.com");
}

void frmInputBox::Form_Load()
{
    objSkinable->setSkinPath(ini::GetAppPath() + QStringLiteral("Images9"));
    objSkinable->LoadSkin(this);
    move(Twips::ToPx(InputLeft), Twips::ToPx(InputTop));
}

bool frmInputBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtInput && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            cmdOK_Click();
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
