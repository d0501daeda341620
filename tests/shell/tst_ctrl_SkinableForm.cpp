#include "support/TestSupport.h"

#include "runtime/RuntimeError.h"
#include "shell/ctrl_SkinableForm.h"
#include "runtime/ini.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Border tiles of the fixture skin, one colour each.
const QRgb LeftEdge = qRgb(255, 0, 0);
const QRgb BottomLeft = qRgb(0, 255, 0);
const QRgb BottomEdge = qRgb(0, 0, 255);
const QRgb RightEdge = qRgb(255, 255, 0);
const QRgb BottomRight = qRgb(0, 255, 255);

void WritePicture(const QString &path, QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // PNG content under the program's names: the reader goes by content.
    QVERIFY(image.save(path, "PNG"));
}

// A skin folder ".../Images" with pictures of chosen sizes: title 40 x 48,
// centre 150 x 48, right end 60 x 48, buttons 16 x 14.
QString MakeSkin(const QString &root)
{
    const QString folder = root + QStringLiteral("/Images");
    QDir().mkpath(folder);
    for (int i = 0; i <= 8; ++i) {
        const QString name =
            i == 0 ? QStringLiteral("img_Caption_Left.gif") : QStringLiteral("img_Caption_Left%1.gif").arg(i);
        WritePicture(folder + QLatin1Char('/') + name, QSize(40, 48), qRgb(10 * i, 20, 30));
    }
    WritePicture(folder + QStringLiteral("/img_Caption_Center.gif"), QSize(150, 48), qRgb(1, 2, 3));
    WritePicture(folder + QStringLiteral("/img_Caption_Right.gif"), QSize(60, 48), qRgb(4, 5, 6));
    for (const char *name : {"img_Button_Close.gif", "img_Button_close2.gif", "img_Button_Restore.gif",
                             "img_Button_Minimize.gif", "img_Button_Minimize2.gif"})
        WritePicture(folder + QLatin1Char('/') + QLatin1String(name), QSize(16, 14), qRgb(7, 8, 9));
    QImage borders(50, 10, QImage::Format_RGB32);
    QPainter p(&borders);
    const QRgb tiles[] = {LeftEdge, BottomLeft, BottomEdge, RightEdge, BottomRight};
    for (int i = 0; i < 5; ++i)
        p.fillRect(10 * i, 0, 10, 10, QColor(tiles[i]));
    p.end();
    borders.save(folder + QStringLiteral("/img_Borders.bmp"), "BMP");
    return folder;
}

struct Host {
    QWidget window{nullptr, Qt::FramelessWindowHint};
    ctrl_SkinableForm *frame;
    explicit Host(QSize size)
    {
        window.resize(size);
        frame = new ctrl_SkinableForm(&window);
    }
    void load(const QString &skinPath)
    {
        frame->setSkinPath(skinPath);
        frame->LoadSkin(&window);
    }
};

QList<ctrl_SkinableForm::TileCopy> CopiesInto(const ctrl_SkinableForm *frame, const QString &strip,
                                              const QRect &source)
{
    QList<ctrl_SkinableForm::TileCopy> out;
    for (const auto &copy : frame->tileCopies)
        if (copy.strip == strip && copy.source == source)
            out.append(copy);
    return out;
}

void SendMouse(QWidget *target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
               QPointF pos)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void ClickOn(QWidget *target)
{
    const QPointF at(3, 3);
    SendMouse(target, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
    SendMouse(target, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
}

// A window of the program, as the windows wear the frame.
class SkinnedWindow : public QWidget, public FormHooks
{
public:
    SkinnedWindow() : QWidget(nullptr, Qt::FramelessWindowHint)
    {
        resize(400, 200);
        objSkinable = new ctrl_SkinableForm(this);
    }
    void Form_Load() override
    {
        objSkinable->setSkinPath(ini::GetAppPath() + QStringLiteral("Images2"));
        objSkinable->LoadSkin(this);
    }
    void Form_Unload() override { ++unloads; }
    ctrl_SkinableForm *objSkinable;
    static inline int unloads = 0;
};

} // namespace

class tst_ctrl_SkinableForm : public QObject
{
    Q_OBJECT
    QTemporaryDir m_root;
    QString m_skin;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        m_skin = MakeSkin(m_root.path());
    }
    void init() { TestSupport::FreshProgram(); }

    void digitChoosesTitlePicture_data()
    {
        QTest::addColumn<QString>("digit");
        QTest::addColumn<QString>("title");
        QTest::newRow("start window") << "1"
                                      << "img_Caption_Left.gif";
        QTest::newRow("3 shows Left2") << "3"
                                       << "img_Caption_Left2.gif";
        QTest::newRow("dialogs") << "9"
                                 << "img_Caption_Left8.gif";
    }
    void digitChoosesTitlePicture()
    {
        QFETCH(QString, digit);
        QFETCH(QString, title);
        Host host(QSize(500, 300));
        QSignalSpy changed(host.frame, &ctrl_SkinableForm::PropertyChanged);
        host.load(ini::GetAppPath() + QStringLiteral("Images") + digit);
        QCOMPARE(host.frame->titlePictureFile, title);
        QCOMPARE(host.frame->SkinPath(), ini::GetAppPath() + QStringLiteral("Images"));
        QCOMPARE(changed.count(), 2); // the window's own write, then the digit's removal
        QCOMPARE(changed.last().first().toString(), QStringLiteral("SkinPath"));
        QCOMPARE(host.window.windowTitle(), QStringLiteral("Vantrel"));
        QCOMPARE(host.frame->size(), host.window.size());
        QCOMPARE(host.frame->iml_Skin.size(), 7);
        const QImage expected(ini::GetAppPath() + QStringLiteral("Images/") + title);
        QCOMPARE(host.frame->pic_LeftCaption->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
        QVERIFY(!host.frame->img_Logo->isVisibleTo(&host.window));
    }

    // The bundled caption pieces join without a seam wherever the tiling
    // puts them: the centre repeats every 50 px and matches both ends.
    void bundledCaptionPiecesJoin()
    {
        const QString images = ini::GetAppPath() + QStringLiteral("Images/");
        const QImage centre =
            QImage(images + QStringLiteral("img_Caption_Center.gif")).convertToFormat(QImage::Format_RGB32);
        const QImage right =
            QImage(images + QStringLiteral("img_Caption_Right.gif")).convertToFormat(QImage::Format_RGB32);
        QVERIFY(centre.width() >= 150);
        QCOMPARE(centre.height(), 48);
        QCOMPARE(right.height(), 48);
        auto column = [](const QImage &image, int x) {
            QList<QRgb> c;
            for (int y = 0; y < image.height(); ++y)
                c.append(image.pixel(x, y));
            return c;
        };
        for (int x = 0; x + 50 < centre.width(); ++x)
            QCOMPARE(column(centre, x + 50), column(centre, x));
        QCOMPARE(column(right, 0), column(centre, centre.width() - 1));
        for (int i = 0; i <= 8; ++i) {
            const QString name = i == 0 ? QStringLiteral("img_Caption_Left.gif")
                                        : QStringLiteral("img_Caption_Left%1.gif").arg(i);
            const QImage left = QImage(images + name).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(left.height(), 48);
            QVERIFY2(column(left, left.width() - 1) == column(centre, 0), qPrintable(name));
        }
        QCOMPARE(QImage(images + QStringLiteral("img_Borders.bmp")).size(), QSize(50, 10));
    }

    void defaultLayout_data()
    {
        QTest::addColumn<QString>("digit");
        QTest::newRow("window") << "2";
        QTest::newRow("dialog") << "9";
    }
    void defaultLayout()
    {
        QFETCH(QString, digit);
        Host host(QSize(400, 200));
        const QPoint designMinimize = host.frame->img_MinimizeBtn->pos();
        host.load(m_skin + digit);
        ctrl_SkinableForm *f = host.frame;
        QCOMPARE(f->Caption(), QString());
        QCOMPARE(f->lbl_Caption->text(), QString());
        QCOMPARE(f->lbl_Caption->y(), 13); // 195 twips
        QCOMPARE(f->pic_RightCaption->geometry(), QRect(400 - 60, 0, 60, 48));
        QCOMPARE(f->img_CloseBtn->geometry(), QRect(60 - 16 - 5, 5, 16, 14));
        QVERIFY(f->img_MinimizeBtn->isVisibleTo(f));
        if (digit == QLatin1String("9")) {
            QVERIFY(f->img_MinimizeBtn->pixmap().isNull());
            QCOMPARE(f->img_MinimizeBtn->pos(), designMinimize);
        } else {
            QCOMPARE(f->img_MinimizeBtn->geometry(), QRect(60 - 16 - 16 - 5, 5, 16, 14));
        }
        QVERIFY(!f->img_RestoreBtn->isVisibleTo(f));
        QCOMPARE(f->pic_LeftCaption->geometry(), QRect(0, 0, 40, 48));
        QCOMPARE(f->pic_CenterCaption->geometry(), QRect(40, 0, 400 - 100, 48));
        QCOMPARE(f->lbl_Caption->width(), 300);
    }

    void bottomBorder_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("copies");
        QTest::newRow("600 px: 66.7 -> 67") << 600 << 68;
        QTest::newRow("4 px: no edge tiles") << 4 << 0;
        QTest::newRow("13 px: 1.44 -> 1") << 13 << 2;
    }
    void bottomBorder()
    {
        QFETCH(int, width);
        QFETCH(int, copies);
        Host host(QSize(width, 200));
        host.load(m_skin + QStringLiteral("2"));
        ctrl_SkinableForm *f = host.frame;
        QCOMPARE(f->pic_DownBorder->geometry(), QRect(0, 190, width, 10));
        const auto edge = CopiesInto(f, QStringLiteral("pic_DownBorder"), QRect(20, 0, 9, 10));
        QCOMPARE(edge.size(), copies);
        for (int i = 0; i < edge.size(); ++i)
            QCOMPARE(edge[i].target, QPoint(9 * i, 0));
        const auto left = CopiesInto(f, QStringLiteral("pic_DownBorder"), QRect(10, 0, 10, 10));
        const auto right = CopiesInto(f, QStringLiteral("pic_DownBorder"), QRect(40, 0, 10, 10));
        QCOMPARE(left.size(), 1);
        QCOMPARE(left[0].target, QPoint(0, 0));
        QCOMPARE(right.size(), 1);
        QCOMPARE(right[0].target, QPoint(width - 10, 0));
        if (width == 600) {
            QCOMPARE(edge.last().target, QPoint(603, 0));
            // The strip keeps what was drawn into it.
            const QImage strip = f->pic_DownBorder->pixmap().toImage();
            QCOMPARE(strip.pixel(5, 5), BottomLeft);
            QCOMPARE(strip.pixel(300, 5), BottomEdge);
            QCOMPARE(strip.pixel(595, 5), BottomRight);
        }
    }

    void sideBorders_data()
    {
        QTest::addColumn<int>("below");
        QTest::addColumn<int>("tiles");
        QTest::newRow("300 px") << 300 << 30;
        QTest::newRow("25 px: 2.5 -> 2") << 25 << 2;
        QTest::newRow("35 px: 3.5 -> 4") << 35 << 4;
        QTest::newRow("4 px: none") << 4 << 0;
    }
    void sideBorders()
    {
        QFETCH(int, below);
        QFETCH(int, tiles);
        Host host(QSize(300, 48 + below));
        host.load(m_skin + QStringLiteral("2"));
        ctrl_SkinableForm *f = host.frame;
        QCOMPARE(f->pic_LeftBorder->geometry(), QRect(0, 48, 10, below));
        QCOMPARE(f->pic_RightBorder->geometry(), QRect(290, 48, 10, below));
        const auto left = CopiesInto(f, QStringLiteral("pic_LeftBorder"), QRect(0, 0, 10, 10));
        const auto right = CopiesInto(f, QStringLiteral("pic_RightBorder"), QRect(30, 0, 10, 10));
        QCOMPARE(left.size(), tiles);
        QCOMPARE(right.size(), tiles);
        for (int i = 0; i < tiles; ++i) {
            QCOMPARE(left[i].target, QPoint(0, 10 * i));
            QCOMPARE(right[i].target, QPoint(0, 10 * i));
        }
        if (below == 300) {
            QCOMPARE(left.last().target, QPoint(0, 290));
            QCOMPARE(f->pic_LeftBorder->pixmap().toImage().pixel(5, 295), LeftEdge);
            QCOMPARE(f->pic_RightBorder->pixmap().toImage().pixel(5, 295), RightEdge);
        }
    }

    void centreTiling_data()
    {
        QTest::addColumn<int>("centre");
        QTest::addColumn<QList<int>>("xs");
        QTest::newRow("120 px: 2.4 -> 2") << 120 << QList<int>{50, 100};
        QTest::newRow("125 px: 2.5 -> 2") << 125 << QList<int>{50, 100};
        QTest::newRow("175 px: 3.5 -> 4") << 175 << QList<int>{50, 100, 150, 200};
        QTest::newRow("20 px: none") << 20 << QList<int>{};
        QTest::newRow("window narrower than the two ends") << -20 << QList<int>{};
    }
    void centreTiling()
    {
        QFETCH(int, centre);
        QFETCH(QList<int>, xs);
        Host host(QSize(40 + centre + 60, 200));
        host.load(m_skin + QStringLiteral("2"));
        ctrl_SkinableForm *f = host.frame;
        QCOMPARE(f->pic_CenterCaption->width(), qMax(0, centre));
        QList<int> got;
        for (const auto &copy : CopiesInto(f, QStringLiteral("pic_CenterCaption"), QRect(0, 0, 100, 48)))
            got.append(copy.target.x());
        QCOMPARE(got, xs);
    }

    void dragByCaption_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<bool>("moves");
        QTest::newRow("left on label") << "lbl_Caption" << int(Qt::LeftButton) << false << true;
        QTest::newRow("left on centre") << "pic_CenterCaption" << int(Qt::LeftButton) << false << true;
        QTest::newRow("right button") << "pic_CenterCaption" << int(Qt::RightButton) << false << false;
        QTest::newRow("maximized") << "lbl_Caption" << int(Qt::LeftButton) << true << false;
        QTest::newRow("title piece") << "pic_LeftCaption" << int(Qt::LeftButton) << false << false;
    }
    void dragByCaption()
    {
        QFETCH(QString, control);
        QFETCH(int, button);
        QFETCH(bool, maximized);
        QFETCH(bool, moves);
        Host host(QSize(400, 200));
        host.load(m_skin + QStringLiteral("2"));
        host.window.move(100, 80);
        if (maximized)
            host.window.setWindowState(Qt::WindowMaximized);
        host.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        const QPoint before = host.window.pos();
        auto *target = host.frame->findChild<QWidget *>(control);
        QVERIFY(target);
        const auto b = Qt::MouseButton(button);
        SendMouse(target, QEvent::MouseButtonPress, b, b, QPointF(10, 10));
        SendMouse(target, QEvent::MouseMove, Qt::NoButton, b, QPointF(30, 25));
        SendMouse(target, QEvent::MouseButtonRelease, b, Qt::NoButton, QPointF(30, 25));
        QCOMPARE(host.window.pos(), moves ? before + QPoint(20, 15) : before);
    }

    void windowButtons()
    {
        SkinnedWindow::unloads = 0;
        SkinnedWindow *window = Forms::Show<SkinnedWindow>();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        ctrl_SkinableForm *f = window->objSkinable;
        const QString images = ini::GetAppPath() + QStringLiteral("Images/");
        auto shows = [](QLabel *label, const QString &file) {
            return label->pixmap().toImage().convertToFormat(QImage::Format_RGB32) ==
                   QImage(file).convertToFormat(QImage::Format_RGB32);
        };

        ClickOn(f->img_MinimizeBtn);
        QTRY_VERIFY(window->isMinimized());
        QVERIFY(shows(f->img_MinimizeBtn, images + QStringLiteral("img_Button_Minimize.gif")));
        window->showNormal();

        SendMouse(f->img_CloseBtn, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPointF(3, 3));
        QVERIFY(shows(f->img_CloseBtn, images + QStringLiteral("img_Button_close2.gif")));
        SendMouse(f->img_CloseBtn, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPointF(3, 3));
        // The released picture is found under either spelling of its name.
        QVERIFY(shows(f->img_CloseBtn, images + QStringLiteral("img_Button_Close.gif")));
        QVERIFY(Forms::Find<SkinnedWindow>()); // no click with the right button

        ClickOn(f->img_CloseBtn);
        QCOMPARE(SkinnedWindow::unloads, 1);
        QVERIFY(!Forms::Find<SkinnedWindow>());
    }

    void mouseEventsOfTheFrameSurface()
    {
        Host host(QSize(400, 200));
        host.load(m_skin + QStringLiteral("2"));
        QList<QList<double>> down; // button, shift, x, y (twips)
        connect(host.frame, &ctrl_SkinableForm::MouseDown, this,
                [&down](qint16 &button, qint16 &shift, float &x, float &y) {
                    down.append({double(button), double(shift), x, y});
                });
        SendMouse(host.frame, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPointF(100, 60));
        QCOMPARE(down, (QList<QList<double>>{{2, 0, 1500, 900}}));
        SendMouse(host.frame->pic_LeftBorder, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton,
                  QPointF(2, 2));
        QCOMPARE(down.size(), 1);
        // A control of the host made after the frame lies above it.
        auto *button = new QWidget(&host.window);
        button->setGeometry(100, 100, 50, 20);
        host.window.show();
        QCOMPARE(host.window.childAt(110, 110), button);
    }

    void loadErrors_data()
    {
        QTest::addColumn<QString>("skinPath");
        QTest::addColumn<QString>("breakFile");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("picturesRead");
        QTest::newRow("no digit") << ""
                                  << "" << 5 << 0;
        QTest::newRow("digit 0") << "0"
                                 << "" << 5 << 0;
        QTest::newRow("letter") << "x"
                                << "" << 5 << 0;
        QTest::newRow("missing right end") << "2"
                                           << "img_Caption_Right.gif" << 53 << 2;
        QTest::newRow("unreadable borders") << "2"
                                            << "img_Borders.bmp" << 481 << 6;
    }
    void loadErrors()
    {
        QFETCH(QString, skinPath);
        QFETCH(QString, breakFile);
        QFETCH(int, error);
        QFETCH(int, picturesRead);
        QTemporaryDir root;
        const QString skin = MakeSkin(root.path());
        if (error == 53)
            QVERIFY(QFile::remove(skin + QLatin1Char('/') + breakFile));
        if (error == 481) {
            QFile broken(skin + QLatin1Char('/') + breakFile);
            QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
            broken.write("not a picture");
        }
        Host host(QSize(400, 200));
        host.frame->setSkinPath(skin + skinPath);
        try {
            host.frame->LoadSkin(&host.window);
            QFAIL("no error raised");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.number, error);
        }
        // The steps before the failing one stay done.
        QCOMPARE(host.frame->size(), host.window.size());
        QCOMPARE(host.window.windowTitle(), QStringLiteral("Vantrel"));
        QCOMPARE(host.frame->SkinPath(), error == 5 ? skin + skinPath : skin);
        QCOMPARE(host.frame->iml_Skin.size(), picturesRead);
    }
};

QTEST_MAIN(tst_ctrl_SkinableForm)
#include "tst_ctrl_SkinableForm.moc"
