// Draws the program's pictures as PNG files into the folder named on the
// command line; make-artwork.sh turns them into the GIF and BMP files the
// program reads. Every picture keeps to at most 256 colours, so that the
// conversion to GIF changes no pixel and the caption pieces stay seamless.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSet>
#include <algorithm>
#include <cstdio>

namespace
{

constexpr int CaptionHeight = 48;
const QColor Outline(0x0a, 0x1f, 0x4a);
const QColor WindowFace(0xef, 0xef, 0xef);

// One colour per caption row: a highlight under the outline, a lighter glass
// half above a deeper half, and a dark line against the window content.
QColor CaptionRow(int y)
{
    auto mix = [](QColor a, QColor b, double t) {
        return QColor(int(a.red() + (b.red() - a.red()) * t + 0.5),
                      int(a.green() + (b.green() - a.green()) * t + 0.5),
                      int(a.blue() + (b.blue() - a.blue()) * t + 0.5));
    };
    if (y <= 0)
        return Outline;
    if (y == 1)
        return QColor(0x86, 0xac, 0xea);
    if (y < 24)
        return mix(QColor(0x58, 0x8c, 0xdc), QColor(0x2c, 0x5f, 0xb6), (y - 2) / 21.0);
    if (y < 46)
        return mix(QColor(0x1e, 0x4b, 0x9d), QColor(0x15, 0x3b, 0x82), (y - 24) / 21.0);
    if (y == 46)
        return QColor(0x10, 0x30, 0x6c);
    return Outline;
}

QImage CaptionBackground(int width)
{
    QImage image(width, CaptionHeight, QImage::Format_RGB32);
    for (int y = 0; y < CaptionHeight; ++y) {
        const QRgb c = CaptionRow(y).rgb();
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, c);
    }
    return image;
}

// Border profile from the outer edge inwards (10 px).
QColor BorderProfile(int d)
{
    static const QColor profile[10] = {Outline,
                                       QColor(0x3e, 0x6e, 0xc2),
                                       QColor(0x26, 0x56, 0xaa),
                                       QColor(0x1f, 0x4c, 0x9e),
                                       QColor(0x1c, 0x47, 0x96),
                                       QColor(0x19, 0x42, 0x8d),
                                       QColor(0x16, 0x3c, 0x84),
                                       QColor(0x13, 0x36, 0x79),
                                       QColor(0x0c, 0x24, 0x55),
                                       QColor(0xa9, 0xbd, 0xdf)};
    return profile[qBound(0, d, 9)];
}

// Keeps an image to 256 colours at most: the protected colours exactly, the
// rest (anti-aliased edges) to the most common of them.
QImage LimitColours(const QImage &source, const QList<QRgb> &protectedColours)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> distinct;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            distinct.insert(image.pixel(x, y));
    if (distinct.size() <= 256)
        return image;
    QList<QRgb> palette;
    QSet<QRgb> kept;
    for (QRgb c : protectedColours)
        if (!kept.contains(c)) {
            kept.insert(c);
            palette.append(c);
        }
    struct Bucket {
        qint64 r = 0, g = 0, b = 0, a = 0, n = 0;
        quint32 key = 0;
    };
    QHash<quint32, Bucket> buckets;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (kept.contains(c))
                continue;
            const quint32 key =
                (qRed(c) >> 3) << 15 | (qGreen(c) >> 3) << 10 | (qBlue(c) >> 3) << 5 | (qAlpha(c) >> 7);
            Bucket &bk = buckets[key];
            bk.key = key;
            bk.r += qRed(c);
            bk.g += qGreen(c);
            bk.b += qBlue(c);
            bk.a += qAlpha(c);
            ++bk.n;
        }
    QList<Bucket> sorted = buckets.values();
    std::sort(sorted.begin(), sorted.end(), [](const Bucket &a, const Bucket &b) {
        // Ties broken by colour, so that every run draws the same files.
        return a.n != b.n ? a.n > b.n : a.key < b.key;
    });
    for (const Bucket &bk : sorted) {
        if (palette.size() >= 256)
            break;
        palette.append(
            qRgba(int(bk.r / bk.n), int(bk.g / bk.n), int(bk.b / bk.n), bk.a / bk.n >= 128 ? 255 : 0));
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (kept.contains(c))
                continue;
            QRgb best = palette.first();
            int bestDistance = INT_MAX;
            for (QRgb p : palette) {
                const int dr = qRed(p) - qRed(c), dg = qGreen(p) - qGreen(c), db = qBlue(p) - qBlue(c),
                          da = qAlpha(p) - qAlpha(c);
                const int d = dr * dr + dg * dg + db * db + da * da;
                if (d < bestDistance) {
                    bestDistance = d;
                    best = p;
                }
            }
            image.setPixel(x, y, best);
        }
    return image;
}

// GIF knows only whole transparency: soft edges are laid on the window face,
// faint ones dropped.
QImage Flatten(const QImage &source)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            const int a = qAlpha(c);
            if (a == 0 || a == 255)
                continue;
            if (a < 64) {
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
                continue;
            }
            // Premultiplied-free blend of the pixel over the window face.
            auto over = [a](int fg, int bg) { return (fg * a + bg * (255 - a) + 127) / 255; };
            image.setPixel(x, y,
                           qRgb(over(qRed(c), WindowFace.red()), over(qGreen(c), WindowFace.green()),
                                over(qBlue(c), WindowFace.blue())));
        }
    return image;
}

QList<QRgb> CaptionColours()
{
    QList<QRgb> colours;
    for (int y = 0; y < CaptionHeight; ++y)
        colours.append(CaptionRow(y).rgb());
    return colours;
}

QString g_out;

void Save(const QImage &image, const QString &name, const QList<QRgb> &protectedColours = {})
{
    const QString path = g_out + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!LimitColours(image, protectedColours).save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QFont Font(double pixels, int weight)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(qRound(pixels));
    f.setWeight(QFont::Weight(weight));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The program's emblem: a golden disc with an "@" and a small spark.
void DrawEmblem(QPainter &p, const QRectF &r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient disc(r.center() - QPointF(r.width() * 0.18, r.height() * 0.22), r.width() * 0.75);
    disc.setColorAt(0, QColor(0xff, 0xe6, 0x9a));
    disc.setColorAt(0.55, QColor(0xf6, 0xb6, 0x33));
    disc.setColorAt(1, QColor(0xc9, 0x7a, 0x10));
    p.setPen(QPen(QColor(0x6b, 0x3c, 0x05), 1.2));
    p.setBrush(disc);
    p.drawEllipse(r.adjusted(0.6, 0.6, -0.6, -0.6));
    p.setPen(QColor(0x0f, 0x2f, 0x6b));
    p.setFont(Font(r.height() * 0.72, QFont::Bold));
    p.drawText(r.translated(0, -r.height() * 0.04), Qt::AlignCenter, QStringLiteral("@"));
    p.restore();
}

// Title piece: outline on the left, emblem, title and an optional subtitle.
void TitlePicture(const QString &name, const QString &title, const QString &subtitle, bool compact = false)
{
    const QFont titleFont = Font(compact ? 15 : 19, QFont::Bold);
    const QFont subFont = Font(compact ? 13 : 16, QFont::Normal);
    const double emblem = compact ? 24 : 30;
    const double textLeft = 10 + emblem + 9;
    const double titleWidth = title.isEmpty() ? 0 : QFontMetricsF(titleFont).horizontalAdvance(title);
    const double subWidth = subtitle.isEmpty() ? 0 : QFontMetricsF(subFont).horizontalAdvance(subtitle) + 7;
    const int width = qMax(compact ? 140 : 200, int(textLeft + titleWidth + subWidth + 30));
    QImage image = CaptionBackground(width);
    for (int y = 0; y < CaptionHeight; ++y)
        image.setPixel(0, y, Outline.rgb());
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    DrawEmblem(p, QRectF(9, (CaptionHeight - emblem) / 2.0 - 1, emblem, emblem));
    const double baseline = compact ? 29 : 31;
    if (!title.isEmpty()) {
        p.setFont(titleFont);
        p.setPen(QColor(0x06, 0x16, 0x38));
        p.drawText(QPointF(textLeft + 1, baseline + 1), title);
        p.setPen(Qt::white);
        p.drawText(QPointF(textLeft, baseline), title);
    }
    if (!subtitle.isEmpty()) {
        p.setFont(subFont);
        p.setPen(QColor(0x06, 0x16, 0x38));
        p.drawText(QPointF(textLeft + titleWidth + 8, baseline + 1), subtitle);
        p.setPen(QColor(0xc9, 0xdc, 0xfb));
        p.drawText(QPointF(textLeft + titleWidth + 7, baseline), subtitle);
    }
    p.end();
    Save(image, name, CaptionColours());
}

void CaptionPieces()
{
    // The centre is the same in every column, so any copy of it joins cleanly.
    Save(CaptionBackground(150), QStringLiteral("img_Caption_Center"), CaptionColours());
    QImage right = CaptionBackground(90);
    for (int y = 0; y < CaptionHeight; ++y)
        right.setPixel(89, y, Outline.rgb());
    Save(right, QStringLiteral("img_Caption_Right"), CaptionColours());
}

// A window button on the caption it sits on (5 px below the top).
QImage ButtonBase()
{
    QImage image(21, 21, QImage::Format_RGB32);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
            image.setPixel(x, y, CaptionRow(5 + y).rgb());
    return image;
}

QList<QRgb> ButtonBackground()
{
    QList<QRgb> colours;
    for (int y = 0; y < 21; ++y)
        colours.append(CaptionRow(5 + y).rgb());
    return colours;
}

enum class Glyph { Close, Minimize, Restore };

void WindowButton(const QString &name, Glyph glyph, bool pressed)
{
    QImage image = ButtonBase();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(0.5, 0.5, 20, 20);
    QColor top, bottom, edge;
    if (glyph == Glyph::Close) {
        top = QColor(0xf0, 0x7a, 0x62);
        bottom = QColor(0xb4, 0x2e, 0x1c);
        edge = QColor(0x5a, 0x12, 0x08);
    } else {
        top = QColor(0x86, 0xae, 0xec);
        bottom = QColor(0x2b, 0x5c, 0xb3);
        edge = QColor(0x08, 0x1c, 0x44);
    }
    QLinearGradient fill(0, 0, 0, 21);
    fill.setColorAt(0, pressed ? bottom.darker(115) : top);
    fill.setColorAt(1, pressed ? top.darker(115) : bottom);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(body, 4, 4);
    if (!pressed) {
        p.setPen(QPen(QColor(255, 255, 255, 90), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1.5, 1.5, 18, 18), 3, 3);
    }
    const QPointF shift = pressed ? QPointF(0.5, 1) : QPointF(0, 0);
    QPen glyphPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(glyphPen);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::Close:
        p.drawLine(QPointF(6.5, 6.5) + shift, QPointF(14.5, 14.5) + shift);
        p.drawLine(QPointF(14.5, 6.5) + shift, QPointF(6.5, 14.5) + shift);
        break;
    case Glyph::Minimize:
        p.drawLine(QPointF(6, 14.5) + shift, QPointF(15, 14.5) + shift);
        break;
    case Glyph::Restore:
        p.setPen(QPen(Qt::white, 1.5));
        p.drawRect(QRectF(8.5, 5.5, 7, 6) + QMarginsF());
        p.setBrush(fill);
        p.drawRect(QRectF(5.5, 9.5, 7, 6));
        break;
    }
    p.end();
    Save(image, name, ButtonBackground());
}

// One row of five 10 x 10 tiles: left edge, bottom-left corner, bottom edge,
// right edge, bottom-right corner. Each pixel takes the profile colour of
// its distance from the outer edges.
void Borders()
{
    QImage image(50, 10, QImage::Format_RGB32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            image.setPixel(0 + x, y, BorderProfile(x).rgb());
            image.setPixel(10 + x, y, BorderProfile(qMin(x, 9 - y)).rgb());
            image.setPixel(20 + x, y, BorderProfile(9 - y).rgb());
            image.setPixel(30 + x, y, BorderProfile(9 - x).rgb());
            image.setPixel(40 + x, y, BorderProfile(qMin(9 - x, 9 - y)).rgb());
        }
    Save(image, QStringLiteral("img_Borders"));
}

enum class Icon { Search, Keyword, Settings, Filter, Result };

void DrawIcon(QPainter &p, Icon icon, const QRectF &r, const QColor &ink, const QColor &accent)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(r.topLeft());
    const double s = r.width() / 18.0;
    p.scale(s, s);
    QPen pen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (icon) {
    case Icon::Search:
        p.setBrush(accent);
        p.drawEllipse(QPointF(7.5, 7.5), 5, 5);
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11.3, 11.3), QPointF(16, 16));
        break;
    case Icon::Keyword: {
        p.setBrush(accent);
        p.drawEllipse(QPointF(5.5, 9), 4.5, 4.5);
        p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(10, 9), QPointF(17, 9));
        p.drawLine(QPointF(14.5, 9), QPointF(14.5, 12.5));
        p.drawLine(QPointF(17, 9), QPointF(17, 12));
        p.setPen(QPen(ink, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(4.6, 9), 1.4, 1.4);
        break;
    }
    case Icon::Settings: {
        QPainterPath gear;
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(9, 9);
            p.rotate(i * 45);
            p.fillRect(QRectF(-1.6, -8.2, 3.2, 3.4), ink);
            p.restore();
        }
        p.setBrush(accent);
        p.drawEllipse(QPointF(9, 9), 5.4, 5.4);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(9, 9), 1.8, 1.8);
        break;
    }
    case Icon::Filter: {
        QPainterPath funnel;
        funnel.moveTo(1.5, 2.5);
        funnel.lineTo(16.5, 2.5);
        funnel.lineTo(10.5, 9.5);
        funnel.lineTo(10.5, 15.5);
        funnel.lineTo(7.5, 13.5);
        funnel.lineTo(7.5, 9.5);
        funnel.closeSubpath();
        p.setBrush(accent);
        p.drawPath(funnel);
        break;
    }
    case Icon::Result:
        p.setBrush(accent);
        p.drawRoundedRect(QRectF(2, 1.5, 14, 15), 1.5, 1.5);
        p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(5, 5.5 + 4 * i), QPointF(13, 5.5 + 4 * i));
        break;
    }
    p.restore();
}

// Tab pictures: set 1 the quiet look of a tab, set 2 the look of the tab in front.
void TabPicture(const QString &name, Icon icon, const QString &word, bool front)
{
    const int w = 112, h = 28;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient fill(0, 0, 0, h);
    if (front) {
        fill.setColorAt(0, CaptionRow(3));
        fill.setColorAt(0.5, CaptionRow(22));
        fill.setColorAt(0.51, CaptionRow(25));
        fill.setColorAt(1, CaptionRow(45));
    } else {
        fill.setColorAt(0, QColor(0xf4, 0xf7, 0xfc));
        fill.setColorAt(1, QColor(0xd3, 0xde, 0xef));
    }
    p.fillRect(image.rect(), fill);
    p.setPen(front ? Outline : QColor(0x8d, 0xa4, 0xc9));
    p.drawRect(QRect(0, 0, w - 1, h - 1));
    if (front) {
        p.setPen(QColor(255, 255, 255, 70));
        p.drawLine(1, 1, w - 2, 1);
    }
    const QColor ink = front ? QColor(Qt::white) : QColor(0x1d, 0x3f, 0x7a);
    const QColor accent = front ? QColor(0xf6, 0xb6, 0x33) : QColor(0xa9, 0xc4, 0xee);
    DrawIcon(p, icon, QRectF(10, 5, 18, 18), front ? QColor(0x0f, 0x2f, 0x6b) : ink, accent);
    if (front)
        DrawIcon(p, icon, QRectF(10, 5, 18, 18), Qt::white, accent);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(Font(13, QFont::Bold));
    p.setPen(ink);
    p.drawText(QRectF(34, 0, w - 38, h), Qt::AlignVCenter | Qt::AlignLeft, word);
    p.end();
    Save(image, name);
}

// Beside the URL search types: a small page with its address and links.
void UrlPicture()
{
    const int w = 120, h = 90;
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF page(4.5, 6.5, 100, 76);
    p.setPen(QPen(Outline, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(page, 4, 4);
    QPainterPath outline;
    outline.addRoundedRect(page, 4, 4);
    QLinearGradient captionFill(0, 6, 0, 20);
    captionFill.setColorAt(0, CaptionRow(4));
    captionFill.setColorAt(1, CaptionRow(40));
    p.save();
    p.setClipPath(outline);
    p.fillRect(QRectF(4, 6, 101, 15), captionFill);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Outline, 1));
    p.drawPath(outline);
    p.setBrush(QColor(0xf6, 0xb6, 0x33));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(11 + 6 * i, 13.5), 2, 2);
    p.setPen(QPen(QColor(0x9d, 0xb3, 0xd8), 1));
    p.setBrush(QColor(0xf4, 0xf7, 0xfc));
    p.drawRoundedRect(QRectF(9.5, 24.5, 90, 12), 3, 3);
    p.setFont(Font(9, QFont::Normal));
    p.setPen(QColor(0x1d, 0x3f, 0x7a));
    p.drawText(QRectF(13, 24.5, 86, 12), Qt::AlignVCenter, QStringLiteral("http://"));
    p.setPen(QPen(QColor(0x2c, 0x5f, 0xb6), 1.6, Qt::SolidLine, Qt::RoundCap));
    const double lengths[] = {62, 48, 70, 40};
    for (int i = 0; i < 4; ++i) {
        const double y = 44 + 9 * i;
        p.drawLine(QPointF(12, y), QPointF(12 + lengths[i], y));
    }
    // A globe over the corner of the page.
    const QPointF c(96, 70);
    QRadialGradient globe(c - QPointF(5, 6), 20);
    globe.setColorAt(0, QColor(0x9c, 0xc8, 0xff));
    globe.setColorAt(1, QColor(0x1e, 0x4b, 0x9d));
    p.setPen(QPen(Outline, 1.2));
    p.setBrush(globe);
    p.drawEllipse(c, 15, 15);
    p.setPen(QPen(QColor(255, 255, 255, 170), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 6.5, 15);
    p.drawLine(QPointF(c.x() - 15, c.y()), QPointF(c.x() + 15, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - 15), QPointF(c.x(), c.y() + 15));
    p.drawArc(QRectF(c.x() - 13, c.y() - 13, 26, 9), 0, 180 * 16);
    p.drawArc(QRectF(c.x() - 13, c.y() + 4, 26, 9), 180 * 16, 180 * 16);
    p.end();
    Save(Flatten(image), QStringLiteral("picKeyword"));
}

// The help buttons' picture: a round "?" button on the window face.
void HelpPicture()
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 20);
    fill.setColorAt(0, QColor(0x86, 0xae, 0xec));
    fill.setColorAt(1, QColor(0x1e, 0x4b, 0x9d));
    p.setPen(QPen(Outline, 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(0.5, 0.5, 19, 19));
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(Font(14, QFont::Bold));
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
    p.end();
    Save(Flatten(image), QStringLiteral("img_Help"));
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_out);

    TitlePicture(QStringLiteral("img_Caption_Left"), QStringLiteral("Vantrel"), {});
    TitlePicture(QStringLiteral("img_Caption_Left1"), QStringLiteral("Vantrel"), QStringLiteral("Engine"));
    TitlePicture(QStringLiteral("img_Caption_Left2"), QStringLiteral("Vantrel"), QStringLiteral("Utilities"));
    TitlePicture(QStringLiteral("img_Caption_Left3"), {}, {});
    TitlePicture(QStringLiteral("img_Caption_Left4"), {}, {});
    TitlePicture(QStringLiteral("img_Caption_Left5"), QStringLiteral("Export Leads"), {});
    TitlePicture(QStringLiteral("img_Caption_Left6"), QStringLiteral("Help"), {});
    TitlePicture(QStringLiteral("img_Caption_Left7"), QStringLiteral("Dized Ezovozer"), {});
    TitlePicture(QStringLiteral("img_Caption_Left8"), QStringLiteral("Vantrel"), {}, true);
    CaptionPieces();
    WindowButton(QStringLiteral("img_Button_Close"), Glyph::Close, false);
    WindowButton(QStringLiteral("img_Button_close2"), Glyph::Close, true);
    WindowButton(QStringLiteral("img_Button_Minimize"), Glyph::Minimize, false);
    WindowButton(QStringLiteral("img_Button_Minimize2"), Glyph::Minimize, true);
    WindowButton(QStringLiteral("img_Button_Restore"), Glyph::Restore, false);
    Borders();

    const struct {
        const char *name;
        Icon icon;
        const char *word;
    } tabs[] = {{"Search", Icon::Search, "Search"},
                {"Keyword", Icon::Keyword, "Keywords"},
                {"Settings", Icon::Settings, "Settings"},
                {"filters", Icon::Filter, "Filters"},
                {"Result", Icon::Result, "Results"}};
    for (const auto &tab : tabs)
        for (int set = 1; set <= 2; ++set)
            TabPicture(QString::fromLatin1(tab.name) + QString::number(set), tab.icon,
                       QString::fromLatin1(tab.word), set == 2);
    UrlPicture();
    HelpPicture();
    return 0;
}
