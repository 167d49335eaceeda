// The four fruit faces. Each fruit is one flat colour with a black outline
// about two pixels wide, shaded by black dither on the side away from the
// light, which falls from the upper right.

#include "Artwork.h"
#include "Drawing.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tipsu::art {

using namespace colour;

namespace {

constexpr int W = CardWidth;
constexpr int H = CardHeight;

// How far along a direction a pixel lies from a centre, in units of r: 1 on
// the rim of a circle of radius r on that side.
double Toward(double x, double y, Point c, double r, double dx, double dy)
{
    const double len = std::sqrt(dx * dx + dy * dy);
    return ((x + 0.5 - c.x) * dx + (y + 0.5 - c.y) * dy) / (len * r);
}

}  // namespace


Canvas CardFrame()
{
    Canvas c(W, H, Cream);
    c.Paint(Box(W, H, 0, 0, W - 1, H - 1) - Box(W, H, 3, 3, W - 4, H - 4), Black);
    return c;
}

Mask Lens(int width, int height, Point base, Point tip, double halfWidth, double bend)
{
    const double dx = tip.x - base.x, dy = tip.y - base.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / len, uy = dy / len;
    return Mask::Where(width, height, [=](double x, double y) {
        const double along = ((x - base.x) * ux + (y - base.y) * uy) / len;
        if (along < 0 || along > 1)
            return false;
        const double side = (x - base.x) * uy - (y - base.y) * ux;
        const double s = std::sin(std::numbers::pi * along);
        // A leaf is fuller towards its base than towards its tip.
        const double half = halfWidth * std::pow(s, 0.75) * (1.15 - 0.3 * along);
        return std::abs(side - bend * s) <= half;
    });
}

Mask TurnedEllipse(int width, int height, Point c, double rx, double ry, double angleDeg)
{
    const double a = angleDeg * std::numbers::pi / 180.0;
    const double ca = std::cos(a), sa = std::sin(a);
    return Mask::Where(width, height, [=](double x, double y) {
        const double u = ((x - c.x) * ca + (y - c.y) * sa) / rx;
        const double v = (-(x - c.x) * sa + (y - c.y) * ca) / ry;
        return u * u + v * v <= 1.0;
    });
}

namespace {

// The shade of a round fruit lit from above: the dither starts along a curve
// that follows the fruit's roundness, not along a straight line. (u, v) is
// the pixel's place in the fruit, -1..1 across and down.
Shade RoundShade(double u, double v, double light, double dense, double roundness = 0.3)
{
    if (v <= 0)
        return Shade::None;
    const double t = v + roundness * u * u;
    return t > dense ? Shade::Dense : t > light ? Shade::Light : Shade::None;
}

// A short cream glint on the lit side of a round body.
Mask Glint(Point centre, double r, double fromDeg, double toDeg, double at = 0.68)
{
    return Stroke(W, H, Arc(centre, r * at, r * at, fromDeg, toDeg, 24), 0.75);
}

}  // namespace

void DrawCherries(Canvas& c)
{
    struct Cherry {
        Point centre;
        double r;
        Point joint;  // where its stalk meets the twig
    };
    const Cherry cherries[] = {
        {{19.5, 63.5}, 12.5, {44.5, 21.0}},
        {{60.5, 66.5}, 12.5, {57.5, 27.5}},
        {{40.0, 81.0}, 12.6, {51.0, 24.0}},  // the middle one hangs lowest, in front
    };

    // The twig runs from the top middle down to the right, thickening, and
    // ends in a cut face.
    const auto twigLine = Bezier({34.0, 16.0}, {45, 18.5}, {55, 23}, {65.0, 31.0});
    const Mask twig = TaperedStroke(W, H, twigLine, 2.6, 4.0);
    const Point cut{66.2, 31.6};
    const Mask cutFace = TurnedEllipse(W, H, cut, 3.3, 5.4, 36);

    // Stalks first: the leaf and the cherries hide where they start and end.
    Mask stalks = c.Blank();
    for (const auto& ch : cherries) {
        const Point top{ch.centre.x + 1.0, ch.centre.y - ch.r + 2.0};
        const Point mid{(top.x + ch.joint.x) / 2 - 5.0, (top.y + ch.joint.y) / 2};
        stalks |= Stroke(W, H, Bezier(top, mid, {ch.joint.x - 4.0, ch.joint.y + 6.0}, ch.joint), 1.0);
    }
    c.Paint(stalks, Black);

    c.Motif(twig, LeafGreen);
    c.Motif(cutFace, LeafGreen);
    c.Paint(Circle(W, H, {cut.x + 0.3, cut.y}, 0.8), Black);

    const Mask leaf = Lens(W, H, {44.0, 26.5}, {14.0, 51.5}, 8.6, -2.0);
    c.Motif(leaf, LeafGreen);
    const Mask leafInside = leaf.Shrunk(2.0);
    c.Dither(leafInside, [](int x, int y) {
        // Denser along the leaf's lower edge.
        return (x + y * 1.25 > 78) ? Shade::Dense : Shade::Light;
    });
    const auto vein = Bezier({42.0, 28.0}, {33, 35}, {26, 39}, {18.5, 47.5});
    c.Paint(Stroke(W, H, vein, 0.6) & leafInside, Black);

    for (const auto& ch : cherries) {
        const Mask body = Circle(W, H, ch.centre, ch.r);
        c.Motif(body, CherryRed);
        const Mask inside = body.Shrunk(2.0);
        c.Dither(inside, [&](int x, int y) {
            const double t = Toward(x, y, ch.centre, ch.r, -1, 1);
            return t > 0.55 ? Shade::Dense : t > 0.2 ? Shade::Light : Shade::None;
        });
        c.Paint(Glint(ch.centre, ch.r, -62, -22) & inside, Cream);
        // The dimple where the stalk goes in.
        const Point dimple{ch.centre.x + 1.0, ch.centre.y - ch.r + 2.5};
        c.Paint(Stroke(W, H, Arc(dimple, 3.8, 2.0, 20, 160), 0.6) & inside, Black);
    }
}

void DrawLemon(Canvas& c)
{
    const Point centre{40.0, 53.0};
    const double tipReach = 32.0;  // tip to tip: columns 8 to 71
    const double rx = 25.5, ry = 19.0;
    const Mask lemon = Mask::Where(W, H, [=](double x, double y) {
        const double u = (x - centre.x) / rx, v = (y - centre.y) / ry;
        if (u * u + v * v <= 1.0)
            return true;
        // A nipple at each end, narrowing to a blunt point.
        const double fromTip = tipReach - std::abs(x - centre.x);
        if (fromTip < 0)
            return false;
        return std::abs(y - centre.y) <= std::min(6.5, 1.3 + 0.6 * fromTip);
    });
    c.Motif(lemon, LemonYellow);
    const Mask inside = lemon.Shrunk(2.0);
    c.Dither(inside, [=](int x, int y) {
        return RoundShade((x + 0.5 - centre.x) / rx, (y + 0.5 - centre.y) / ry, 0.12, 0.62);
    });
    c.Paint(Stroke(W, H, Arc(centre, rx * 0.72, ry * 0.62, -80, -42, 24), 0.8) & inside, Cream);
}

void DrawOrange(Canvas& c)
{
    const Point centre{41.0, 51.0};
    const double r = 31.0;
    const Mask orange = Circle(W, H, centre, r);
    c.Motif(orange, OrangePeel);
    const Mask inside = orange.Shrunk(2.0);
    c.Dither(inside, [=](int x, int y) {
        return RoundShade((x + 0.5 - centre.x) / r, (y + 0.5 - centre.y) / r, 0.16, 0.64, 0.5);
    });
    c.Paint(Glint(centre, r, -58, -28, 0.74) & inside, Cream);

    // The calyx: a little star of short strokes round a dark middle.
    const Point calyx{41.0, 26.0};
    Mask star = Circle(W, H, calyx, 1.6);
    for (int i = 0; i < 5; ++i) {
        const double a = (-90.0 + 72.0 * i) * std::numbers::pi / 180.0;
        const Point end{calyx.x + 5.0 * std::cos(a), calyx.y + 4.2 * std::sin(a)};
        star |= Stroke(W, H, {calyx, end}, 0.65);
    }
    c.Paint(star & inside, Black);
}

void DrawPlum(Canvas& c)
{
    const Point centre{42.5, 52.0};
    const double rx = 29.5, ry = 23.4;
    // Fuller towards the right, with a small cleft at the right end where
    // the two halves meet.
    const Mask body = Mask::Where(W, H, [=](double x, double y) {
        const double u = (x - centre.x) / rx;
        const double v = (y - centre.y) / (ry * (0.94 + 0.06 * u));
        return u * u + v * v <= 1.0;
    }) - Circle(W, H, {73.8, 46.5}, 2.4);
    const auto stalkLine = Bezier({17.5, 49.5}, {13.0, 48.5}, {9.0, 45.5}, {6.4, 41.8});
    c.Paint(TaperedStroke(W, H, stalkLine, 2.5, 1.6), Black);
    c.Motif(body, PlumPurple);
    const Mask inside = body.Shrunk(2.0);
    c.Dither(inside, [=](int x, int y) {
        const double u = (x + 0.5 - centre.x) / rx, v = (y + 0.5 - centre.y) / ry;
        const double t = std::max(v > 0 ? v + 0.3 * u * u : 0.0, 1.6 * u - 0.85);
        return t > 0.62 ? Shade::Dense : t > 0.12 ? Shade::Light : Shade::None;
    });
    c.Paint(Stroke(W, H, Arc(centre, rx * 0.66, ry * 0.6, -150, -112, 24), 0.8) & inside, Cream);
    // The crease where the two halves of the plum meet.
    c.Paint(Stroke(W, H, Bezier({71.0, 47.5}, {67.0, 46.5}, {64.5, 44.0}, {63.0, 40.0}), 0.9) & inside, Black);
}

}  // namespace tipsu::art
