/*
 * Loads a numbered set of equally large pictures from the program's resources and draws them onto
 * other images without their transparent pixels. The constructor looks at each pixel once and
 * notes the stretches of opaque ones in every row as runs. Draw then clips those runs to the
 * target and copies them whole, with no test of single pixels. Pictures and runs share one index,
 * so the two vectors must grow together.
 */
#include "ImageList.h"

#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tipsu {

QImage LoadPng(const QString& path)
{
    // With detection off, the reader tries PNG and nothing else. A failed read gives a null image,
    // which the constructor turns into an exception.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

ImageList::ImageList(const QString& folder, int count, QSize size)
    : size_(size)
{
    pictures_.reserve(static_cast<size_t>(count));
    runs_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral(":/art/%1/%2.png").arg(folder).arg(i);
        const QImage loaded = LoadPng(path);
        // A missing or misshapen picture is a fault of the build; say which
        // one rather than draw garbage.
        if (loaded.isNull() || loaded.size() != size)
            throw std::runtime_error(QStringLiteral("Kuvaa %1 ei voi ladata").arg(path).toStdString());
        // The scan below reads each row as 32-bit QRgb values, so the picture must have that
        // layout whatever the file held.
        QImage picture = loaded.convertToFormat(QImage::Format_ARGB32);

        std::vector<Run> runs;
        for (int y = 0; y < picture.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = 0; x < picture.width();) {
                if (qAlpha(line[x]) != 255) {
                    ++x;
                    continue;
                }
                const int begin = x;
                while (x < picture.width() && qAlpha(line[x]) == 255)
                    ++x;
                // The end is one past the last opaque pixel: alphas 0, 255, 255, 0, 255 give the
                // runs 1 to 3 and 4 to 5. Runs are stored by row and then by column, and Draw
                // relies on that order.
                runs.push_back({y, begin, x});
            }
        }
        pictures_.push_back(std::move(picture));
        runs_.push_back(std::move(runs));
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
    // For a picture 10 high and a target 20 high, y = -3 keeps rows 3 to 9 and y = 15 keeps rows 0
    // to 4.
    const int top = std::max(0, -y);
    const int right = std::min(picture.width(), target.width() - x);
    const int bottom = std::min(picture.height(), target.height() - y);
    if (left >= right || top >= bottom)
        return;

    int row = -1;
    const QRgb* from = nullptr;
    QRgb* to = nullptr;
    for (const Run& run : runs_[static_cast<size_t>(index)]) {
        if (run.row < top)
            continue;
        // Rows only ascend from here, so no later run can be in view.
        if (run.row >= bottom)
            break;
        const int begin = std::max(run.begin, left);
        const int end = std::min(run.end, right);
        if (begin >= end)
            continue;
        // The row pointers are fetched once a row, since scanLine also checks each time whether
        // the target's pixels are shared.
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
