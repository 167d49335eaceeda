#include "ImageControl.h"
#include "ToolkitChecks.h"
#include "ToolkitTestMain.h"

#include <QEvent>
#include <QBackingStore>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include <cmath>
#include <vector>

using tipsu::ImageControl;
using namespace tipsu::test;

namespace {

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Magenta(255, 0, 255);

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// Stripes of the given width, white first, running down (vertical) or across.
QImage Stripes(int width, int height, int stripe, bool vertical)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, ((vertical ? x : y) / stripe) % 2 == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

// Checks the stripes of an n-pixel-long art line as shown over the screen
// pixels of `shown`: every white stripe carries the same amount of white
// (its width times the scale, to within rounding), and a screen pixel that
// lies wholly inside one stripe is that stripe's pure colour, so that only a
// pixel on a stripe's edge is soft. Nearest-pixel scaling at a fractional
// ratio fails the first; any blur wider than a pixel fails the second.
// Returns what is wrong, or an empty string.
QString UnevenStripes(const QImage& shown, int artLength, int stripe, bool vertical)
{
    const int lines = vertical ? shown.height() : shown.width();
    const int length = vertical ? shown.width() : shown.height();
    const double scale = double(length) / artLength;
    const int stripes = (artLength + stripe - 1) / stripe;
    for (int line = 0; line < lines; ++line) {
        std::vector<double> white(static_cast<size_t>(stripes), 0.0);
        for (int d = 0; d < length; ++d) {
            const QRgb pixel = vertical ? shown.pixel(d, line) : shown.pixel(line, d);
            const double value = qRed(pixel) / 255.0;
            if (qRed(pixel) != qGreen(pixel) || qRed(pixel) != qBlue(pixel))
                return QStringLiteral("pixel %1 of line %2 is not grey").arg(d).arg(line);
            const int first = int(d / scale) / stripe;
            const int last = std::min(stripes - 1, int((d + 1) / scale - 1e-9) / stripe);
            if (last - first > 1)
                return QStringLiteral("stripes narrower than one screen pixel");
            if (first == last) {
                const double pure = first % 2 == 0 ? 1.0 : 0.0;
                if (std::abs(value - pure) > 2.5 / 255)
                    return QStringLiteral("pixel %1 of line %2 inside stripe %3 is soft (%4)")
                        .arg(d).arg(line).arg(first).arg(qRed(pixel));
            }
            // Only one of two neighbouring stripes is white.
            white[static_cast<size_t>(first % 2 == 0 ? first : last)] += value;
        }
        for (int i = 0; i + 1 < stripes; i += 2) {  // the last may be cut short
            const double expected = stripe * scale;
            if (std::abs(white[static_cast<size_t>(i)] - expected) > 0.1)
                return QStringLiteral("white stripe %1 of line %2 is %3 screen pixels wide, not %4")
                    .arg(i).arg(line).arg(white[static_cast<size_t>(i)]).arg(expected);
        }
    }
    return {};
}

}  // namespace

class ImageControlTest : public QObject {
    Q_OBJECT
private slots:
    void pictureIsMadeAtFirstUseAndKeepsItsSize();
    void unscaledPictureLeavesTheRestToTheParent();
    void stretchHalvesByNearestPixel();
    void rectangleCoversExclusiveEnds_data();
    void rectangleCoversExclusiveEnds();
    void autoSizeTakesThePicturesSize();
    void clickIsALeftPressAndReleaseInside();
    void repaintNowPaintsBeforeReturningAndRectangleWaits();
    void hiDpiScalesByNearestPixelOnly_data();
    void hiDpiScalesByNearestPixelOnly();
    void hiDpiStretchAtRatioTwoShowsEveryPixel();
    void fractionalRatioKeepsEveryPixelOneWidth_data();
    void fractionalRatioKeepsEveryPixelOneWidth();
    void screenShowsOnlyThePicturesPixels();
};

void ImageControlTest::pictureIsMadeAtFirstUseAndKeepsItsSize()
{
    ImageControl control;
    control.resize(80, 100);
    QVERIFY(!control.HasPicture());

    control.SetPenColor(Black);
    control.Rectangle(0, 0, 1, 1);
    QVERIFY(control.HasPicture());
    QCOMPARE(control.Picture().size(), QSize(80, 100));
    QCOMPARE(control.Picture().pixelColor(1, 1), White);
    QCOMPARE(control.Picture().pixelColor(0, 0), Black);

    control.resize(40, 50);
    QCOMPARE(control.Picture().size(), QSize(80, 100));
    QCOMPARE(control.Picture().pixelColor(0, 0), Black);
}

void ImageControlTest::unscaledPictureLeavesTheRestToTheParent()
{
    QWidget parent;
    parent.resize(120, 140);
    auto* control = new ImageControl(&parent);
    control->setGeometry(0, 0, 40, 50);
    control->Picture().fill(Black);
    control->resize(100, 120);

    const QImage shown = RenderAt(parent, 1, Magenta);
    QCOMPARE(shown.pixelColor(0, 0), Black);
    QCOMPARE(shown.pixelColor(39, 49), Black);
    QCOMPARE(shown.pixelColor(40, 10), Magenta);
    QCOMPARE(shown.pixelColor(10, 50), Magenta);
    QCOMPARE(shown.pixelColor(99, 119), Magenta);
}

void ImageControlTest::stretchHalvesByNearestPixel()
{
    // Uniform 2 x 2 blocks: whichever pixel of a block is shown, it is the
    // block's colour.
    QImage blocks(80, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 80; ++x)
            blocks.setPixel(x, y, qRgb((x / 2) * 6, (y / 2) * 5, 255 - (x / 2) * 3));

    ImageControl control;
    control.resize(80, 100);
    control.Picture() = blocks;
    control.SetStretch(true);
    control.resize(40, 50);
    QImage shown = RenderAt(control, 1);
    QCOMPARE(shown.size(), QSize(40, 50));
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 40; ++x)
            QCOMPARE(shown.pixel(x, y), blocks.pixel(2 * x, 2 * y));

    control.Picture() = Checker(80, 100, Black, White);
    shown = RenderAt(control, 1);
    for (QRgb colour : Colours(shown))
        QVERIFY2(colour == Black.rgb() || colour == White.rgb(),
                 qPrintable(QColor(colour).name()));
}

void ImageControlTest::rectangleCoversExclusiveEnds_data()
{
    QTest::addColumn<QRect>("corners");  // x1, y1 as topLeft; x2, y2 as the size
    QTest::newRow("whole picture") << QRect(0, 0, 80, 100);
    QTest::newRow("inside") << QRect(10, 20, 30, 40);
    QTest::newRow("two by two, all outline") << QRect(5, 5, 7, 7);
    QTest::newRow("one pixel") << QRect(5, 5, 6, 6);
    QTest::newRow("past the edge") << QRect(70, 90, 90, 110);
}

void ImageControlTest::rectangleCoversExclusiveEnds()
{
    QFETCH(QRect, corners);
    const int x1 = corners.x();
    const int y1 = corners.y();
    const int x2 = corners.width();
    const int y2 = corners.height();
    const QColor pen(10, 20, 30);
    const QColor brush(192, 192, 192);

    ImageControl control;
    control.resize(80, 100);
    control.SetPenColor(pen);
    control.SetBrushColor(brush);
    control.Rectangle(x1, y1, x2, y2);

    const QImage& picture = control.Picture();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            QColor expected = White;
            if (x >= x1 && x < x2 && y >= y1 && y < y2) {
                const bool edge = x == x1 || x == x2 - 1 || y == y1 || y == y2 - 1;
                expected = edge ? pen : brush;
            }
            if (picture.pixelColor(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, not %4")
                                     .arg(x).arg(y)
                                     .arg(picture.pixelColor(x, y).name(), expected.name())));
        }
    }
}

void ImageControlTest::autoSizeTakesThePicturesSize()
{
    const QImage about = Checker(32, 32, Black, White);

    ImageControl before;
    before.SetAutoSize(true);
    before.SetPicture(about);
    QCOMPARE(before.size(), QSize(32, 32));

    ImageControl after;
    after.SetPicture(about);
    after.SetAutoSize(true);
    QCOMPARE(after.size(), QSize(32, 32));
    QCOMPARE(Colours(RenderAt(after, 1)), Colours(about));
}

void ImageControlTest::clickIsALeftPressAndReleaseInside()
{
    QWidget parent;
    parent.resize(200, 200);
    auto* control = new ImageControl(&parent);
    control->setGeometry(50, 50, 80, 100);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QSignalSpy clicks(control, &ImageControl::clicked);

    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 1);

    QTest::mouseClick(control, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 1);

    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(90, 5));
    QCOMPARE(clicks.count(), 1);

    // A double click is one click. Through the window, as the platform
    // delivers it: press, release, then Qt's double click in place of the
    // second press, and its release.
    QTest::mouseDClick(parent.windowHandle(), Qt::LeftButton, {}, QPoint(60, 60), 1000);
    QCOMPARE(clicks.count(), 2);

    // Two clicks further apart than the double-click time are two.
    QTest::mouseClick(parent.windowHandle(), Qt::LeftButton, {}, QPoint(60, 60), 1000);
    QCOMPARE(clicks.count(), 3);
    QTest::mouseClick(parent.windowHandle(), Qt::LeftButton, {}, QPoint(60, 60),
                      QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    QCOMPARE(clicks.count(), 4);
}

void ImageControlTest::repaintNowPaintsBeforeReturningAndRectangleWaits()
{
    ImageControl control;
    control.resize(80, 100);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    QCoreApplication::processEvents();
    PaintCounter paints;
    control.installEventFilter(&paints);

    control.Rectangle(0, 0, 80, 100);
    QCOMPARE(paints.count, 0);
    QTRY_COMPARE(paints.count, 1);

    control.Picture().fill(Black);
    control.RepaintNow();
    QCOMPARE(paints.count, 2);
}

void ImageControlTest::hiDpiScalesByNearestPixelOnly_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("stretch");
    for (qreal ratio : {1.0, 2.0, 3.0}) {
        QTest::addRow("ratio %.1f, unscaled", ratio) << ratio << false;
        QTest::addRow("ratio %.1f, stretched", ratio) << ratio << true;
    }
}

void ImageControlTest::hiDpiScalesByNearestPixelOnly()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, stretch);
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);

    ImageControl control;
    control.resize(80, 100);
    control.Picture() = Checker(80, 100, red, blue);
    control.SetStretch(stretch);
    if (stretch)
        control.resize(40, 50);

    const QImage shown = RenderAt(control, ratio);
    // Only the art's own colours: no blend of the two, and nothing of the
    // background, as the picture covers the control.
    for (QRgb colour : Colours(shown))
        QVERIFY2(colour == red.rgb() || colour == blue.rgb(), qPrintable(QColor(colour).name()));

    if (!stretch && ratio == 2.0) {
        for (int y = 0; y < 100; y += 7)
            for (int x = 0; x < 80; x += 3) {
                const QRgb art = control.Picture().pixel(x, y);
                QCOMPARE(shown.pixel(2 * x, 2 * y), art);
                QCOMPARE(shown.pixel(2 * x + 1, 2 * y), art);
                QCOMPARE(shown.pixel(2 * x, 2 * y + 1), art);
                QCOMPARE(shown.pixel(2 * x + 1, 2 * y + 1), art);
            }
    }
}

void ImageControlTest::hiDpiStretchAtRatioTwoShowsEveryPixel()
{
    ImageControl control;
    control.resize(80, 100);
    control.Picture() = Unique(80, 100);
    control.SetStretch(true);
    control.resize(40, 50);

    const QImage shown = RenderAt(control, 2).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, control.Picture());
}

void ImageControlTest::fractionalRatioKeepsEveryPixelOneWidth_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("vertical");
    for (qreal ratio : {1.25, 1.5, 1.75})
        for (bool stretch : {false, true})
            for (bool vertical : {true, false})
                QTest::addRow("ratio %.2f, %s, %s stripes", ratio, stretch ? "stretched" : "unscaled",
                              vertical ? "upright" : "lying")
                    << ratio << stretch << vertical;
}

void ImageControlTest::fractionalRatioKeepsEveryPixelOneWidth()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, stretch);
    QFETCH(bool, vertical);
    // A stripe at least one screen pixel wide: one art pixel, or two where
    // the half-size pictures put less than a screen pixel on each.
    const double scale = stretch ? ratio / 2 : ratio;
    const int stripe = scale >= 1 ? 1 : 2;

    ImageControl control;
    control.resize(80, 100);
    control.Picture() = Stripes(80, 100, stripe, vertical);
    control.SetStretch(stretch);
    if (stretch)
        control.resize(40, 50);

    const QImage shown = RenderAt(control, ratio).convertToFormat(QImage::Format_RGB32);
    const QString uneven = UnevenStripes(shown, vertical ? 80 : 100, stripe, vertical);
    QVERIFY2(uneven.isEmpty(), qPrintable(uneven));
}

void ImageControlTest::screenShowsOnlyThePicturesPixels()
{
    // What reaches the screen at whatever ratio the test runs with
    // (QT_SCALE_FACTOR): the window's own backing store, not a render. At a
    // whole ratio only the picture's own pixels; at a fractional one its
    // stripes evenly wide.
    const qreal ratio = qApp->devicePixelRatio();
    const bool whole = ratio == std::round(ratio);
    const int stripe = ratio < 2 ? 2 : 1;
    const QImage art = whole ? Unique(80, 100) : Stripes(80, 100, stripe, true);
    ImageControl control;
    control.resize(80, 100);
    control.Picture() = art;
    control.SetStretch(true);
    control.resize(40, 50);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    control.RepaintNow();

    // The offscreen platform's backing store is the image it would flush.
    const auto* stored = dynamic_cast<const QImage*>(control.backingStore()->paintDevice());
    QVERIFY(stored != nullptr);
    QImage screen = stored->convertToFormat(QImage::Format_RGB32);
    screen.setDevicePixelRatio(1);
    QCOMPARE(control.devicePixelRatio(), ratio);
    QCOMPARE(screen.size(), (QSizeF(40, 50) * ratio).toSize());
    if (!whole) {
        const QString uneven = UnevenStripes(screen, 80, stripe, true);
        QVERIFY2(uneven.isEmpty(), qPrintable(uneven));
        return;
    }
    const std::set<QRgb> artColours = Colours(art);
    for (QRgb colour : Colours(screen))
        QVERIFY2(artColours.count(colour) == 1, qPrintable(QColor(colour).name()));
    if (ratio == 2.0)
        QCOMPARE(screen, art);
}

TIPSU_QTEST_MAIN(ImageControlTest)
#include "ImageControlTest.moc"
