#pragma once
// An image list: pictures of one size loaded from the embedded PNGs. Draw
// copies opaque pixels and leaves transparent ones (alpha is strictly 0 or
// 255): no blending, no scaling.

#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

namespace tipsu {

class ImageList {
public:
    ImageList() = default;
    // Loads ":/art/<folder>/0.png" .. "<count-1>.png", each of the given size.
    ImageList(const QString& folder, int count, QSize size);

    int Count() const { return static_cast<int>(pictures_.size()); }
    QSize Size() const { return size_; }
    const QImage& Picture(int index) const { return pictures_[static_cast<size_t>(index)]; }

    // Draws picture index with its top-left corner at (x, y) of target through
    // its mask.
    void Draw(QImage& target, int x, int y, int index) const;

private:
    QSize size_;
    std::vector<QImage> pictures_;
};

}  // namespace tipsu
