// tipsu-bench-image-list: the image list's masked copy against
// QPainter::drawImage, on the pictures and places the table draws: a card
// face over a whole table pile, an ordinal sticker over a hand card, and a
// full stock of eleven backs with its two digits. Before timing it prints
// whether both ways give the same pixels. "each" opens a painter for every
// picture drawn, the others one painter for the whole pile.

#include "ImageList.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPoint>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using tipsu::ImageList;

struct Piece {
    const ImageList* list;
    int index;
    QPoint at;
};

struct Lists {
    ImageList cards{QStringLiteral("cards"), 7, QSize(80, 100)};
    ImageList digits{QStringLiteral("digits"), 10, QSize(20, 25)};
    ImageList ordinals{QStringLiteral("ordinals"), 3, QSize(40, 32)};
};

const Lists& TheLists()
{
    static const Lists lists;
    return lists;
}

struct Case {
    const char* name;
    QSize size;
    std::vector<Piece> pieces;
};

std::vector<Case> Cases()
{
    const Lists& l = TheLists();
    std::vector<Piece> stock;
    for (int i = 0; i < 11; ++i)
        stock.push_back({&l.cards, 0, QPoint(2 * i, 22 - 2 * i)});
    stock.push_back({&l.digits, 5, QPoint(39, 70)});
    stock.push_back({&l.digits, 4, QPoint(61, 70)});
    return {
        {"card", QSize(80, 100), {{&l.cards, 3, QPoint(0, 0)}}},
        {"sticker", QSize(80, 100), {{&l.ordinals, 1, QPoint(20, 64)}}},
        {"stock of 54", QSize(102, 122), stock},
    };
}

QImage Blank(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(qRgb(192, 192, 192));
    return picture;
}

// The list's pictures in the format the painter is handed. Invalid: each
// picture with no transparent pixel as RGB32, which the painter copies
// without blending, the others premultiplied.
std::vector<QImage> Converted(const Case& c, QImage::Format format)
{
    std::vector<QImage> images;
    for (const Piece& piece : c.pieces) {
        const QImage& picture = piece.list->Picture(piece.index);
        QImage::Format wanted = format;
        if (format == QImage::Format_Invalid)
            wanted = picture.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32) == picture
                         ? QImage::Format_RGB32
                         : QImage::Format_ARGB32_Premultiplied;
        images.push_back(picture.convertToFormat(wanted));
    }
    return images;
}

void Masked(const Case& c, QImage& target)
{
    for (const Piece& piece : c.pieces)
        piece.list->Draw(target, piece.at.x(), piece.at.y(), piece.index);
}

// One painter for the whole picture, as a pile's drawing would open it, or
// (apart) one for each piece, as ImageList::Draw on its own would.
void Painted(const Case& c, const std::vector<QImage>& images, QImage& target, bool apart = false)
{
    std::optional<QPainter> painter;
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (apart || !painter) {
            painter.reset();
            painter.emplace(&target);
        }
        painter->drawImage(c.pieces[i].at, images[i]);
    }
}

void BM_Masked(benchmark::State& bench, Case c)
{
    QImage target = Blank(c.size);
    for (auto _ : bench) {
        Masked(c, target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void BM_Painter(benchmark::State& bench, Case c, QImage::Format format, bool apart)
{
    const std::vector<QImage> images = Converted(c, format);
    QImage target = Blank(c.size);
    for (auto _ : bench) {
        Painted(c, images, target, apart);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void ComparePixels(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        QImage masked = Blank(c.size);
        Masked(c, masked);
        for (QImage::Format format :
             {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_Invalid}) {
            QImage painted = Blank(c.size);
            Painted(c, Converted(c, format), painted);
            std::printf("%-12s painter on %-22s %s\n", c.name,
                        format == QImage::Format_ARGB32               ? "ARGB32:"
                        : format == QImage::Format_ARGB32_Premultiplied ? "ARGB32_Premultiplied:"
                                                                        : "opaque as RGB32:",
                        painted == masked ? "same pixels as the masked copy" : "PIXELS DIFFER");
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<Case> cases = Cases();
    ComparePixels(cases);
    const struct {
        const char* name;
        QImage::Format format;
        bool apart;
    } painters[] = {
        {"Painter/ARGB32/", QImage::Format_ARGB32, false},
        {"Painter/Premultiplied/", QImage::Format_ARGB32_Premultiplied, false},
        {"Painter/Premultiplied/each/", QImage::Format_ARGB32_Premultiplied, true},
        {"Painter/Opaque as RGB32/each/", QImage::Format_Invalid, true},
    };
    for (const Case& c : cases) {
        benchmark::RegisterBenchmark((std::string("Masked/") + c.name).c_str(), BM_Masked, c);
        for (const auto& p : painters)
            benchmark::RegisterBenchmark((p.name + std::string(c.name)).c_str(), BM_Painter, c, p.format, p.apart);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
