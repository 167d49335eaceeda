// Checks the keyboard's focus ring in a screenshot of the real game window.
//
//   tipsu-ring-check ring  SHOT X Y SCALE LEFT TOP WIDTH HEIGHT
//       a ring of the focus colour goes round the control at that place of
//       the layout, unbroken on all four sides and at least two screen
//       pixels thick at scale 1 (twice that at scale 2), it stands out from
//       what lies beside it, and it is the only one in the window
//   tipsu-ring-check clear SHOT X Y SCALE
//       no pixel of the focus colour anywhere in the window
//
// X and Y are the screen position of the window's client area.

#include "TableFocus.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int ClientWidth = 592;
constexpr int ClientHeight = 453;

int Fail(const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "ring check failed: %s %s\n", what, qPrintable(detail));
    return 1;
}

bool IsRing(QRgb pixel)
{
    const QColor ring = tipsu::FocusRing::Colour;
    return std::abs(qRed(pixel) - ring.red()) <= 4 && std::abs(qGreen(pixel) - ring.green()) <= 4
           && std::abs(qBlue(pixel) - ring.blue()) <= 4;
}

// Relative luminance and contrast ratio as the accessibility guidelines
// define them.
double Luminance(QRgb pixel)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Shot {
    QImage image;
    QRect client;  // the window's client area on the screen
    double scale = 1;

    int Px(int layout) const { return static_cast<int>(std::lround(layout * scale)); }
    QRgb At(int x, int y) const { return image.pixel(x, y); }
};

// The thickness of the ring's run that begins within a few pixels of
// (x, y), walking by (dx, dy); 0 if none begins there. Sets beside to the
// first pixel after the run.
int RunFrom(const Shot& shot, int x, int y, int dx, int dy, QRgb& beside)
{
    int steps = 0;
    const int reach = shot.Px(3);
    while (steps < reach && !IsRing(shot.At(x, y))) {
        x += dx;
        y += dy;
        ++steps;
    }
    int run = 0;
    while (run < shot.Px(12) && IsRing(shot.At(x, y))) {
        x += dx;
        y += dy;
        ++run;
    }
    beside = shot.At(x, y);
    return run;
}

int CheckRing(const Shot& shot, const QRect& layout)
{
    const QRect control(shot.client.x() + shot.Px(layout.x()), shot.client.y() + shot.Px(layout.y()),
                        shot.Px(layout.width()), shot.Px(layout.height()));
    const int wanted = shot.Px(2);
    int thinnest = 1 << 20;
    double weakest = 1e9;
    // Every row and column along each side, its corners left aside.
    struct Side { int dx, dy; };
    for (const Side side : {Side{-1, 0}, Side{1, 0}, Side{0, -1}, Side{0, 1}}) {
        const bool across = side.dx != 0;
        const int from = across ? control.top() + shot.Px(2) : control.left() + shot.Px(2);
        const int to = across ? control.bottom() - shot.Px(2) : control.right() - shot.Px(2);
        for (int along = from; along <= to; ++along) {
            const int x = across ? (side.dx < 0 ? control.left() - 1 : control.right() + 1) : along;
            const int y = across ? along : (side.dy < 0 ? control.top() - 1 : control.bottom() + 1);
            QRgb outside = 0;
            const int run = RunFrom(shot, x, y, side.dx, side.dy, outside);
            if (run < wanted)
                return Fail("the ring is broken or thin",
                            QStringLiteral("at %1,%2: %3 pixels, at least %4 wanted").arg(x).arg(y).arg(run).arg(wanted));
            thinnest = std::min(thinnest, run);
            // What lies on either side of the ring: the gap before it, the
            // table after it.
            const QRgb inside = shot.At(x, y);
            weakest = std::min({weakest, Contrast(tipsu::FocusRing::Colour.rgb(), outside),
                                IsRing(inside) ? 1e9 : Contrast(tipsu::FocusRing::Colour.rgb(), inside)});
        }
    }
    if (weakest < 3.0)
        return Fail("the ring does not stand out", QStringLiteral("contrast %1:1").arg(weakest));
    // No second ring elsewhere.
    const int out = shot.Px(6);
    const QRect ringArea = control.adjusted(-out, -out, out, out);
    for (int y = shot.client.top(); y <= shot.client.bottom(); ++y)
        for (int x = shot.client.left(); x <= shot.client.right(); ++x)
            if (IsRing(shot.At(x, y)) && !ringArea.contains(x, y))
                return Fail("the focus colour shows elsewhere", QStringLiteral("at %1,%2").arg(x).arg(y));
    std::printf("ring round %d,%d %dx%d: %d screen pixels thick at least, contrast %.1f:1 at least\n", layout.x(),
                layout.y(), layout.width(), layout.height(), thinnest, weakest);
    return 0;
}

int CheckClear(const Shot& shot)
{
    for (int y = shot.client.top(); y <= shot.client.bottom(); ++y)
        for (int x = shot.client.left(); x <= shot.client.right(); ++x)
            if (IsRing(shot.At(x, y)))
                return Fail("the focus colour shows", QStringLiteral("at %1,%2").arg(x).arg(y));
    std::printf("no ring in the window\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (!((mode == QLatin1String("ring") && argc == 10) || (mode == QLatin1String("clear") && argc == 6))) {
        std::fprintf(stderr, "usage: tipsu-ring-check ring SHOT X Y SCALE LEFT TOP WIDTH HEIGHT\n"
                             "       tipsu-ring-check clear SHOT X Y SCALE\n");
        return 2;
    }
    Shot shot;
    shot.image = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    shot.scale = std::atof(argv[5]);
    if (shot.image.isNull() || shot.scale <= 0)
        return Fail("cannot read the screenshot or the scale");
    shot.client = QRect(std::atoi(argv[3]), std::atoi(argv[4]), shot.Px(ClientWidth), shot.Px(ClientHeight));
    if (!shot.image.rect().contains(shot.client))
        return Fail("the window lies outside the screenshot");
    if (mode == QLatin1String("clear"))
        return CheckClear(shot);
    const QRect layout(std::atoi(argv[6]), std::atoi(argv[7]), std::atoi(argv[8]), std::atoi(argv[9]));
    return CheckRing(shot, layout);
}
