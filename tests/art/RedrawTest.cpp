// The committed pictures are exactly what the drawing program draws, so any
// picture can be made again from source.

#include "ArtFixture.h"
#include "Artwork.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tipsu::test {
namespace {

// Where two pictures first differ, or an empty string if they are equal.
std::string FirstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel %1,%2: %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(b.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .toStdString();
    return {};
}

TEST(Redraw, CommittedPicturesAreWhatTheCodeDraws)
{
    QStringList drawn;
    for (const auto& file : art::AllPictures()) {
        drawn << file.path;
        EXPECT_EQ(FirstDifference(Embedded(file.path), file.image.convertToFormat(QImage::Format_ARGB32)), "")
            << file.path.toStdString() << " is stale: redraw with the target tipsu-art-redraw";
    }
    // Nothing is embedded that the code does not draw.
    QStringList embedded;
    QDirIterator it(QStringLiteral(":/art"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        embedded << it.next().mid(QStringLiteral(":/art/").size());
    drawn.sort();
    embedded.sort();
    EXPECT_EQ(embedded, drawn);
}

TEST(Redraw, ProgramWritesThePicturesIntoAFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess draw;
    draw.start(QStringLiteral(TIPSU_ART_DRAW), {dir.path()});
    ASSERT_TRUE(draw.waitForFinished(60000));
    ASSERT_EQ(draw.exitCode(), 0) << draw.readAllStandardError().toStdString();
    for (const auto& file : art::AllPictures()) {
        const QImage written = QImage(dir.filePath(file.path)).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(FirstDifference(written, Embedded(file.path)), "") << file.path.toStdString();
    }
}

}  // namespace
}  // namespace tipsu::test
