#pragma once
// An image list: pictures of one size, the build's ready pixels of the PNGs
// under art/ (BakedPictures.h), wrapped where they lie, not copied. Draw
// copies opaque pixels and leaves transparent ones (alpha is strictly 0 or
// 255): no blending, no scaling. The target is a 32-bit picture (RGB32,
// ARGB32 or ARGB32_Premultiplied, which agree on every opaque pixel); what
// falls outside it is clipped.

#include "BakedPictures.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <span>
#include <string_view>
#include <vector>

namespace tipsu {

// The picture at that path under art/ ("about.png"), over the build's
// read-only pixels: nothing is decoded or copied, and a painter reads it as
// it stands. Throws std::runtime_error naming the path if there is none.
QImage BakedImage(std::string_view path);

class ImageList {
public:
    ImageList() = default;
    // Takes "<folder>/0.png" .. "<count-1>.png", each of the given size.
    ImageList(const QString& folder, int count, QSize size);

    int Count() const { return static_cast<int>(pictures_.size()); }
    QSize Size() const { return size_; }
    const QImage& Picture(int index) const { return pictures_[static_cast<size_t>(index)]; }

    // Draws picture index with its top-left corner at (x, y) of target through
    // its mask.
    //
    // QPainter::drawImage gives the very same pixels from a premultiplied
    // copy of the picture (tipsu-bench-image-list checks it), but not at the
    // same speed where it counts. Medians of 9 on one pinned core: a card
    // face 4.1 us here, 4.7 us painted from a premultiplied copy and 3.5 us
    // from an RGB32 one; a "1." sticker 1.15 us here against 2.2 us, where
    // the painter's set-up outweighs the copy; a stock of 54 cards (eleven
    // backs, two digits) 39 us against 30 to 38 us. From the ARGB32 pictures
    // themselves the painter took 32 us for a card. Runs on a shared machine
    // move by about a quarter, but the sticker is two to three times slower
    // painted in every one. Painting would also keep a second copy of every
    // picture (0.25 MB) beside the ARGB32 ones that Picture() hands out, on a
    // game whose memory is already above its target.
    void Draw(QImage& target, int x, int y, int index) const;

private:
    QSize size_;
    std::vector<QImage> pictures_;
    // Each picture's opaque runs in row order, found by the build, so that a
    // draw copies whole runs and never looks at a transparent pixel.
    std::vector<std::span<const art::PixelRun>> runs_;
};

}  // namespace tipsu
