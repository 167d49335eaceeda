// The bell and the BAR, and the choice of face by card kind.

#include "Artwork.h"
#include "Drawing.h"
#include "Palette.h"

#include <cmath>

namespace tipsu::art {

using namespace colour;

namespace {

constexpr int W = CardWidth;
constexpr int H = CardHeight;

constexpr double BellAxis = 41.5;  // columns 9 to 73

// Half the bell's width at height y, down to the lip.
double BellHalfWidth(double y)
{
    constexpr double domeTop = 16.0, shoulder = 40.0, waist = 52.0, lip = 76.0;
    if (y < domeTop)
        return -1;
    if (y < shoulder) {
        const double t = (shoulder - y) / (shoulder - domeTop);
        return 20.0 * std::sqrt(1.0 - t * t);
    }
    if (y < waist)
        return 20.0 + 1.2 * (y - shoulder) / (waist - shoulder);
    const double t = (y - waist) / (lip - waist);
    return 21.2 + 11.3 * t * t;
}

}  // namespace

void DrawBell(Canvas& c)
{
    const double lip = 76.0;
    const Mask body = Mask::Where(W, H, [=](double x, double y) {
        const double dx = std::abs(x - BellAxis);
        if (y <= lip)
            return dx <= BellHalfWidth(y);
        // The rim below the lip is the near half of an ellipse.
        const double u = dx / 32.5, v = (y - lip) / 8.6;
        return u * u + v * v <= 1.0;
    });
    const Mask knob = RoundedBox(W, H, 37, 10, 46, 19, 1.5);
    c.Motif(knob, LeafGreen);
    c.Motif(body, LeafGreen);

    const Mask inside = body.Shrunk(2.0);
    c.Dither(inside, [](int x, int y) {
        const double u = (x + 0.5 - BellAxis) / std::max(4.0, BellHalfWidth(std::min(y + 0.5, 76.0)));
        return u < -0.55 ? Shade::Dense : u < -0.1 ? Shade::Light : Shade::None;
    });

    // The band follows the bell's roundness, so it sags towards the sides.
    const Mask band = Mask::Where(W, H, [](double x, double y) {
        const double u = (x - BellAxis) / 21.0;
        const double top = 45.0 + 3.0 * u * u;
        return y >= top && y < top + 4.5;
    }) & body;
    c.Paint(band, Black);

    const Mask mouth = Ellipse(W, H, {BellAxis, 74.2}, 25.5, 4.6);
    c.Paint(mouth, Black);
    // The clapper hangs out of the dark mouth and over the lip.
    const Mask clapper = Circle(W, H, {BellAxis, 77.6}, 4.7);
    c.Motif(clapper, LeafGreen, 1.0);

    // A glint down the lit side of the dome.
    c.Paint(Stroke(W, H, Bezier({52.5, 25.0}, {55.0, 30.0}, {56.0, 35.0}, {56.0, 41.0}), 0.8) & inside, Cream);
}

namespace {

// The letters of BAR, 29 pixels tall with strokes four wide, each given in
// its own frame with the origin at its top left.
Mask Shifted(const Mask& m, int dx, int dy)
{
    Mask out(m.Width(), m.Height());
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x)
            if (m.At(x, y))
                out.Set(x + dx, y + dy);
    return out;
}

// A bowl of B or R: a ring square at the stem and round on the right.
Mask Bowl(int x0, int y0, int x1, int y1, double r)
{
    const Mask outer = RoundedBox(W, H, x0, y0, x1, y1, r) | Box(W, H, x0, y0, x0 + 4, y1);
    const Mask inner = RoundedBox(W, H, x0 + 4, y0 + 4, x1 - 4, y1 - 4, std::max(1.0, r - 3.5)) |
                       Box(W, H, x0 + 4, y0 + 4, x0 + 6, y1 - 4);
    return outer - inner;
}

Mask LetterB()
{
    return Box(W, H, 0, 0, 3, 28) | Bowl(0, 0, 14, 15, 6.0) | Bowl(0, 12, 16, 28, 7.0);
}

Mask LetterA()
{
    const double slope = 6.0 / 29.0, stroke = 4.4;
    const Mask outer = Polygon(W, H, {{6, 0}, {12, 0}, {18, 29}, {0, 29}});
    // The inner edges of the legs meet where the counter peaks.
    const double apex = (stroke - 3.0) / slope;
    const auto innerLeft = [=](double y) { return 6.0 - slope * y + stroke; };
    const auto innerRight = [=](double y) { return 12.0 + slope * y - stroke; };
    const double barTop = 18.0, barBottom = 22.0;
    const Mask counter = Polygon(W, H, {{9, apex}, {innerRight(barTop), barTop}, {innerLeft(barTop), barTop}});
    const Mask gap = Polygon(W, H, {{innerLeft(barBottom), barBottom}, {innerRight(barBottom), barBottom},
                                    {innerRight(29.5), 29.5}, {innerLeft(29.5), 29.5}});
    return outer - counter - gap;
}

Mask LetterR()
{
    const Mask leg = Polygon(W, H, {{6.0, 14.5}, {10.6, 14.5}, {17.0, 29.0}, {12.4, 29.0}});
    return Box(W, H, 0, 0, 3, 28) | Bowl(0, 0, 15, 16, 6.5) | leg;
}

}  // namespace

void DrawBar(Canvas& c)
{
    c.Paint(Box(W, H, 8, 35, 71, 68), Black);
    const int top = 38;
    c.Paint(Shifted(LetterB(), 11, top) | Shifted(LetterA(), 31, top) | Shifted(LetterR(), 52, top), White);
}

QImage DrawCardFace(int kind)
{
    Canvas c = CardFrame();
    switch (kind) {
    case 1: DrawCherries(c); break;
    case 2: DrawLemon(c); break;
    case 3: DrawOrange(c); break;
    case 4: DrawPlum(c); break;
    case 5: DrawBell(c); break;
    case 6: DrawBar(c); break;
    default: break;
    }
    return c.Image();
}

QImage DrawCard(int index)
{
    return index == 0 ? DrawCardBack() : DrawCardFace(index);
}

}  // namespace tipsu::art
