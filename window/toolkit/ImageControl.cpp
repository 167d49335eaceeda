#include "ImageControl.h"

#include "EvenScaling.h"

#include <QHashFunctions>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRectF>
#include <QResizeEvent>
#include <QTransform>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace tipsu {

namespace {

// A picture drawn over this many times without being filled whole is shown
// whole rather than kept as a growing pile of layers.
constexpr size_t MostLayers = 64;

// Whether a picture has no transparent pixel; asked once for each.
bool Opaque(const QImage& picture)
{
    static std::vector<std::pair<qint64, bool>> known;
    for (const auto& [key, opaque] : known)
        if (key == picture.cacheKey())
            return opaque;
    bool opaque = true;
    if (picture.hasAlphaChannel()) {
        const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height() && opaque; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            opaque = std::all_of(row, row + argb.width(), [](QRgb p) { return qAlpha(p) == 255; });
        }
    }
    known.emplace_back(picture.cacheKey(), opaque);
    return opaque;
}

// Whether the picture's pixels are 32-bit words that an opaque colour is
// written into as it is.
bool DirectFormat(const QImage& picture)
{
    return picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32 ||
        picture.format() == QImage::Format_ARGB32_Premultiplied;
}

// Fills a rectangle of the picture with an opaque colour. A painter's set-up
// on the picture costs more than the fill itself, on the way from a key to
// the screen.
void FillRect(QImage& picture, const QRect& rect, const QColor& color)
{
    const QRect area = rect.intersected(picture.rect());
    if (area.isEmpty())
        return;
    if (!DirectFormat(picture)) {
        QPainter(&picture).fillRect(area, color);
        return;
    }
    const QRgb pixel = qRgb(color.red(), color.green(), color.blue());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        std::fill(row + area.left(), row + area.right() + 1, pixel);
    }
}

// The outline's area in the pen colour with its inside in the brush colour
// over it, as two fills would leave it, with every pixel written once.
void FillFramed(QImage& picture, const QRect& rect, const QColor& pen, const QColor& brush)
{
    const QRect inside = rect.adjusted(1, 1, -1, -1);
    const QRect area = rect.intersected(picture.rect());
    if (area.isEmpty())
        return;
    if (!DirectFormat(picture)) {
        FillRect(picture, rect, pen);
        FillRect(picture, inside, brush);
        return;
    }
    const QRgb outline = qRgb(pen.red(), pen.green(), pen.blue());
    const QRgb fill = qRgb(brush.red(), brush.green(), brush.blue());
    // The inside's columns within the area; an empty span where none is.
    const int innerLeft = std::max(inside.left(), area.left());
    const int innerRight = std::min(inside.right(), area.right());
    // Rows of one kind are alike: each kind is filled once and copied on,
    // which is a block copy rather than a store for every pixel.
    const QRgb* outlineRow = nullptr;
    const QRgb* insideRow = nullptr;
    const size_t bytes = static_cast<size_t>(area.width()) * sizeof(QRgb);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(picture.scanLine(y)) + area.left();
        const bool outlineOnly = y < inside.top() || y > inside.bottom() || innerLeft > innerRight;
        const QRgb*& same = outlineOnly ? outlineRow : insideRow;
        if (same != nullptr) {
            std::memcpy(row, same, bytes);
            continue;
        }
        same = row;
        if (outlineOnly) {
            std::fill_n(row, area.width(), outline);
            continue;
        }
        std::fill(row, row + (innerLeft - area.left()), outline);
        std::fill(row + (innerLeft - area.left()), row + (innerRight + 1 - area.left()), fill);
        std::fill(row + (innerRight + 1 - area.left()), row + area.width(), outline);
    }
}

}  // namespace

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {}



QImage& ImageControl::Picture()
{
    if (picture_.isNull()) {
        picture_ = QImage(size(), QImage::Format_RGB32);
        picture_.fill(Qt::white);
        layers_ = {Layer{nullptr, 0, QPoint(), picture_.rect(), Qt::white, Qt::white}};
        layersKey_ = picture_.cacheKey();
        UpdateOpaque();
    }
    return picture_;
}

void ImageControl::SetPicture(const QImage& picture)
{
    picture_ = picture;
    if (autoSize_ && !picture_.isNull())
        resize(picture_.size());
    UpdateOpaque();
    update();
}

void ImageControl::SetStretch(bool stretch)
{
    if (stretch_ == stretch)
        return;
    stretch_ = stretch;
    UpdateOpaque();
    update();
}

void ImageControl::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    if (autoSize_ && !picture_.isNull())
        resize(picture_.size());
}

void ImageControl::Draw(const ImageList& list, int index, int x, int y)
{
    QImage& picture = Picture();
    // A picture without a hole that covers all of this one starts it afresh.
    const QImage& art = list.Picture(index);
    const bool whole = x <= 0 && y <= 0 && QRect(QPoint(x, y), art.size()).contains(picture.rect()) && Opaque(art);
    if (whole)
        layers_.clear();
    const bool layered = whole || layersKey_ == picture.cacheKey();
    list.Draw(picture, x, y, index);
    if (layered && layers_.size() < MostLayers) {
        layers_.push_back(Layer{&list, index, QPoint(x, y), QRect(), QColor(), QColor()});
        layersKey_ = picture.cacheKey();
    } else {
        layers_.clear();
        layersKey_ = -1;
    }
}

void ImageControl::Rectangle(int x1, int y1, int x2, int y2)
{
    QImage& picture = Picture();
    const QRect area(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    const bool whole = area.contains(picture.rect());
    if (whole)
        layers_.clear();
    const bool layered = whole || layersKey_ == picture.cacheKey();
    if (x2 > x1 && y2 > y1) {
        // The outline's area and the inside filled, exact to the pixel; a
        // stroked pen would straddle pixel edges.
        const QRect outer(x1, y1, x2 - x1, y2 - y1);
        if (x2 - x1 > 2 && y2 - y1 > 2)
            FillFramed(picture, outer, penColor_, brushColor_);
        else
            FillRect(picture, outer, penColor_);
    }
    if (layered && x2 > x1 && y2 > y1 && layers_.size() < MostLayers) {
        layers_.push_back(Layer{nullptr, 0, QPoint(), area, penColor_, brushColor_});
        layersKey_ = picture.cacheKey();
    } else if (!layered || layers_.size() >= MostLayers) {
        layers_.clear();
        layersKey_ = -1;
    }
    update();
}

void ImageControl::RepaintNow()
{
    repaint();
}

void ImageControl::paintEvent(QPaintEvent* /*event*/)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRectF source(picture_.rect());
    const QRectF target = stretch_ ? QRectF(rect()) : source;
    // The painter's own transform carries the device pixel ratio. The
    // picture covers a whole number of screen pixels; where each of its
    // pixels becomes a whole number of them too, nearest pixel is exact.
    const QTransform toDevice = painter.deviceTransform();
    const QRectF exact = toDevice.mapRect(target);
    const QRect onDevice(QPoint(qRound(exact.left()), qRound(exact.top())),
                         QPoint(qRound(exact.right()) - 1, qRound(exact.bottom()) - 1));
    if (onDevice.isEmpty())
        return;
    const bool whole = onDevice.width() % picture_.width() == 0 && onDevice.height() % picture_.height() == 0;
    if (whole && toDevice.type() <= QTransform::TxScale) {
        painter.drawImage(target, picture_, source);
        return;
    }
    if (stretch_ && toDevice.type() <= QTransform::TxScale) {
        // A stretched picture (a card in hand, at half size) shows every one
        // of its pixels, or of its half-size pixels, as an even square of
        // whole screen pixels, as large as fits, in the middle of the control.
        const QImage& shown = WholePixels(onDevice.size());
        if (!shown.isNull()) {
            const QRect at(onDevice.topLeft() + QPoint((onDevice.width() - shown.width()) / 2,
                                                       (onDevice.height() - shown.height()) / 2),
                           shown.size());
            if (at != onDevice)
                painter.fillRect(rect(), palette().window());
            painter.drawImage(toDevice.inverted().mapRect(QRectF(at)), shown);
            return;
        }
    }
    // Elsewhere nearest pixel would give picture pixels of two widths, which
    // shows as streaks in a dither, or drop the wrong ones. The picture is
    // made at exactly the screen pixels it covers and copied there one to one.
    if (!stretch_ && toDevice.type() <= QTransform::TxScale) {
        const QImage& layered = Layered(onDevice.size(), toDevice);
        if (!layered.isNull()) {
            painter.drawImage(toDevice.inverted().mapRect(QRectF(onDevice)), layered);
            return;
        }
    }
    painter.drawImage(toDevice.inverted().mapRect(QRectF(onDevice)), EvenlyScaled(onDevice.size()));
}

namespace {

// The pictures that stretched controls show, shared between them: a card in
// hand is one of a few pictures (a card with its sticker, or blank), each
// made once for each size of the screen, not at every change of a card.
struct Shown {
    size_t hash;
    QImage picture;
    QSize room;
    QImage shown;
};

size_t HashOf(const QImage& picture)
{
    return qHashBits(picture.constBits(), static_cast<size_t>(picture.sizeInBytes()));
}

QImage Cached(const QImage& picture, QSize room)
{
    static std::vector<Shown> cache;
    // Enough for every card with every sticker and the blank, at two sizes.
    constexpr size_t Most = 64;
    const size_t hash = HashOf(picture);
    for (const Shown& entry : cache)
        if (entry.hash == hash && entry.room == room && entry.picture == picture)
            return entry.shown;
    if (cache.size() >= Most)
        cache.clear();
    // The largest even square of whole screen pixels for each picture pixel
    // that fits: the picture's own pixels at an even number of picture
    // pixels' halves, its half-size pixels at an odd number.
    const int halves = std::min(room.width() * 2 / picture.width(), room.height() * 2 / picture.height());
    QImage shown;
    if (halves >= 1) {
        const QImage source = halves % 2 == 0 ? picture : HalfSize(picture);
        const int times = halves % 2 == 0 ? halves / 2 : halves;
        shown = times == 1 ? source : source.scaled(source.size() * times, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    // The picture is copied: the control draws into its own afresh.
    cache.push_back(Shown{hash, picture.copy(), room, shown});
    return cache.back().shown;
}

}  // namespace

const QImage& ImageControl::WholePixels(QSize room)
{
    if (wholeRoom_ != room || wholeFrom_ != picture_.cacheKey()) {
        whole_ = layersKey_ == picture_.cacheKey() ? CachedByLayers(room) : Cached(picture_, room);
        wholeRoom_ = room;
        wholeFrom_ = picture_.cacheKey();
    }
    return whole_;
}

QImage ImageControl::CachedByLayers(QSize room) const
{
    // A picture whose layers are known is found by them, without reading its
    // pixels: the same layers at the same size make the same pixels. A card
    // in hand changes at every move, so this lies on the way from a key to
    // the screen. A list's picture is named by its key, which no other
    // picture ever has, rather than by the list, whose place a later list
    // may take.
    struct LayerKey {
        qint64 art;
        QPoint at;
        QRect fill;
        QColor pen;
        QColor brush;

        bool operator==(const LayerKey&) const = default;
    };
    struct Known {
        QSize size;
        std::vector<LayerKey> layers;
        QSize room;
        QImage shown;
    };
    static std::vector<Known> known;
    // As many as the pixels' cache holds.
    constexpr size_t Most = 64;
    std::vector<LayerKey> layers;
    layers.reserve(layers_.size());
    for (const Layer& layer : layers_)
        layers.push_back(LayerKey{layer.list != nullptr ? layer.list->Picture(layer.index).cacheKey() : 0, layer.at,
                                  layer.fill, layer.pen, layer.brush});
    for (const Known& entry : known)
        if (entry.room == room && entry.size == picture_.size() && entry.layers == layers)
            return entry.shown;
    if (known.size() >= Most)
        known.clear();
    known.push_back(Known{picture_.size(), std::move(layers), room, Cached(picture_, room)});
    return known.back().shown;
}

namespace {

// A list's picture evenly scaled to a size, made once for each.
const QImage& ScaledLayer(const ImageList& list, int index, QSize size)
{
    struct Scaled {
        const ImageList* list;
        int index;
        QSize size;
        QImage image;
    };
    static std::vector<Scaled> cache;
    for (const Scaled& entry : cache)
        if (entry.list == &list && entry.index == index && entry.size == size)
            return entry.image;
    // Every card, back, digit and sticker at the screen's one scale, and
    // room for a second.
    if (cache.size() >= 128)
        cache.clear();
    cache.reserve(128);
    cache.push_back(Scaled{&list, index, size, ScaleEvenly(list.Picture(index), size)});
    return cache.back().image;
}

}  // namespace

const QImage& ImageControl::Layered(QSize size, const QTransform& toDevice)
{
    if (layersKey_ != picture_.cacheKey() || layers_.empty())
        return layered_ = QImage();
    if (layeredFrom_ == picture_.cacheKey() && layered_.size() == size)
        return layered_;
    // Each layer from its own top left, on a whole screen pixel, at its own
    // size in screen pixels.
    const qreal sx = toDevice.m11();
    const qreal sy = toDevice.m22();
    auto onScreen = [&](QPoint at) { return QPoint(qRound(at.x() * sx), qRound(at.y() * sy)); };
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (const Layer& layer : layers_) {
        if (layer.list == nullptr) {
            const QRect fill = layer.fill;
            const QRect outer(onScreen(fill.topLeft()), onScreen(fill.bottomRight() + QPoint(1, 1)) - QPoint(1, 1));
            painter.fillRect(outer, layer.pen);
            if (fill.width() > 2 && fill.height() > 2) {
                const QRect inner(onScreen(fill.topLeft() + QPoint(1, 1)), onScreen(fill.bottomRight()) - QPoint(1, 1));
                painter.fillRect(inner, layer.brush);
            }
            continue;
        }
        const QSize art = layer.list->Size();
        const QSize scaled(qRound(art.width() * sx), qRound(art.height() * sy));
        painter.drawImage(onScreen(layer.at), ScaledLayer(*layer.list, layer.index, scaled));
    }
    painter.end();
    layered_ = image.convertToFormat(QImage::Format_RGB32);
    layeredFrom_ = picture_.cacheKey();
    return layered_;
}

const QImage& ImageControl::EvenlyScaled(QSize size)
{
    if (scaled_.size() != size || scaledFrom_ != picture_.cacheKey()) {
        scaled_ = ScaleEvenly(picture_, size);
        scaledFrom_ = picture_.cacheKey();
    }
    return scaled_;
}

void ImageControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateOpaque();
}

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double click in place of the second press; its release must
    // not count as a click again.
    if (event->button() == Qt::LeftButton) {
        pressed_ = false;
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const bool click = pressed_ && rect().contains(event->position().toPoint());
        pressed_ = false;
        event->accept();
        if (click)
            emit clicked();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ImageControl::UpdateOpaque()
{
    // Where the picture leaves part of the control uncovered, that part must
    // show whatever lies beneath, so Qt has to paint the parent first there.
    const bool covers = !picture_.isNull() && !picture_.hasAlphaChannel()
        && (stretch_ || (picture_.width() >= width() && picture_.height() >= height()));
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

}  // namespace tipsu
