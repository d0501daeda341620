#include "shell/frmMsgBox.h"

#include "runtime/Handlers.h"
#include "shell/Controls.h"
#include "shell/MEmailExtractor.h"
#include "shell/ctrl_SkinableForm.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace
{
constexpr int BoxWidth = 360;
constexpr int CaptionHeight = 40;
constexpr int Margin = 12;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 26;
constexpr int MinTextHeight = 60;
} // namespace

// The box is laid out again for each text (layOut).
frmMsgBox::frmMsgBox()
{
    objSkinable = Controls::Window(this, QStringLiteral("frmMsgBox"), BoxWidth * 15, 0);
    fraMsg = Controls::Frame(this, QStringLiteral("fraMsg"), QString(), 0, 0, 0, 0);
    lblMessage = Controls::Label(fraMsg, QStringLiteral("lblMessage"), QString(), 0, 0, 0, 0);
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setTextFormat(Qt::PlainText);
    cmdOK = Controls::Button(fraMsg, QStringLiteral("cmdOK"), QStringLiteral("OK"), 0, 0, 0, 0);
    cmdOK->setDefault(true);
    Handlers::On(cmdOK, &QPushButton::clicked, this, QStringLiteral("cmdOK_Click->"), [this] { close(); });
    layOut();
}

// The box keeps its width and grows with a long text, up to most of the screen.
void frmMsgBox::layOut()
{
    const int textWidth = BoxWidth - 2 * Margin - 20;
    int textHeight = qMax(MinTextHeight, lblMessage->heightForWidth(textWidth));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        textHeight = qMin(textHeight, screen->availableGeometry().height() * 3 / 4);
    const int frameHeight = textHeight + ButtonHeight + 30;
    resize(BoxWidth, CaptionHeight + frameHeight + 2 * Margin);
    fraMsg->setGeometry(Margin, CaptionHeight, BoxWidth - 2 * Margin, frameHeight);
    lblMessage->setGeometry(10, 8, textWidth, textHeight);
    cmdOK->setGeometry((fraMsg->width() - ButtonWidth) / 2, frameHeight - ButtonHeight - 10, ButtonWidth,
                       ButtonHeight);
}

void frmMsgBox::Form_Load()
{
    lblMessage->setText(MEmailExtractor::MsgBoxText);
    layOut();
    Controls::Skin(objSkinable, this, 9);
    cmdOK->setText(QStringLiteral("OK"));
    cmdOK->setFocus();
}

void frmMsgBox::ShowCurrent()
{
    // A message asked for while another box waits for OK gets a box of its own,
    // shown over the first; each is answered in turn and none is lost.
    if (Forms::Find<frmMsgBox>()) {
        auto *extra = new frmMsgBox();
        extra->setAttribute(Qt::WA_DeleteOnClose);
        extra->Form_Load();
        Forms::ExecModal(extra);
        return;
    }
    Forms::ExecModal(Forms::Load<frmMsgBox>());
}

void frmMsgBox::Show(const QString &text)
{
    MEmailExtractor::MsgBoxText = text;
    ShowCurrent();
}
