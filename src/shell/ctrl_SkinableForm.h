#pragma once

#include <QHash>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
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

    // Lays the frame out for Frm's size at this moment. Raises 5 for a skin
    // folder without its digit, 53 for a missing picture and 481 for one that
    // cannot be read; the steps done before stay done.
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

    // Child controls, public so that tests can check the layout. The picture
    // boxes show a pixmap that holds everything drawn into them.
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

    // One block copied by the last LoadSkin: into which strip (objectName),
    // from where in the source picture, and to where in the strip.
    struct TileCopy {
        QString strip;
        QRect source;
        QPoint target;
    };
    QList<TileCopy> tileCopies;
    // The file name of picture 1, as found in the skin folder.
    QString titlePictureFile;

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
    QPixmap ReadPicture(const QString &fileName) const;
    void ShowButtonPicture(QLabel *button, const char *fileName);
    void ClearStrip(QLabel *strip);
    void SetStripGeometry(QLabel *strip, int x, int y, int w, int h);
    void ShowPicture(QLabel *box, const QPixmap &picture);
    void CopyBlock(QLabel *strip, const QPixmap &source, const QRect &from, const QPoint &to);
    bool CaptionMouse(QObject *watched, QMouseEvent *event);
    void RaiseMouseEvent(QMouseEvent *event, int kind);

    QPointer<QWidget> m_host;
    // The picture each picture box shows under what is drawn into it.
    QHash<const QLabel *, QPixmap> m_pictures;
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
