#include "shell/ctrl_SkinableForm.h"

#include "shell/RuntimeError.h"
#include "shell/ini.h"

#include <QEvent>
#include <QMouseEvent>

ctrl_SkinableForm::ctrl_SkinableForm(QWidget *host) : QWidget(host)
{
    setObjectName(QStringLiteral("objSkinable"));
    auto make = [this](const char *name) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        return label;
    };
    pic_LeftCaption = make("pic_LeftCaption");
    pic_CenterCaption = make("pic_CenterCaption");
    pic_RightCaption = make("pic_RightCaption");
    lbl_Caption = make("lbl_Caption");
    img_CloseBtn = new QLabel(pic_RightCaption);
    img_CloseBtn->setObjectName(QStringLiteral("img_CloseBtn"));
    img_MinimizeBtn = new QLabel(pic_RightCaption);
    img_MinimizeBtn->setObjectName(QStringLiteral("img_MinimizeBtn"));
    img_MaximizeBtn = new QLabel(pic_RightCaption);
    img_MaximizeBtn->setObjectName(QStringLiteral("img_MaximizeBtn"));
    img_RestoreBtn = new QLabel(pic_RightCaption);
    img_RestoreBtn->setObjectName(QStringLiteral("img_RestoreBtn"));
    pic_LeftBorder = make("pic_LeftBorder");
    pic_RightBorder = make("pic_RightBorder");
    pic_DownBorder = make("pic_DownBorder");
    pic_Borders = make("pic_Borders");
    pic_Borders->hide();
    img_Logo = make("img_Logo");
    m_skinPath = ini::GetAppPath() + QStringLiteral("Images");
    for (QLabel *l : {img_CloseBtn, img_MinimizeBtn, lbl_Caption, pic_CenterCaption})
        l->installEventFilter(this);
    ReadProperties();
}

void ctrl_SkinableForm::ReadProperties()
{
    img_MaximizeBtn->setVisible(m_maximizeBtn);
    img_RestoreBtn->hide();
    img_MinimizeBtn->setVisible(m_minimizeBtn);
    lbl_Caption->setText(m_caption);
}

void ctrl_SkinableForm::LoadSkin(QWidget *Frm)
{
    m_host = Frm;
    setGeometry(0, 0, Frm->width(), Frm->height());
    Frm->setWindowTitle(QStringLiteral("Vantrel"));
    if (m_skinPath.isEmpty() || !m_skinPath.back().isDigit() || m_skinPath.back() == QLatin1Char('0'))
        Raise(5);
    setSkinPath(m_skinPath.left(m_skinPath.size() - 1));
}

void ctrl_SkinableForm::setMaximizeBtn(bool value)
{
    m_maximizeBtn = value;
    Q_EMIT PropertyChanged(QStringLiteral("MaximizeBtn"));
}
void ctrl_SkinableForm::setMinimizeBtn(bool value)
{
    m_minimizeBtn = value;
    Q_EMIT PropertyChanged(QStringLiteral("MinimizeBtn"));
}
void ctrl_SkinableForm::setCaption(const QString &value)
{
    m_caption = value;
}
void ctrl_SkinableForm::setSkinPath(const QString &value)
{
    m_skinPath = value;
    Q_EMIT PropertyChanged(QStringLiteral("SkinPath"));
}
void ctrl_SkinableForm::setBackColor(quint32 value)
{
    m_backColor = value;
    Q_EMIT PropertyChanged(QStringLiteral("BackColor"));
}
void ctrl_SkinableForm::setForeColor(quint32 value)
{
    m_foreColor = value;
    Q_EMIT PropertyChanged(QStringLiteral("ForeColor"));
}
void ctrl_SkinableForm::setCaptionTop(qint16 value)
{
    m_captionTop = value;
    Q_EMIT PropertyChanged(QStringLiteral("CaptionTop"));
}
void ctrl_SkinableForm::setCaptionColor(quint32 value)
{
    m_captionColor = value;
    Q_EMIT PropertyChanged(QStringLiteral("CaptionColor"));
}

bool ctrl_SkinableForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched == img_CloseBtn && window())
        window()->close();
    return QWidget::eventFilter(watched, event);
}

void ctrl_SkinableForm::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
}
void ctrl_SkinableForm::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
}
void ctrl_SkinableForm::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
}
