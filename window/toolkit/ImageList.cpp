#include "ImageList.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace tipsu {

namespace {

const art::BakedPicture& Baked(std::string_view path)
{
    const art::BakedPicture* picture = art::FindBakedPicture(path);
    // A missing picture is a fault of the build; say which one rather than
    // draw garbage.
    if (picture == nullptr)
        throw std::runtime_error("Kuvaa " + std::string(path) + " ei voi ladata");
    return *picture;
}

QImage Wrap(const art::BakedPicture& picture)
{
    // The const-data constructor keeps the pixels where they are; a write to
    // the picture would detach it, and nothing writes to one.
    return QImage(reinterpret_cast<const uchar*>(picture.pixels), picture.width, picture.height,
                  static_cast<qsizetype>(picture.width) * static_cast<qsizetype>(sizeof(std::uint32_t)),
                  picture.format == art::PixelFormat::Argb32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

}  // namespace

QImage BakedImage(std::string_view path)
{
    return Wrap(Baked(path));
}

ImageList::ImageList(const QString& folder, int count, QSize size)
    : size_(size)
{
    pictures_.reserve(static_cast<size_t>(count));
    runs_.reserve(static_cast<size_t>(count));
    const std::string prefix = folder.toStdString() + '/';
    for (int i = 0; i < count; ++i) {
        const std::string path = prefix + std::to_string(i) + ".png";
        const art::BakedPicture& picture = Baked(path);
        if (picture.format != art::PixelFormat::Argb32 || QSize(picture.width, picture.height) != size)
            throw std::runtime_error("Kuvaa " + path + " ei voi ladata");
        pictures_.push_back(Wrap(picture));
        runs_.emplace_back(picture.runs, picture.runCount);
    }
}

void ImageList::Draw(QImage& target, int x, int y, int index) const
{
    Q_ASSERT(index >= 0 && index < Count());
    Q_ASSERT(target.format() == QImage::Format_RGB32 || target.format() == QImage::Format_ARGB32 ||
             target.format() == QImage::Format_ARGB32_Premultiplied);

    const QImage& picture = pictures_[static_cast<size_t>(index)];
    // The part of the picture that lands inside the target.
    const int left = std::max(0, -x);
    const int top = std::max(0, -y);
    const int right = std::min(picture.width(), target.width() - x);
    const int bottom = std::min(picture.height(), target.height() - y);
    if (left >= right || top >= bottom)
        return;

    int row = -1;
    const QRgb* from = nullptr;
    QRgb* to = nullptr;
    for (const art::PixelRun& run : runs_[static_cast<size_t>(index)]) {
        if (run.row < top)
            continue;
        if (run.row >= bottom)
            break;
        const int begin = std::max(int{run.begin}, left);
        const int end = std::min(int{run.end}, right);
        if (begin >= end)
            continue;
        if (run.row != row) {
            row = run.row;
            from = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
            to = reinterpret_cast<QRgb*>(target.scanLine(y + row));
        }
        // An opaque ARGB32 pixel is also a valid RGB32 and premultiplied one.
        std::memcpy(to + (x + begin), from + begin, static_cast<size_t>(end - begin) * sizeof(QRgb));
    }
}

}  // namespace tipsu
