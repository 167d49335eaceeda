// The pixels the build bakes into the game against the PNGs they come from:
// every committed picture is there, decoded and converted as the drawing
// needs it, with the mask the image list draws through, and the game wraps
// them where they lie.

#include "ArtFixture.h"
#include "BakedPictures.h"
#include "ImageList.h"

#include <QDirIterator>
#include <QImageReader>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace tipsu::test {
namespace {

// The committed PNG as Qt decodes it, converted to the baked format.
QImage Decoded(const art::BakedPicture& picture)
{
    QImageReader reader(QStringLiteral(":/art/") + QString::fromUtf8(picture.path.data(),
                                                                     static_cast<qsizetype>(picture.path.size())));
    return reader.read().convertToFormat(picture.format == art::PixelFormat::Argb32 ? QImage::Format_ARGB32
                                                                                     : QImage::Format_RGB32);
}

std::vector<art::PixelRun> OpaqueRuns(const QImage& image)
{
    std::vector<art::PixelRun> runs;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255 && (x == 0 || qAlpha(image.pixel(x - 1, y)) != 255)) {
                int end = x;
                while (end < image.width() && qAlpha(image.pixel(end, y)) == 255)
                    ++end;
                runs.push_back({static_cast<std::int16_t>(y), static_cast<std::int16_t>(x),
                                static_cast<std::int16_t>(end)});
            }
    return runs;
}

TEST(BakedPictures, AreExactlyTheCommittedPictures)
{
    std::set<std::string> committed;
    QDirIterator it(QStringLiteral(":/art"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        committed.insert(it.next().mid(QStringLiteral(":/art/").size()).toStdString());
    std::set<std::string> baked;
    for (const art::BakedPicture& picture : art::BakedPictures())
        baked.insert(std::string(picture.path));
    EXPECT_EQ(baked, committed);
    EXPECT_EQ(art::BakedPictures().size(), baked.size()) << "a picture baked twice";
    EXPECT_EQ(art::FindBakedPicture("cards/7.png"), nullptr);
}

TEST(BakedPictures, EqualTheDecodedPngsPixelForPixel)
{
    for (const art::BakedPicture& picture : art::BakedPictures()) {
        SCOPED_TRACE(std::string(picture.path));
        const QImage decoded = Decoded(picture);
        ASSERT_FALSE(decoded.isNull());
        ASSERT_EQ(QSize(picture.width, picture.height), decoded.size());
        for (int y = 0; y < decoded.height(); ++y)
            ASSERT_EQ(std::memcmp(decoded.constScanLine(y), picture.pixels + y * picture.width,
                                  static_cast<size_t>(picture.width) * sizeof(std::uint32_t)),
                      0)
                << "row " << y;
        const std::vector<art::PixelRun> runs = OpaqueRuns(decoded);
        ASSERT_EQ(picture.runCount, runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(picture.runs[i].row, runs[i].row) << "run " << i;
            EXPECT_EQ(picture.runs[i].begin, runs[i].begin) << "run " << i;
            EXPECT_EQ(picture.runs[i].end, runs[i].end) << "run " << i;
        }
    }
}

// What the drawing needs: the image lists' pictures keep their alpha (the
// ordinals' transparent outside), the two painted pictures are opaque, so
// the painter copies them without blending.
TEST(BakedPictures, HaveTheFormatTheirDrawingNeeds)
{
    struct Case {
        const char* path;
        art::PixelFormat format;
    };
    for (const Case& c : {Case{"icon.png", art::PixelFormat::Rgb32}, Case{"about.png", art::PixelFormat::Rgb32},
                          Case{"cards/0.png", art::PixelFormat::Argb32}, Case{"digits/9.png", art::PixelFormat::Argb32},
                          Case{"ordinals/2.png", art::PixelFormat::Argb32}}) {
        const art::BakedPicture* picture = art::FindBakedPicture(c.path);
        ASSERT_NE(picture, nullptr) << c.path;
        EXPECT_EQ(picture->format, c.format) << c.path;
    }
}

// The game's pictures are the baked pixels themselves, not copies of them.
TEST(BakedPictures, AreWrappedWhereTheyLie)
{
    const ImageList cards(QStringLiteral("cards"), 7, QSize(80, 100));
    for (int i = 0; i < cards.Count(); ++i) {
        const art::BakedPicture* picture = art::FindBakedPicture("cards/" + std::to_string(i) + ".png");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(cards.Picture(i).constBits(), reinterpret_cast<const uchar*>(picture->pixels)) << i;
    }
    const QImage about = BakedImage("about.png");
    EXPECT_EQ(about.format(), QImage::Format_RGB32);
    EXPECT_EQ(about.constBits(), reinterpret_cast<const uchar*>(art::FindBakedPicture("about.png")->pixels));
    EXPECT_EQ(about, Embedded(QStringLiteral("about.png")).convertToFormat(QImage::Format_RGB32));
    EXPECT_THROW(BakedImage("nosuch.png"), std::runtime_error);
}

}  // namespace
}  // namespace tipsu::test
