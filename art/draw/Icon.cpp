// The window icon and the about picture: one bunch of cherries in the
// standard sixteen colours, on white for the icon and on silver for the about
// picture.

#include "Artwork.h"
#include "Drawing.h"
#include "Palette.h"

#include <cmath>

namespace tipsu::art {

using namespace colour;

namespace {

constexpr int S = IconSize;

// Layers go on from back to front, each covering what lies under it: stalks, twig, leaf, then the
// cherries, the middle one last and so in front. Each shape is painted black first and then its
// shrunken self in colour, which leaves a black outline.
QImage DrawCherryBunch(QRgb ground)
{
    Canvas c(S, S, ground);

    const Point joint{21.5, 8.0};
    struct Cherry {
        Point centre;
        double r;
    };
    const Cherry cherries[] = {{{6.5, 23.5}, 4.8}, {{25.5, 23.5}, 4.8}, {{16.0, 26.6}, 4.9}};

    Mask stalks(S, S);
    for (const auto& ch : cherries) {
        // The stalk ends one pixel inside the rim, so the cherry painted later hides its end. For
        // the first cherry that is y = 23.5 - 4.8 + 1.0 = 19.7, with the rim at 18.7.
        const Point top{ch.centre.x + 0.5, ch.centre.y - ch.r + 1.0};
        const Point bend{(top.x + joint.x) / 2 - 2.5, (top.y + joint.y) / 2};
        stalks |= Stroke(S, S, Bezier(top, bend, {joint.x - 1.0, joint.y + 3.0}, joint), 0.55);
    }
    c.Paint(stalks, Black);

    // The twig, lit along its upper edge.
    const Mask twig = Stroke(S, S, Bezier({19.5, 8.5}, {22, 6.5}, {25, 5}, {29.0, 3.5}), 1.9);
    c.Paint(twig, Black);
    c.Paint(twig.Shrunk(1.0), IconGreen);
    const Mask litEdge = Mask::Where(S, S, [](double x, double y) { return y < 7.6 - 0.4 * (x - 20.0); });
    c.Paint(twig.Shrunk(1.0) & litEdge, IconLightGreen);

    // The leaf, light above its vein and dark below.
    const Point base{20.0, 9.0}, tip{2.0, 4.5};
    const Mask leaf = Lens(S, S, base, tip, 4.6, 1.2);
    c.Paint(leaf, Black);
    const Mask blade = leaf.Shrunk(1.0);
    const double dx = tip.x - base.x, dy = tip.y - base.y;
    const Mask upper = Mask::Where(S, S, [=](double x, double y) {
        return (x - base.x) * dy - (y - base.y) * dx > 0;
    });
    c.Paint(blade & upper, IconLightGreen);
    c.Paint(blade - upper, IconGreen);
    // Cutting the vein to the blade keeps it off the black outline.
    c.Paint(Stroke(S, S, {{18.0, 8.5}, {6.0, 5.6}}, 0.5) & blade, IconGreen);

    for (const auto& ch : cherries) {
        const Mask body = Circle(S, S, ch.centre, ch.r);
        c.Paint(body, Black);
        const Mask inside = body.Shrunk(1.0);
        c.Paint(inside, IconRed);
        // The shade falls on the lower right, beyond a diagonal: with r = 4.8, where the offsets
        // right and down add up to more than 2.64.
        const Mask shadow = Mask::Where(S, S, [&](double x, double y) {
            return (x - ch.centre.x) + (y - ch.centre.y) > ch.r * 0.55;
        });
        c.Paint(inside & shadow, IconDarkRed);
        // Rounding down gives the pixel that holds the point: for the first cherry 6.5 - 2.16 =
        // 4.34 and 23.5 - 2.16 = 21.34, so the glint sits at (4, 21).
        const int hx = static_cast<int>(std::floor(ch.centre.x - ch.r * 0.45));
        const int hy = static_cast<int>(std::floor(ch.centre.y - ch.r * 0.45));
        c.Plot(hx, hy, White);
        c.Plot(hx + 1, hy, Silver);
        c.Plot(hx, hy + 1, Silver);
    }
    return c.Image();
}

}  // namespace

QImage DrawIcon()
{
    return DrawCherryBunch(White);
}

QImage DrawAboutPicture()
{
    return DrawCherryBunch(Silver);
}

}  // namespace tipsu::art
