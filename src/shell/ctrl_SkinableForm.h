#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

// The skinned frame that every visible window wears: a caption strip of
// three pictures with close and minimize buttons, and border strips on the
// left, right and bottom. It covers the whole host window; the host's own
// controls lie above it.
class ctrl_SkinableForm : public QWidget
{
    Q_OBJECT
public:
    explicit ctrl_SkinableForm(QWidget *host);

    void LoadSkin(QWidget *Frm);

    bool MaximizeBtn() const { return m_maximizeBtn; }
    void setMaximizeBtn(bool value);
    bool MinimizeBtn() const { return m_minimizeBtn; }
    void setMinimizeBtn(bool value);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &value);
    QString SkinPath() const { return m_skinPath; }
    void setSkinPath(const QString &value);
    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 value);
    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 value);
    qint16 CaptionTop() const { return m_captionTop; }
    void setCaptionTop(qint16 value);
    quint32 CaptionColor() const { return m_captionColor; }
    void setCaptionColor(quint32 value);

    // Child controls, public so that tests can check the layout.
    QLabel *pic_LeftCaption;
    QLabel *pic_CenterCaption;
    QLabel *pic_RightCaption;
    QLabel *lbl_Caption;
    QLabel *img_CloseBtn;
    QLabel *img_MinimizeBtn;
    QLabel *img_MaximizeBtn;
    QLabel *img_RestoreBtn;
    QLabel *pic_LeftBorder;
    QLabel *pic_RightBorder;
    QLabel *pic_DownBorder;
    QLabel *pic_Borders;
    QLabel *img_Logo;
    // The seven skin pictures, positions 1 to 7 at indexes 0 to 6.
    QList<QPixmap> iml_Skin;

Q_SIGNALS:
    void Click();
    void MouseDown(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);
    // A stored property changed (the host's design would be saved again).
    void PropertyChanged(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void ReadProperties();

    QPointer<QWidget> m_host;
    bool m_maximizeBtn = true;
    bool m_minimizeBtn = true;
    QString m_caption;
    QString m_skinPath;
    quint32 m_backColor = 0;
    quint32 m_foreColor = 0;
    qint16 m_captionTop = 195;
    quint32 m_captionColor = 0;
    float m_dragX = 0;
    qint16 m_dragY = 0;
};
