#pragma once
// An image control that owns its picture: an off-screen QImage made at the
// control's size on first drawing and kept at that size for the program's
// life. It shows the picture unscaled at its top left or, with Stretch,
// scaled to the control. Where every picture pixel becomes a whole number of
// screen pixels the scaling is by nearest pixel only; at any other ratio of
// the picture's own pixels to the screen's, the screen's and a stretch's
// together, every picture pixel is kept even (EvenScaling.h).

#include "ImageList.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <vector>

namespace tipsu {

class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);

    // The picture, made at the control's current size on first use (filled
    // white, as a fresh bitmap is) and never resized afterwards. Whoever draws
    // into it directly calls update() or RepaintNow() to show the change.
    QImage& Picture();
    bool HasPicture() const { return !picture_.isNull(); }

    // Shows a fixed picture (the about picture); with AutoSize the control
    // takes the picture's size.
    void SetPicture(const QImage& picture);

    void SetStretch(bool stretch);
    void SetAutoSize(bool autoSize);

    // The drawing surface's colours, kept as last set.
    void SetPenColor(const QColor& color) { penColor_ = color; }
    void SetBrushColor(const QColor& color) { brushColor_ = color; }
    // Fills the rectangle (x1, y1) to (x2, y2), exclusive of x2 and y2, in the
    // brush colour with a 1-pixel outline in the pen colour.
    void Rectangle(int x1, int y1, int x2, int y2);

    // Draws picture `index` of the list with its top left at (x, y), as
    // ImageList::Draw does. At a scale that is not whole, a picture drawn so
    // is scaled on its own, its top left on a whole screen pixel, so that the
    // same picture looks the same wherever it stands (the two digits of a
    // count); drawing into Picture() directly gives up that for the picture
    // until the next Rectangle over all of it.
    void Draw(const ImageList& list, int index, int x, int y);

    // Puts the picture on the screen now, before returning.
    void RepaintNow();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A click is a left press and release inside the control; the second
    // press of a double click is no click.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void UpdateOpaque();
    // The picture at exactly this many screen pixels, evenly scaled; kept
    // until the picture or the size changes.
    const QImage& EvenlyScaled(QSize size);
    // A stretched picture at whole screen pixels for each of its pixels or
    // of its half-size pixels, the largest that fits the room (null if none).
    const QImage& WholePixels(QSize room);
    // The same for a picture whose layers are known, found by its layers.
    QImage CachedByLayers(QSize room) const;
    // The picture made at exactly these screen pixels from its layers, each
    // scaled on its own at a whole screen pixel; null where the picture has
    // been drawn into otherwise since its layers began.
    const QImage& Layered(QSize size, const QTransform& toDevice);

    // What the picture was drawn from since it was last filled whole: a
    // rectangle (list null) or a picture of a list.
    struct Layer {
        const ImageList* list = nullptr;
        int index = 0;
        QPoint at;
        QRect fill;
        QColor pen;
        QColor brush;
    };
    std::vector<Layer> layers_;
    qint64 layersKey_ = -1;  // the picture's key after the last layer
    QImage layered_;
    qint64 layeredFrom_ = -1;

    QImage scaled_;
    qint64 scaledFrom_ = 0;
    QImage whole_;
    QSize wholeRoom_;
    qint64 wholeFrom_ = 0;
    bool pressed_ = false;

    QImage picture_;
    bool stretch_ = false;
    bool autoSize_ = false;
    QColor penColor_ = Qt::black;
    QColor brushColor_ = Qt::white;
};

}  // namespace tipsu
