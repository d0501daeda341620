#include "shell/ctrl_SkinableForm.h"

#include "runtime/AnsiText.h"
#include "runtime/FileNames.h"
#include "shell/Forms.h"
#include "runtime/RuntimeError.h"
#include "runtime/ini.h"

#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace
{
// Sizes and places the controls have before a skin is loaded, in twips.
constexpr int DesignRightCaptionWidth = 1350;
constexpr int DesignCaptionHeight = 720;
constexpr int DesignButtonSize = 315;
constexpr int DesignCaptionLabelHeight = 255;
constexpr int BorderThickness = 150;
constexpr int ButtonMargin = 75;
constexpr int RestoreTop = 45;

enum MouseKind { Down, Move, Up };

QColor FromOleColor(quint32 value, const QPalette &palette)
{
    // System colours (high bit set) follow the palette.
    if (value & 0x80000000u)
        return palette.color(QPalette::WindowText);
    return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

qint16 VbButton(Qt::MouseButtons buttons)
{
    qint16 b = 0;
    if (buttons & Qt::LeftButton)
        b |= 1;
    if (buttons & Qt::RightButton)
        b |= 2;
    if (buttons & Qt::MiddleButton)
        b |= 4;
    return b;
}

qint16 VbShift(Qt::KeyboardModifiers modifiers)
{
    qint16 s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= 1;
    if (modifiers & Qt::ControlModifier)
        s |= 2;
    if (modifiers & Qt::AltModifier)
        s |= 4;
    return s;
}

// Pixel counts divided into tiles, rounded half to even as the original did.
int TileCount(double pixels, double step)
{
    return int(std::nearbyint(std::abs(pixels / step)));
}

bool IsMouseEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseMove || type == QEvent::MouseButtonDblClick;
}
} // namespace

ctrl_SkinableForm::ctrl_SkinableForm(QWidget *host) : QWidget(host)
{
    setObjectName(QStringLiteral("objSkinable"));
    auto make = [this](const char *name, QWidget *parent) {
        auto *label = new QLabel(parent);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->installEventFilter(this);
        return label;
    };
    pic_LeftCaption = make("pic_LeftCaption", this);
    pic_CenterCaption = make("pic_CenterCaption", this);
    pic_RightCaption = make("pic_RightCaption", this);
    lbl_Caption = make("lbl_Caption", this);
    // The buttons that have no action lie below the ones that do.
    img_RestoreBtn = make("img_RestoreBtn", pic_RightCaption);
    img_MaximizeBtn = make("img_MaximizeBtn", pic_RightCaption);
    img_MinimizeBtn = make("img_MinimizeBtn", pic_RightCaption);
    img_CloseBtn = make("img_CloseBtn", pic_RightCaption);
    pic_LeftBorder = make("pic_LeftBorder", this);
    pic_RightBorder = make("pic_RightBorder", this);
    pic_DownBorder = make("pic_DownBorder", this);
    pic_Borders = make("pic_Borders", this);
    img_Logo = make("img_Logo", this);
    pic_Borders->hide();

    lbl_Caption->setGeometry(0, Twips::ToPx(m_captionTop), 0, Twips::ToPx(DesignCaptionLabelHeight));
    const int rightWidth = Twips::ToPx(DesignRightCaptionWidth);
    const int captionHeight = Twips::ToPx(DesignCaptionHeight);
    const int button = Twips::ToPx(DesignButtonSize);
    const int margin = Twips::ToPx(ButtonMargin);
    pic_RightCaption->resize(rightWidth, captionHeight);
    img_CloseBtn->setGeometry(rightWidth - button - margin, margin, button, button);
    img_MaximizeBtn->setGeometry(rightWidth - 2 * button - margin, margin, button, button);
    img_RestoreBtn->setGeometry(rightWidth - 2 * button - margin, Twips::ToPx(RestoreTop), button, button);
    img_MinimizeBtn->resize(button, button);
    img_MaximizeBtn->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_skinPath = ini::GetAppPath() + QStringLiteral("Images");
    ReadProperties();
    lower();
}

void ctrl_SkinableForm::ReadProperties()
{
    const int margin = Twips::ToPx(ButtonMargin);
    int minimizeLeft = pic_RightCaption->width() - img_MinimizeBtn->width() - img_CloseBtn->width() - margin;
    if (m_maximizeBtn) {
        img_MaximizeBtn->show();
        img_RestoreBtn->hide();
        minimizeLeft -= img_MaximizeBtn->width();
    } else {
        img_MaximizeBtn->hide();
        img_RestoreBtn->hide();
    }
    img_MinimizeBtn->move(minimizeLeft, img_MinimizeBtn->y());
    img_MinimizeBtn->setVisible(m_minimizeBtn);
    lbl_Caption->setText(m_caption);
    QPalette palette = lbl_Caption->palette();
    palette.setColor(QPalette::WindowText, FromOleColor(m_foreColor, palette));
    lbl_Caption->setPalette(palette);
    lbl_Caption->move(lbl_Caption->x(), Twips::ToPx(m_captionTop));
    palette.setColor(QPalette::WindowText, FromOleColor(m_captionColor, palette));
    lbl_Caption->setPalette(palette);
}

QPixmap ctrl_SkinableForm::ReadPicture(const QString &fileName) const
{
    const QString path = FileNames::FindIgnoringCase(m_skinPath, fileName);
    if (!QFileInfo(path).isFile())
        Raise(53);
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        Raise(481);
    return QPixmap::fromImage(image);
}

void ctrl_SkinableForm::ShowPicture(QLabel *box, const QPixmap &picture)
{
    m_pictures.insert(box, picture);
    box->resize(picture.size());
    box->setPixmap(picture);
}

void ctrl_SkinableForm::ClearStrip(QLabel *strip)
{
    QPixmap canvas(strip->size().expandedTo(QSize(1, 1)));
    canvas.fill(palette().color(QPalette::Window));
    const QPixmap picture = m_pictures.value(strip);
    if (!picture.isNull()) {
        QPainter painter(&canvas);
        painter.drawPixmap(0, 0, picture);
    }
    strip->setPixmap(canvas);
}

void ctrl_SkinableForm::SetStripGeometry(QLabel *strip, int x, int y, int w, int h)
{
    w = qMax(0, w);
    h = qMax(0, h);
    const QPixmap old = strip->pixmap();
    strip->setGeometry(x, y, w, h);
    if (old.size() == strip->size())
        return;
    // What is drawn stays when the strip grows or shrinks.
    QPixmap canvas(strip->size().expandedTo(QSize(1, 1)));
    canvas.fill(palette().color(QPalette::Window));
    QPainter painter(&canvas);
    if (!old.isNull())
        painter.drawPixmap(0, 0, old);
    painter.end();
    strip->setPixmap(canvas);
}

void ctrl_SkinableForm::CopyBlock(QLabel *strip, const QPixmap &source, const QRect &from, const QPoint &to)
{
    // Copy the block first: the source may be the strip itself.
    const QPixmap block = source.copy(from);
    QPixmap canvas = strip->pixmap();
    if (canvas.isNull())
        return;
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(to, block);
    painter.end();
    strip->setPixmap(canvas);
    tileCopies.append({strip->objectName(), from, to});
}

void ctrl_SkinableForm::LoadSkin(QWidget *Frm)
{
    m_host = Frm;
    tileCopies.clear();
    lower();
    const int frameWidth = Frm->width();
    const int frameHeight = Frm->height();
    setGeometry(0, 0, frameWidth, frameHeight);
    Frm->setWindowTitle(QStringLiteral("Vantrel"));

    for (QLabel *strip : {pic_LeftCaption, pic_CenterCaption, pic_RightCaption, pic_LeftBorder,
                          pic_RightBorder, pic_DownBorder})
        strip->show();
    img_Logo->hide();

    const QChar last = m_skinPath.isEmpty() ? QChar() : m_skinPath.back();
    if (last < QLatin1Char('1') || last > QLatin1Char('9'))
        Raise(5);
    const int digit = last.unicode() - '0';
    setSkinPath(m_skinPath.left(m_skinPath.size() - 1));

    const QString title = digit == 1 ? QStringLiteral("img_Caption_Left.gif")
                                     : QStringLiteral("img_Caption_Left%1.gif").arg(digit - 1);
    iml_Skin.clear();
    titlePictureFile = QFileInfo(FileNames::FindIgnoringCase(m_skinPath, title)).fileName();
    for (const QString &file :
         {title, QStringLiteral("img_Caption_Center.gif"), QStringLiteral("img_Caption_Right.gif"),
          QStringLiteral("img_Button_Close.gif"), QStringLiteral("img_Button_Restore.gif"),
          QStringLiteral("img_Button_Minimize.gif"), QStringLiteral("img_Borders.bmp")})
        iml_Skin.append(ReadPicture(file));

    // Caption strip.
    ShowPicture(pic_LeftCaption, iml_Skin[0]);
    ClearStrip(pic_LeftCaption);
    pic_LeftCaption->move(pic_LeftCaption->x(), 0);
    ShowPicture(pic_RightCaption, iml_Skin[2]);
    ClearStrip(pic_RightCaption);
    pic_RightCaption->move(frameWidth - pic_RightCaption->width(), pic_RightCaption->y());
    ShowPicture(pic_CenterCaption, iml_Skin[1]);
    pic_CenterCaption->move(pic_LeftCaption->width(), pic_CenterCaption->y());
    SetStripGeometry(pic_CenterCaption, pic_CenterCaption->x(), pic_CenterCaption->y(),
                     frameWidth - pic_LeftCaption->width() - pic_RightCaption->width(),
                     pic_CenterCaption->height());
    const int centreTiles = TileCount(pic_CenterCaption->width(), 50);
    for (int i = 1; i <= centreTiles; ++i)
        CopyBlock(pic_CenterCaption, pic_CenterCaption->pixmap(), QRect(0, 0, 100, 48), QPoint(50 * i, 0));
    lbl_Caption->setGeometry(pic_CenterCaption->x(), lbl_Caption->y(), pic_CenterCaption->width(),
                             lbl_Caption->height());

    // Window buttons, within the right end of the strip.
    const int margin = Twips::ToPx(ButtonMargin);
    const int rightWidth = pic_RightCaption->width();
    ShowPicture(img_CloseBtn, iml_Skin[3]);
    img_CloseBtn->move(rightWidth - img_CloseBtn->width() - margin, margin);
    ShowPicture(img_RestoreBtn, iml_Skin[4]);
    img_RestoreBtn->move(rightWidth - img_RestoreBtn->width() - img_CloseBtn->width() - margin,
                         Twips::ToPx(RestoreTop));
    if (digit != 9) {
        ShowPicture(img_MinimizeBtn, iml_Skin[5]);
        img_MinimizeBtn->move(rightWidth - img_MinimizeBtn->width() - img_CloseBtn->width() - margin, margin);
    }

    // Borders.
    ShowPicture(pic_Borders, iml_Skin[6]);
    const QPixmap &borders = iml_Skin[6];
    const int leftCaptionHeight = pic_LeftCaption->height();
    const int rightCaptionHeight = pic_RightCaption->height();
    const int thickness = Twips::ToPx(BorderThickness);
    SetStripGeometry(pic_LeftBorder, 0, leftCaptionHeight, thickness, frameHeight - leftCaptionHeight);
    ClearStrip(pic_LeftBorder);
    SetStripGeometry(pic_RightBorder, frameWidth - thickness, rightCaptionHeight, thickness,
                     frameHeight - rightCaptionHeight);
    ClearStrip(pic_RightBorder);
    const int sideTiles = TileCount(frameHeight - leftCaptionHeight, 10);
    for (int i = 0; i < sideTiles; ++i) {
        CopyBlock(pic_LeftBorder, borders, QRect(0, 0, 10, 10), QPoint(0, 10 * i));
        CopyBlock(pic_RightBorder, borders, QRect(30, 0, 10, 10), QPoint(0, 10 * i));
    }
    SetStripGeometry(pic_DownBorder, 0, frameHeight - thickness, frameWidth, thickness);
    ClearStrip(pic_DownBorder);
    const int bottomTiles = TileCount(frameWidth, 9);
    if (bottomTiles > 0)
        for (int i = 0; i <= bottomTiles; ++i)
            CopyBlock(pic_DownBorder, borders, QRect(20, 0, 9, 10), QPoint(9 * i, 0));
    CopyBlock(pic_DownBorder, borders, QRect(10, 0, 10, 10), QPoint(0, 0));
    CopyBlock(pic_DownBorder, borders, QRect(40, 0, 10, 10), QPoint(frameWidth - 10, 0));

    lbl_Caption->move(lbl_Caption->x(), Twips::ToPx(m_captionTop));
    QPalette palette = lbl_Caption->palette();
    palette.setColor(QPalette::WindowText, FromOleColor(m_captionColor, palette));
    lbl_Caption->setPalette(palette);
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

void ctrl_SkinableForm::ShowButtonPicture(QLabel *button, const char *fileName)
{
    // A picture that cannot be read leaves the button as it is; it still works.
    try {
        ShowPicture(button, ReadPicture(QString::fromLatin1(fileName)));
    } catch (const RuntimeError &) {
    }
}

bool ctrl_SkinableForm::CaptionMouse(QObject *watched, QMouseEvent *event)
{
    auto *control = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::MouseButtonPress && event->button() == Qt::LeftButton) {
        m_dragX = float(event->position().x() * 15.0);
        m_dragY = qint16(qBound(-32768.0, std::nearbyint(event->position().y() * 15.0), 32767.0));
    } else if (event->type() == QEvent::MouseMove && event->buttons() == Qt::LeftButton && m_host &&
               !m_host->isMaximized()) {
        QWidget *active = control->window();
        const double x = event->position().x() * 15.0;
        const double y = event->position().y() * 15.0;
        const double left = active->x() * 15.0 + x - m_dragX;
        const double top = active->y() * 15.0 + y - m_dragY;
        active->move(int(std::nearbyint(left / 15.0)), int(std::nearbyint(top / 15.0)));
    }
    return true;
}

bool ctrl_SkinableForm::eventFilter(QObject *watched, QEvent *event)
{
    if (!IsMouseEvent(event->type()))
        return QWidget::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (watched == lbl_Caption || watched == pic_CenterCaption)
        return CaptionMouse(watched, mouse);
    const bool close = watched == img_CloseBtn;
    if (close || watched == img_MinimizeBtn) {
        auto *button = static_cast<QLabel *>(watched);
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            ShowButtonPicture(button, close ? "img_Button_close2.gif" : "img_Button_Minimize2.gif");
        } else if (event->type() == QEvent::MouseButtonRelease) {
            ShowButtonPicture(button, close ? "img_Button_close.gif" : "img_Button_Minimize.gif");
            const bool clicked =
                mouse->button() == Qt::LeftButton && button->rect().contains(mouse->position().toPoint());
            if (clicked && close)
                window()->close();
            else if (clicked)
                window()->showMinimized();
        }
    }
    // The frame's own controls keep their mouse events to themselves.
    return true;
}

void ctrl_SkinableForm::RaiseMouseEvent(QMouseEvent *event, int kind)
{
    qint16 button = VbButton(kind == Move ? event->buttons() : Qt::MouseButtons(event->button()));
    qint16 shift = VbShift(event->modifiers());
    float x = float(event->position().x() * 15.0);
    float y = float(event->position().y() * 15.0);
    if (kind == Down)
        Q_EMIT MouseDown(button, shift, x, y);
    else if (kind == Move)
        Q_EMIT MouseMove(button, shift, x, y);
    else
        Q_EMIT MouseUp(button, shift, x, y);
    event->accept();
}

void ctrl_SkinableForm::mousePressEvent(QMouseEvent *event)
{
    RaiseMouseEvent(event, Down);
}
void ctrl_SkinableForm::mouseMoveEvent(QMouseEvent *event)
{
    RaiseMouseEvent(event, Move);
}
void ctrl_SkinableForm::mouseReleaseEvent(QMouseEvent *event)
{
    RaiseMouseEvent(event, Up);
}
