// Draws the flag pictures of the seeded country codes into a folder (the program folder's
// "Codes/"), one PNG per country named as in INDICATIF.IND_IMG. Simple shapes only: the
// pictures identify a country at a glance in the country code window; they are not
// heraldic reproductions.
//
//     quorvel_draw_flags <folder>

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Every picture is 120 by 80 pixels, and the helpers below read W and H directly, so they only
// draw for this canvas size.
constexpr int W = 120;
constexpr int H = 80;

const QColor Red(206, 17, 38);
const QColor White(255, 255, 255);
const QColor Blue(0, 35, 149);
const QColor Green(0, 122, 61);
const QColor Black(0, 0, 0);
const QColor Yellow(252, 209, 22);
const QColor Orange(247, 127, 0);

// Bands of colour across (horizontal) or down (vertical) the flag, with relative widths.
void stripes(QPainter &p, Qt::Orientation orientation, const std::vector<QColor> &colors,
    const std::vector<int> &weights = {})
{
    // Without weights, each band counts 1. With weights, each colour reads weights[i], so a
    // non-empty weights list needs at least as many entries as colours.
    int total = 0;
    for (std::size_t i = 0; i < colors.size(); ++i)
        total += weights.empty() ? 1 : weights[i];
    // Horizontal bands lie across the flag, so they divide the height; vertical bands divide the
    // width.
    const double length = orientation == Qt::Horizontal ? H : W;
    double at = 0;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // With weights {1, 2, 1} across: the total is 4, giving bands of 20, 40 and 20 pixels
        // starting at 0, 20 and 60. Each band is drawn half a pixel longer so antialiased edges
        // leave no seam; the next band paints over the overlap.
        const double size = length * (weights.empty() ? 1 : weights[i]) / total;
        if (orientation == Qt::Horizontal)
            p.fillRect(QRectF(0, at, W, size + 0.5), colors[i]);
        else
            p.fillRect(QRectF(at, 0, size + 0.5, H), colors[i]);
        at += size;
    }
}

void stripesH(QPainter &p, const std::vector<QColor> &colors, const std::vector<int> &weights = {})
{
    stripes(p, Qt::Horizontal, colors, weights);
}

void stripesV(QPainter &p, const std::vector<QColor> &colors, const std::vector<int> &weights = {})
{
    stripes(p, Qt::Vertical, colors, weights);
}

QPolygonF starShape(QPointF centre, double outer, double inner, int points = 5, double turn = -90)
{
    QPolygonF poly;
    // Alternates outer and inner radii over 2 × points vertices, 180/points degrees apart (36° for
    // five points). A turn of −90 puts the first outer point straight up, because y grows
    // downward.
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = qDegreesToRadians(turn + i * 180.0 / points);
        poly << QPointF(centre.x() + r * qCos(a), centre.y() + r * qSin(a));
    }
    return poly;
}

void star(QPainter &p, QPointF centre, double outer, const QColor &color, double turn = -90)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // Every filled star uses an inner radius of 0.4 of the outer one.
    p.drawPolygon(starShape(centre, outer, outer * 0.4, 5, turn));
}

void disc(QPainter &p, QPointF centre, double r, const QColor &color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(centre, r, r);
}

// A crescent opening to the right: a disc with a smaller disc of the field cut out of it.
void crescent(QPainter &p, QPointF centre, double r, const QColor &color)
{
    QPainterPath outer;
    outer.addEllipse(centre, r, r);
    QPainterPath cut;
    // The cut disc has radius 0.8r and is shifted 0.35r right, so it reaches past the outer disc's
    // right edge (1.15r against r); that opens the crescent and leaves 0.45r of the disc on the
    // left. For r = 15, the cut is centred 5.25 right with radius 12.
    cut.addEllipse(QPointF(centre.x() + r * 0.35, centre.y()), r * 0.8, r * 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(outer.subtracted(cut));
}

void crescentAndStar(QPainter &p, QPointF centre, double r, const QColor &color)
{
    crescent(p, centre, r, color);
    // The star sits in the opening, 0.75r right of centre with radius 0.45r. A turn of 180 points
    // its first tip left, toward the crescent.
    star(p, QPointF(centre.x() + r * 0.75, centre.y()), r * 0.45, color, 180);
}

void unionFlag(QPainter &p)
{
    p.fillRect(0, 0, W, H, QColor(1, 33, 105));
    // Paint order matters: wide white diagonals first, narrower red ones over them, then the white
    // upright cross and the red cross last, so they cover the diagonals in the middle. Pen widths
    // are centred on each line.
    p.setPen(QPen(White, 16));
    p.drawLine(0, 0, W, H);
    p.drawLine(0, H, W, 0);
    p.setPen(QPen(QColor(200, 16, 46), 5));
    p.drawLine(0, 0, W, H);
    p.drawLine(0, H, W, 0);
    p.fillRect(W / 2 - 13, 0, 26, H, White);
    p.fillRect(0, H / 2 - 13, W, 26, White);
    p.fillRect(W / 2 - 8, 0, 16, H, QColor(200, 16, 46));
    p.fillRect(0, H / 2 - 8, W, 16, QColor(200, 16, 46));
}

void usFlag(QPainter &p)
{
    // Thirteen bands with the even ones red; each band's extra half pixel is painted over by the
    // next band, as in stripes.
    for (int i = 0; i < 13; ++i)
        p.fillRect(QRectF(0, H * i / 13.0, W, H / 13.0 + 0.5), i % 2 ? White : QColor(178, 34, 52));
    // The canton is 48 pixels wide and 7/13 of the height (about 43). The 5 by 6 discs end at x 43
    // and y 37.8, inside it.
    p.fillRect(QRectF(0, 0, W * 0.4, H * 7 / 13.0), QColor(60, 59, 110));
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 6; ++col)
            disc(p, QPointF(5 + col * 7.6, 5 + row * 8.2), 1.6, White);
}

void qatarFlag(QPainter &p)
{
    const QColor maroon(138, 21, 56);
    p.fillRect(0, 0, W, H, maroon);
    QPolygonF band;
    band << QPointF(0, 0);
    // From the top-left corner the edge zigzags: each tooth goes to x 34 at i/9 of the height,
    // then to x 44 half a tooth lower (0, then 4.4 for the first tooth). The path then closes down
    // the left edge.
    const int teeth = 9;
    for (int i = 0; i < teeth; ++i) {
        band << QPointF(34, H * i / double(teeth)) << QPointF(44, H * (i + 0.5) / teeth);
    }
    band << QPointF(34, H) << QPointF(0, H);
    p.setPen(Qt::NoPen);
    p.setBrush(White);
    p.drawPolygon(band);
}

// One output picture: its file name within the folder and the function that paints it on the white
// canvas.
struct Flag
{
    const char *file;
    std::function<void(QPainter &)> draw;
};

const std::vector<Flag> &flags()
{
    // Built on the first call and kept. The list order is the order in which files are written, so
    // a failed write skips every entry after it.
    static const std::vector<Flag> all = {
        { "tn.png",
            [](QPainter &p) {
                p.fillRect(0, 0, W, H, Red);
                // A white disc of radius 20, with a red crescent and star of radius 15 drawn
                // inside it, 2 pixels left of centre.
                disc(p, QPointF(W / 2.0, H / 2.0), 20, White);
                crescentAndStar(p, QPointF(W / 2.0 - 2, H / 2.0), 15, Red);
            } },
        { "fr.png",
            [](QPainter &p) {
                stripesV(p, { Blue, White, Red });
            } },
        { "dz.png",
            [](QPainter &p) {
                stripesV(p, { Green, White });
                crescentAndStar(p, QPointF(W / 2.0 - 2, H / 2.0), 20, Red);
            } },
        { "ma.png",
            [](QPainter &p) {
                p.fillRect(0, 0, W, H, QColor(193, 39, 45));
                p.setPen(QPen(QColor(0, 98, 51), 4));
                p.setBrush(Qt::NoBrush);
                const QPolygonF s = starShape(QPointF(W / 2.0, H / 2.0 + 2), 22, 22 * 0.38);
                QPolygonF pentagram;
                // starShape puts outer points at even indices. Taking 0, 4, 8, 2, 6 and back to 0
                // joins every second tip, which outlines a pentagram, so the inner radius has no
                // effect here.
                for (int i = 0; i < 5; ++i)
                    pentagram << s[(i * 4) % 10];
                pentagram << s[0];
                p.drawPolyline(pentagram);
            } },
        { "ly.png",
            [](QPainter &p) {
                stripesH(p, { QColor(231, 0, 19), Black, QColor(35, 158, 70) }, { 1, 2, 1 });
                crescentAndStar(p, QPointF(W / 2.0 - 2, H / 2.0), 13, White);
            } },
        { "eg.png",
            [](QPainter &p) {
                stripesH(p, { Red, White, Black });
                disc(p, QPointF(W / 2.0, H / 2.0), 8, QColor(192, 147, 0));
            } },
        { "sn.png",
            [](QPainter &p) {
                stripesV(p, { QColor(0, 133, 63), QColor(253, 239, 66), QColor(227, 27, 35) });
                star(p, QPointF(W / 2.0, H / 2.0 + 1), 14, QColor(0, 133, 63));
            } },
        { "ci.png",
            [](QPainter &p) {
                stripesV(p, { Orange, White, QColor(0, 158, 96) });
            } },
        { "be.png",
            [](QPainter &p) {
                stripesV(p, { Black, QColor(253, 218, 36), QColor(239, 51, 64) });
            } },
        { "ch.png",
            [](QPainter &p) {
                p.fillRect(0, 0, W, H, QColor(218, 41, 28));
                p.fillRect(W / 2 - 8, H / 2 - 26, 16, 52, White);
                p.fillRect(W / 2 - 26, H / 2 - 8, 52, 16, White);
            } },
        { "lu.png",
            [](QPainter &p) {
                stripesH(p, { QColor(237, 41, 57), White, QColor(0, 161, 222) });
            } },
        { "de.png",
            [](QPainter &p) {
                stripesH(p, { Black, QColor(221, 0, 0), QColor(255, 206, 0) });
            } },
        { "it.png",
            [](QPainter &p) {
                stripesV(p, { QColor(0, 146, 70), White, QColor(206, 43, 55) });
            } },
        { "es.png",
            [](QPainter &p) {
                stripesH(p, { QColor(170, 21, 27), QColor(241, 191, 0), QColor(170, 21, 27) },
                    { 1, 2, 1 });
            } },
        { "pt.png",
            [](QPainter &p) {
                stripesV(p, { QColor(4, 106, 56), QColor(218, 41, 28) }, { 2, 3 });
                // W × 0.4 = 48 is where the 2:3 split puts the green/red boundary, so both discs
                // are centred on it.
                disc(p, QPointF(W * 0.4, H / 2.0), 15, QColor(255, 225, 0));
                disc(p, QPointF(W * 0.4, H / 2.0), 9, QColor(218, 41, 28));
            } },
        { "gb.png", unionFlag },
        { "ca.png",
            [](QPainter &p) {
                stripesV(p, { QColor(216, 6, 33), White, QColor(216, 6, 33) }, { 1, 2, 1 });
                star(p, QPointF(W / 2.0, H / 2.0), 20, QColor(216, 6, 33));
            } },
        { "us.png", usFlag },
        { "sa.png",
            [](QPainter &p) {
                p.fillRect(0, 0, W, H, QColor(0, 108, 53));
                p.fillRect(30, 24, 60, 10, White);
                p.fillRect(30, 52, 60, 4, White);
            } },
        { "ae.png",
            [](QPainter &p) {
                stripesH(p, { QColor(0, 115, 47), White, Black });
                // A red band a quarter of the width (30 pixels) covers the left end of the
                // stripes.
                p.fillRect(0, 0, W / 4, H, Red);
            } },
        { "qa.png", qatarFlag },
        { "tr.png",
            [](QPainter &p) {
                p.fillRect(0, 0, W, H, QColor(227, 10, 23));
                crescentAndStar(p, QPointF(W / 2.0 - 10, H / 2.0), 22, White);
            } },
    };
    return all;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QGuiApplication is built, since the platform plugin is chosen then; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Exit status is 2 for wrong usage, 1 for a folder or file that cannot be written, and 0 when
    // every picture was saved.
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvel_draw_flags <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath of "." creates the folder and any missing parents, and succeeds when the folder
    // already exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (const Flag &flag : flags()) {
        QImage image(W, H, QImage::Format_ARGB32);
        // The white fill shows through wherever a drawing leaves the canvas unpainted, instead of
        // leaving transparent pixels.
        image.fill(Qt::white);
        {
            // The painter lives in its own block so it ends before the image is saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            flag.draw(painter);
        }
        const QString path = folder.filePath(QString::fromLatin1(flag.file));
        // Stops at the first failure; pictures already written stay in the folder.
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
