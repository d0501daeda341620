#include "shell/frmMsgBox.h"

#include "shell/MEmailExtractor.h"
#include "shell/ctrl_SkinableForm.h"
#include "shell/ini.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

frmMsgBox::frmMsgBox() : QDialog(nullptr, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMsgBox"));
    resize(Twips::ToPx(5400), Twips::ToPx(2400));
    objSkinable = new ctrl_SkinableForm(this);
    fraMsg = new QGroupBox(this);
    fraMsg->setObjectName(QStringLiteral("fraMsg"));
    fraMsg->setGeometry(12, 40, width() - 24, height() - 60);
    lblMessage = new QLabel(fraMsg);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setGeometry(10, 8, fraMsg->width() - 20, fraMsg->height() - 50);
    cmdOK = new QPushButton(QStringLiteral("OK"), fraMsg);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry((fraMsg->width() - 80) / 2, fraMsg->height() - 36, 80, 26);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);
}

void frmMsgBox::Form_Load()
{
    lblMessage->setText(MEmailExtractor::MsgBoxText);
    objSkinable->setSkinPath(ini::GetAppPath() + QStringLiteral("Images9"));
    objSkinable->LoadSkin(this);
    cmdOK->setText(QStringLiteral("OK"));
}

void frmMsgBox::ShowCurrent()
{
    Forms::ExecModal(Forms::Load<frmMsgBox>());
}

void frmMsgBox::Show(const QString &text)
{
    MEmailExtractor::MsgBoxText = text;
    ShowCurrent();
}
