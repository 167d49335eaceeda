// The embedded pictures against their description: sizes, colours, masks,
// extents, outlines, dither and symmetry.

#include "ArtFixture.h"
#include "ImageList.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tipsu::test {
namespace {

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Silver = qRgb(192, 192, 192);
constexpr QRgb Cream = qRgb(255, 248, 208);
constexpr QRgb CherryRed = qRgb(192, 0, 32);
constexpr QRgb LeafGreen = qRgb(112, 176, 0);
constexpr QRgb MachineGreen = qRgb(0, 136, 0);
constexpr QRgb TrimOrange = qRgb(224, 104, 0);

QString Path(const char* folder, int i)
{
    return QStringLiteral("%1/%2.png").arg(QLatin1String(folder)).arg(i);
}

TEST(ArtLists, HoldTheirPicturesAtTheirSizes)
{
    struct Case {
        const char* folder;
        int count;
        QSize size;
    };
    for (const Case& c : {Case{"cards", 7, {80, 100}}, Case{"digits", 10, {20, 25}}, Case{"ordinals", 3, {40, 32}}}) {
        SCOPED_TRACE(c.folder);
        const ImageList list(QLatin1String(c.folder), c.count, c.size);
        EXPECT_EQ(list.Count(), c.count);
        EXPECT_EQ(list.Size(), c.size);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(list.Picture(i).size(), c.size);
            EXPECT_EQ(list.Picture(i).format(), QImage::Format_ARGB32);
        }
        // No stray picture beyond the list's end.
        EXPECT_FALSE(QFile::exists(QStringLiteral(":/art/") + Path(c.folder, c.count)));
    }
    for (const char* path : {"icon.png", "about.png"})
        EXPECT_EQ(Embedded(QLatin1String(path)).size(), QSize(32, 32)) << path;
}

TEST(ArtLists, MissingPictureIsReportedByName)
{
    try {
        ImageList("nosuch", 1, QSize(80, 100));
        FAIL() << "no error for a missing picture";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("nosuch/0.png"), std::string::npos) << e.what();
    }
    // A picture of the wrong size is as wrong as a missing one.
    EXPECT_THROW(ImageList("digits", 1, QSize(80, 100)), std::runtime_error);
}

// Every picture but the ordinals is opaque in every pixel; no picture has a
// pixel that is partly transparent.
TEST(Pictures, AreOpaqueOrHaveHardMasks)
{
    std::vector<QString> paths{QStringLiteral("icon.png"), QStringLiteral("about.png")};
    for (int i = 0; i < 7; ++i)
        paths.push_back(Path("cards", i));
    for (int i = 0; i < 10; ++i)
        paths.push_back(Path("digits", i));
    for (const QString& path : paths)
        for (QRgb p : ColoursOf(Embedded(path)))
            ASSERT_EQ(qAlpha(p), 255) << path.toStdString();
    for (int i = 0; i < 3; ++i) {
        const QImage ordinal = Embedded(Path("ordinals", i));
        int transparent = 0;
        for (QRgb p : ColoursOf(ordinal)) {
            ASSERT_TRUE(p == 0 || qAlpha(p) == 255) << std::hex << p;
            transparent += p == 0;
        }
        EXPECT_EQ(transparent, 1) << "ordinal " << i << " has no transparent pixel";
    }
}

// Each picture keeps to the flat colours it is described with, and uses all
// of them.
TEST(Pictures, UseExactlyTheirColours)
{
    struct Case {
        QString path;
        std::set<QRgb> colours;
    };
    const QRgb navy = qRgb(0, 0, 96), sticker = qRgb(255, 255, 191);
    const std::set<QRgb> iconColours{White,           Black, qRgb(255, 0, 0), qRgb(128, 0, 0), Silver,
                                     qRgb(0, 128, 0), qRgb(0, 255, 0)};
    std::vector<Case> cases{
        {Path("cards", 1), {Cream, Black, CherryRed, LeafGreen}},
        {Path("cards", 2), {Cream, Black, qRgb(255, 240, 0)}},
        {Path("cards", 3), {Cream, Black, qRgb(239, 72, 0)}},
        {Path("cards", 4), {Cream, Black, qRgb(159, 0, 159)}},
        {Path("cards", 5), {Cream, Black, LeafGreen}},
        {Path("cards", 6), {Cream, Black, White}},
        {QStringLiteral("icon.png"), iconColours},
        {QStringLiteral("about.png"), iconColours},
    };
    for (int d = 0; d < 10; ++d)
        cases.push_back({Path("digits", d), {navy, MachineGreen, TrimOrange}});
    for (int i = 0; i < 3; ++i)
        cases.push_back({Path("ordinals", i), {0u, Black, sticker}});
    for (const Case& c : cases)
        EXPECT_EQ(ColoursOf(Embedded(c.path)), c.colours) << c.path.toStdString();
}

TEST(CardBack, KeepsToSixteenColoursWithItsOwn)
{
    const std::set<QRgb> used = ColoursOf(Embedded(Path("cards", 0)));
    EXPECT_LE(used.size(), 16u);
    for (QRgb named : {Black, MachineGreen, qRgb(0, 0, 111), TrimOrange, qRgb(255, 135, 31), Cream, CherryRed})
        EXPECT_TRUE(used.count(named)) << std::hex << named;
}

// The faces share a 3-pixel black border on cream, and each motif lies just
// within its listed extent, its outline included.
TEST(CardFaces, MotifFillsItsExtentInsideTheFrame)
{
    const QRect extents[] = {
        QRect(QPoint(7, 13), QPoint(72, 93)),   // cherries with their twig
        QRect(QPoint(8, 34), QPoint(71, 71)),   // lemon
        QRect(QPoint(10, 20), QPoint(71, 81)),  // orange
        QRect(QPoint(5, 30), QPoint(71, 73)),   // plum with its stalk
        QRect(QPoint(9, 10), QPoint(73, 84)),   // bell
        QRect(QPoint(8, 35), QPoint(71, 68)),   // BAR's band
    };
    const QRect inner(3, 3, 74, 94);
    for (int kind = 1; kind <= 6; ++kind) {
        SCOPED_TRACE(kind);
        const QImage face = Embedded(Path("cards", kind));
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 80; ++x) {
                if (!inner.contains(x, y)) {
                    ASSERT_EQ(face.pixel(x, y), Black) << x << "," << y;
                }
            }
        }
        const QRect motif = BoundsWhere(face, [&](int x, int y, QRgb p) { return inner.contains(x, y) && p != Cream; });
        EXPECT_EQ(motif, extents[kind - 1]);
    }

    // Below the leaf only the cherries remain: they span x 7..72 down to 93.
    const QImage cherries = Embedded(Path("cards", 1));
    EXPECT_EQ(BoundsWhere(cherries, [&](int x, int y, QRgb p) { return inner.contains(x, y) && y >= 53 && p != Cream; }),
              QRect(QPoint(7, 53), QPoint(72, 93)));
    EXPECT_TRUE(QRect(QPoint(7, 51), QPoint(72, 93))
                    .contains(BoundsWhere(cherries, [](int, int, QRgb p) { return p == CherryRed; })));
    const QImage bar = Embedded(Path("cards", 6));
    const QRect word = BoundsWhere(bar, [](int, int, QRgb p) { return p == White; });
    EXPECT_EQ(word.top(), 38);
    EXPECT_EQ(word.bottom(), 66);
}

// The fill of every motif is fenced from the cream ground by black at least
// two pixels thick, so an outline has no gap; cream inside a motif (a glint)
// is not ground.
TEST(CardFaces, FillNeverComesNearTheGround)
{
    const QRgb fills[] = {CherryRed, qRgb(255, 240, 0), qRgb(239, 72, 0), qRgb(159, 0, 159), LeafGreen, White};
    for (int kind = 1; kind <= 6; ++kind) {
        SCOPED_TRACE(kind);
        const QImage face = Embedded(Path("cards", kind));
        const auto ground = GroundOf(face, Cream);
        const auto isGround = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < 80 && y < 100 && ground[static_cast<size_t>(y)][static_cast<size_t>(x)];
        };
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 80; ++x) {
                const QRgb p = face.pixel(x, y);
                if (p != fills[kind - 1] && !(kind == 1 && p == LeafGreen))
                    continue;
                for (int d = 1; d <= 2; ++d) {
                    ASSERT_FALSE(isGround(x + d, y) || isGround(x - d, y) || isGround(x, y + d) || isGround(x, y - d))
                        << "fill at " << x << "," << y << " is " << d << " from the ground";
                }
            }
    }
}

// Black dither dots lie on the side of each motif that its description
// names, and every motif but BAR has them.
TEST(CardFaces, DitherLiesOnTheNamedSide)
{
    struct Cherry {
        double x, y;
    };
    const Cherry cherries[] = {{19.5, 63.5}, {60.5, 66.5}, {40.0, 80.5}};
    for (int kind = 1; kind <= 6; ++kind) {
        SCOPED_TRACE(kind);
        const QImage face = Embedded(Path("cards", kind));
        const auto dots = DitherDots(face);
        if (kind == 6) {
            EXPECT_TRUE(dots.empty());
            continue;
        }
        EXPECT_GE(dots.size(), 40u);
        for (const QPoint& p : dots) {
            const double x = p.x() + 0.5, y = p.y() + 0.5;
            bool onSide = false;
            switch (kind) {
            case 1: {
                if (face.pixel(p.x() + 1, p.y()) == LeafGreen) {
                    onSide = true;  // the leaf is dithered all over
                    break;
                }
                const Cherry& c = *std::min_element(std::begin(cherries), std::end(cherries), [&](auto& a, auto& b) {
                    return std::hypot(a.x - x, a.y - y) < std::hypot(b.x - x, b.y - y);
                });
                onSide = (y - c.y) - (x - c.x) > 0;  // lower left
                break;
            }
            case 2: onSide = y > 53.0; break;
            case 3: onSide = y > 51.0; break;
            case 4: onSide = y > 52.0 || x > 57.0; break;  // lower half and right end
            case 5: onSide = x < 41.5; break;               // left half
            default: break;
            }
            EXPECT_TRUE(onSide) << "dot at " << p.x() << "," << p.y();
        }
    }
}

// Outside its three reel windows the back looks the same turned half a
// turn; the windows' cherries all stand upright.
TEST(CardBack, IsPointSymmetricOutsideItsWindows)
{
    const QImage back = Embedded(Path("cards", 0));
    const QRect windows[] = {QRect(20, 44, 12, 12), QRect(34, 44, 12, 12), QRect(48, 44, 12, 12)};
    const auto inWindow = [&](int x, int y) {
        return std::any_of(std::begin(windows), std::end(windows), [&](const QRect& r) { return r.contains(x, y); });
    };
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 80; ++x) {
            if (!inWindow(x, y)) {
                ASSERT_EQ(back.pixel(x, y), back.pixel(79 - x, 99 - y)) << x << "," << y;
            }
        }
    }

    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            ASSERT_EQ(back.pixel(20 + x, 44 + y), back.pixel(34 + x, 44 + y));
            ASSERT_EQ(back.pixel(20 + x, 44 + y), back.pixel(48 + x, 44 + y));
        }
    bool upright = true;
    for (int y = 0; y < 12 && upright; ++y)
        for (int x = 0; x < 12 && upright; ++x)
            upright = back.pixel(20 + x, 44 + y) == back.pixel(20 + 11 - x, 44 + 11 - y);
    EXPECT_FALSE(upright) << "a window's cherries look the same either way up";

    for (int x = 0; x < 80; ++x)
        ASSERT_TRUE(back.pixel(x, 0) == Black && back.pixel(x, 99) == Black);
    for (int y = 0; y < 100; ++y)
        ASSERT_TRUE(back.pixel(0, y) == Black && back.pixel(79, y) == Black);
}

// The digits share one emblem; they differ only in their orange glyphs,
// which stay in their box.
TEST(Digits, ShareTheEmblemAndKeepTheGlyphInItsBox)
{
    std::vector<QImage> digits;
    for (int d = 0; d < 10; ++d)
        digits.push_back(Embedded(Path("digits", d)));
    const QRect glyphBox(QPoint(4, 4), QPoint(15, 21));
    const QRect emblemBox(QPoint(2, 2), QPoint(17, 22));
    for (std::size_t d = 0; d < digits.size(); ++d) {
        SCOPED_TRACE(d);
        EXPECT_TRUE(glyphBox.contains(BoundsWhere(digits[d], [](int, int, QRgb p) { return p == TrimOrange; })));
        EXPECT_TRUE(emblemBox.contains(BoundsWhere(digits[d], [](int, int, QRgb p) { return p == MachineGreen; })));
        for (std::size_t e = d + 1; e < digits.size(); ++e) {
            EXPECT_NE(digits[d], digits[e]) << "digits " << d << " and " << e << " look alike";
            for (int y = 0; y < 25; ++y) {
                for (int x = 0; x < 20; ++x) {
                    if (digits[d].pixel(x, y) != TrimOrange && digits[e].pixel(x, y) != TrimOrange) {
                        ASSERT_EQ(digits[d].pixel(x, y), digits[e].pixel(x, y)) << x << "," << y;
                    }
                }
            }
        }
    }
}

// An ordinal is a black glyph (numeral and square stop) in a pale yellow
// band in a black line; the pale band never touches the transparent
// outside, and the glyph never touches the band's outer line.
TEST(Ordinals, AreStickersWithATransparentOutside)
{
    const QRgb sticker = qRgb(255, 255, 191);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QImage ordinal = Embedded(Path("ordinals", i));
        const auto at = [&](int x, int y) { return QRect(0, 0, 40, 32).contains(x, y) ? ordinal.pixel(x, y) : 0u; };
        // Black reachable from outside without crossing the band is the outer
        // line; the rest of the black is the glyph.
        const auto outside = GroundOf(ordinal, 0u);
        std::vector<QPoint> glyph;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 40; ++x) {
                const QRgb p = at(x, y);
                if (p == 0u) {
                    ASSERT_TRUE(outside[static_cast<size_t>(y)][static_cast<size_t>(x)]) << "hole at " << x << "," << y;
                }
                if (p == sticker) {
                    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                        ASSERT_NE(at(x + dx, y + dy), 0u) << "band open at " << x << "," << y;
                    }
                }
                if (p == Black) {
                    bool nearBand = false, nearOutside = false;
                    for (int dy = -3; dy <= 3; ++dy)
                        for (int dx = -3; dx <= 3; ++dx) {
                            const bool near = std::abs(dx) <= 2 && std::abs(dy) <= 2;
                            nearOutside |= near && at(x + dx, y + dy) == 0u;
                            nearBand |= at(x + dx, y + dy) == sticker;
                        }
                    if (!nearOutside)
                        glyph.push_back({x, y});
                    EXPECT_TRUE(nearBand) << "black at " << x << "," << y << " is neither line nor glyph edge";
                }
            }
        // The stop: a black 6 x 6 square at the lower right.
        for (int y = 21; y <= 26; ++y)
            for (int x = 29; x <= 34; ++x)
                ASSERT_EQ(at(x, y), Black) << x << "," << y;
        const QRect numeral = BoundsWhere(ordinal, [&](int x, int y, QRgb p) {
            return p == Black && x < 24 && std::find(glyph.begin(), glyph.end(), QPoint(x, y)) != glyph.end();
        });
        EXPECT_GE(numeral.height(), 20);
        EXPECT_LE(numeral.height(), 23);
        const QRect all = BoundsWhere(ordinal, [](int, int, QRgb p) { return p != 0u; });
        EXPECT_EQ(all.top(), 0);
        EXPECT_EQ(all.bottom(), 31);
        const QRect stop = BoundsWhere(ordinal, [](int x, int y, QRgb p) { return p != 0u && x >= 24 && y >= 14; });
        EXPECT_EQ(stop.top(), 16);
    }
}

// The icon and the about picture are one drawing: they differ only where
// the icon's white ground is silver in the about picture, while the few white
// glints on the cherries stay white in both.
TEST(Icons, AreOneDrawingOnWhiteAndOnSilver)
{
    const QImage icon = Embedded(QStringLiteral("icon.png"));
    const QImage about = Embedded(QStringLiteral("about.png"));
    int ground = 0, glints = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb a = about.pixel(x, y), i = icon.pixel(x, y);
            if (a != i) {
                ASSERT_TRUE(i == White && a == Silver) << x << "," << y;
                ++ground;
            }
            glints += a == White;
        }
    EXPECT_GT(ground, 32 * 32 / 3);
    EXPECT_GE(glints, 3) << "each cherry keeps a white glint";
    EXPECT_LE(glints, 9) << "white left in the about picture's ground";
    for (QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)}) {
        EXPECT_EQ(icon.pixel(corner), White);
        EXPECT_EQ(about.pixel(corner), Silver);
    }
}

}  // namespace
}  // namespace tipsu::test
