// The card back: the front of a fruit machine. Everything but the three
// reel windows is drawn on the upper half and turned half a turn onto the
// lower half, so a stock of backs looks the same whichever way up it lies.

#include "Artwork.h"
#include "Drawing.h"
#include "Palette.h"

namespace tipsu::art {

using namespace colour;

namespace {

constexpr int W = CardWidth;
constexpr int H = CardHeight;

Mask Panel()
{
    const Mask body = RoundedBox(W, H, 10, 8, 69, 91, 6.0);
    const Mask lobe = Circle(W, H, {40.0, 9.5}, 7.5);
    return body | lobe | lobe.HalfTurned();
}

// The scrollwork of the upper third: two strands, mirror images, each
// winding out of a volute at one side, sweeping under and up through the
// middle, where they cross, and curling beside the lobe. The left strand
// passes over the right one.
void DrawScrolls(Canvas& c)
{
    const Point volute{22.0, 21.5};
    const Point curl{47.0, 19.8};
    const auto strand = Join({
        Spiral(volute, 2.0, 450, 6.0, 90, 120),
        Bezier({22.0, 27.5}, {30.0, 27.5}, {36.0, 27.0}, {40.0, 23.5}),
        Bezier({40.0, 23.5}, {42.0, 21.0}, {43.5, 16.0}, {47.0, 16.0}),
        Spiral(curl, 3.8, 270, 1.5, 580, 80),
    });
    const Mask left = Stroke(W, H, strand, 0.85) | Circle(W, H, {volute.x, volute.y - 2.0}, 1.4);
    const Mask right = left.Mirrored();
    c.Paint(right, ScrollOrange);
    c.Paint(left.Grown(1.0), PanelNavy);
    c.Paint(left, ScrollOrange);
    // A bead hangs below the crossing.
    c.Paint(Polygon(W, H, {{40.0, 28.0}, {42.2, 30.3}, {40.0, 32.6}, {37.8, 30.3}}), ScrollOrange);
}

void DrawLever(Canvas& c)
{
    // The left lever; the right one is the same turned half a turn.
    const Mask arm = Box(W, H, 1, 48, 9, 51) | RoundedBox(W, H, 4, 46, 9, 53, 1.5);
    const Mask rod = Box(W, H, 1, 48, 3, 76);
    const Mask knob = Circle(W, H, {3.5, 79.5}, 3.5) - Box(W, H, 0, 0, 0, H - 1);
    const Mask lever = arm | rod;
    c.Paint(lever | lever.HalfTurned(), Cream);
    c.Paint(knob | knob.HalfTurned(), PanelNavy);
}

void DrawArrows(Canvas& c)
{
    // Red arrows, 9 x 6, pointing in at the reels from both sides.
    Canvas arrow(W, H, Transparent);
    arrow.Bitmap(10, 47,
                 {
                     "...##....",
                     "...####..",
                     "#########",
                     "#########",
                     "...####..",
                     "...##....",
                 },
                 {{'#', CherryRed}});
    Mask m = c.Blank();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (arrow.At(x, y) == CherryRed)
                m.Set(x, y);
    c.Paint(m | m.HalfTurned(), CherryRed);
}

// One reel window: a pair of cherries, upright in every window.
void DrawReel(Canvas& c, int x, int y)
{
    c.Bitmap(x, y,
             {
                 "wwwwwwwwwwww",
                 ".......gll..",
                 "......gglll.",
                 ".....g..g...",
                 "....g...g...",
                 "...g....g...",
                 "..prd..prd..",
                 ".prrrdprrrd.",
                 ".rrrrdrrrrd.",
                 ".rrrddrrrdd.",
                 "..dddk.dddk.",
                 "wwwwwwwwwwww",
             },
             {{'r', CherryRed}, {'d', ReelDarkRed}, {'p', ReelPink}, {'g', MachineGreen},
              {'l', ReelLeaf}, {'k', ReelGrey}, {'w', ReelLightGrey}});
}

}  // namespace

QImage DrawCardBack()
{
    Canvas c(W, H, MachineGreen);
    c.Paint(Box(W, H, 0, 0, W - 1, H - 1) - Box(W, H, 1, 1, W - 2, H - 2), Black);

    const Mask panel = Panel();
    c.Paint(panel, PanelNavy);
    c.Paint(panel.Shrunk(2.0) - panel.Shrunk(4.0), TrimOrange);
    c.Paint(Ellipse(W, H, {40.0, 8.5}, 2.6, 1.8), MachineGreen);

    DrawScrolls(c);

    const Mask bar = Box(W, H, 20, 34, 59, 41) - Box(W, H, 22, 36, 57, 39);
    c.Paint(bar, Cream);
    for (int i = 0; i < 3; ++i)
        c.Paint(Box(W, H, 20 + 14 * i, 44, 31 + 14 * i, 55), Cream);
    DrawArrows(c);
    DrawLever(c);

    c.CopyUpperHalfTurned();
    for (int i = 0; i < 3; ++i)
        DrawReel(c, 20 + 14 * i, 44);
    return c.Image();
}

}  // namespace tipsu::art
