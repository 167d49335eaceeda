#include "EvenScaling.h"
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

// Checks the stripes of an art line as shown over the screen pixels of
// `shown`, line by line: every stripe has a core of screen pixels in its own
// pure colour, at most one soft screen pixel lies between two stripes, and no
// stripe has a soft pixel on both sides, so that a one-pixel dot still shows
// in its full colour. Each stripe then carries its width times the scale in
// white or black to within half a screen pixel. Nearest-pixel scaling at a
// fractional ratio fails the last (two whole widths), any smoothing the
// first two. Returns what is wrong, or an empty string.
QString UnevenStripes(const QImage& shown, int artLength, int stripe, bool vertical)
{
    const int lines = vertical ? shown.height() : shown.width();
    const int length = vertical ? shown.width() : shown.height();
    const double scale = double(length) / artLength;
    const int stripes = (artLength + stripe - 1) / stripe;
    for (int line = 0; line < lines; ++line) {
        // Runs of one pure colour, and the soft pixels before each.
        struct Run { bool white; int pure; double softBefore; double shareBefore; };
        std::vector<Run> runs;
        double soft = 0;
        for (int d = 0; d < length; ++d) {
            const QRgb pixel = vertical ? shown.pixel(d, line) : shown.pixel(line, d);
            if (qRed(pixel) != qGreen(pixel) || qRed(pixel) != qBlue(pixel))
                return QStringLiteral("pixel %1 of line %2 is not grey").arg(d).arg(line);
            const bool pureWhite = qRed(pixel) >= 253;
            const bool pureBlack = qRed(pixel) <= 2;
            if (!pureWhite && !pureBlack) {
                if (soft > 0)
                    return QStringLiteral("two soft pixels side by side at %1 of line %2").arg(d).arg(line);
                soft = qRed(pixel) / 255.0;
                continue;
            }
            if (!runs.empty() && runs.back().white == pureWhite && soft == 0) {
                ++runs.back().pure;
                continue;
            }
            if (!runs.empty() && runs.back().white == pureWhite)
                return QStringLiteral("a soft pixel inside a stripe at %1 of line %2").arg(d).arg(line);
            // The soft pixel's white goes to whichever of its two stripes is white.
            runs.push_back(Run{pureWhite, 1, soft > 0 ? 1.0 : 0.0, pureWhite ? soft : 1.0 - soft});
            soft = 0;
        }
        if (soft > 0 || static_cast<int>(runs.size()) != stripes)
            return QStringLiteral("line %1 shows %2 stripes in pure colour, not %3").arg(line).arg(runs.size()).arg(stripes);
        for (size_t i = 0; i < runs.size(); ++i) {
            const bool softAfter = i + 1 < runs.size() && runs[i + 1].softBefore > 0;
            if (runs[i].softBefore > 0 && softAfter)
                return QStringLiteral("stripe %1 of line %2 is soft on both sides").arg(i).arg(line);
            const double amount = runs[i].pure + (runs[i].softBefore > 0 ? 1.0 - runs[i].shareBefore : 0.0)
                                + (softAfter ? runs[i + 1].shareBefore : 0.0);
            const double expected = stripe * scale;
            // Even widths differ from the exact one by less than half a
            // pixel; nearest pixel at a ratio of 1.5 makes 1 and 2. The
            // last stripe may be cut short.
            if (i + 1 < runs.size() && std::abs(amount - expected) > 0.45)
                return QStringLiteral("stripe %1 of line %2 is %3 screen pixels wide, not %4")
                    .arg(i).arg(line).arg(amount).arg(expected);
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
    void halfSizeCardKeepsItsToneAndAnEvenFrame_data();
    void halfSizeCardKeepsItsToneAndAnEvenFrame();
    void screenShowsOnlyThePicturesPixels();
    void samePictureLooksTheSameWhereverItStands_data();
    void samePictureLooksTheSameWhereverItStands();
    void stretchedCardShowsWhatItWasLastDrawnFrom();
    void halfSizeOfOneColourIsThatColour_data();
    void halfSizeOfOneColourIsThatColour();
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
    QTest::newRow("past the top left") << QRect(-5, -3, 10, 12);
    QTest::newRow("outline past the edge, inside within") << QRect(-1, -1, 81, 101);
    QTest::newRow("three wide") << QRect(5, 5, 8, 30);
    QTest::newRow("three high") << QRect(5, 5, 30, 8);
    QTest::newRow("one wide, tall") << QRect(5, 5, 6, 30);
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
    // A stretched half-size picture is at a whole ratio of its own at
    // screen ratios 1 and 2 only.
    for (qreal ratio : {1.0, 2.0, 3.0})
        QTest::addRow("ratio %.1f, unscaled", ratio) << ratio << false;
    for (qreal ratio : {1.0, 2.0})
        QTest::addRow("ratio %.1f, stretched", ratio) << ratio << true;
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
    // A stretched picture shows whole screen pixels instead (the card test
    // below).
    for (qreal ratio : {1.25, 1.5, 1.75, 2.5, 3.0, 5.0})
        for (bool stretch : {false})
            for (bool vertical : {true, false})
                if (stretch || ratio != std::round(ratio))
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

void ImageControlTest::halfSizeCardKeepsItsToneAndAnEvenFrame_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("dotRowParity");
    QTest::addColumn<int>("dotColumnParity");
    // The card faces' shading lies on odd rows and even columns; whichever
    // parity a picture's dots have, the card keeps its tone.
    for (qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        QTest::addRow("ratio %.2f, odd rows, even columns", ratio) << ratio << 1 << 0;
        QTest::addRow("ratio %.2f, even rows, odd columns", ratio) << ratio << 0 << 1;
    }
}

void ImageControlTest::halfSizeCardKeepsItsToneAndAnEvenFrame()
{
    QFETCH(qreal, ratio);
    QFETCH(int, dotRowParity);
    QFETCH(int, dotColumnParity);
    // A card as the art draws one: a 3-pixel black frame round a cream face,
    // a field of single-pixel dots, one in every 2 x 4 pixels, and a band
    // shaded as a checkerboard of orange and red.
    const QRgb cream = qRgb(255, 248, 208);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb orange = qRgb(224, 104, 0);
    const QRgb red = qRgb(160, 0, 0);
    QImage card(80, 100, QImage::Format_RGB32);
    card.fill(black);
    for (int y = 3; y < 97; ++y)
        for (int x = 3; x < 77; ++x)
            card.setPixel(x, y, cream);
    for (int y = 20 + dotRowParity; y < 60; y += 2)
        for (int x = 10 + dotColumnParity + ((y / 2) % 2) * 2; x < 70; x += 4)
            card.setPixel(x, y, black);
    for (int y = 64; y < 90; ++y)
        for (int x = 8; x < 72; ++x)
            card.setPixel(x, y, (x + y) % 2 == 0 ? orange : red);
    auto tone = [](const QImage& image) {
        double sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += qGray(image.pixel(x, y));
        return sum / (image.width() * image.height());
    };

    ImageControl control;
    control.resize(80, 100);
    control.Picture() = card;
    control.SetStretch(true);
    control.resize(40, 50);
    const QImage rendered = RenderAt(control, ratio).convertToFormat(QImage::Format_RGB32);
    // The card is what lies inside its black frame, wherever in the control
    // it stands.
    QRect bounds;
    for (int y = 0; y < rendered.height(); ++y)
        for (int x = 0; x < rendered.width(); ++x)
            if (rendered.pixel(x, y) == black)
                bounds |= QRect(x, y, 1, 1);
    QVERIFY(!bounds.isEmpty());
    // As large as whole screen pixels for each of its half-size pixels allow.
    QVERIFY2(bounds.width() >= 40 * std::floor(ratio) && bounds.height() >= 50 * std::floor(ratio),
             qPrintable(QStringLiteral("%1x%2").arg(bounds.width()).arg(bounds.height())));
    // In the middle of the control.
    QVERIFY(std::abs(bounds.left() - (rendered.width() - 1 - bounds.right())) <= 1);
    QVERIFY(std::abs(bounds.top() - (rendered.height() - 1 - bounds.bottom())) <= 1);
    const QImage shown = rendered.copy(bounds);

    // The frame: as many solid black lines at each end of each axis.
    auto solidFrom = [&](bool rows, bool fromEnd) {
        const int lines = rows ? shown.height() : shown.width();
        const int length = rows ? shown.width() : shown.height();
        int solid = 0;
        for (; solid < lines / 2; ++solid) {
            const int line = fromEnd ? lines - 1 - solid : solid;
            const int middle = length / 2;  // across the frame, clear of the dots
            const QRgb pixel = rows ? shown.pixel(middle / 4, line) : shown.pixel(line, middle / 4);
            if (pixel != black)
                break;
        }
        return solid;
    };
    const int top = solidFrom(true, false);
    const int left = solidFrom(false, false);
    QVERIFY(top >= 1);
    QCOMPARE(solidFrom(true, true), top);
    QCOMPARE(solidFrom(false, false), left);
    QCOMPARE(solidFrom(false, true), left);
    QCOMPARE(left, top);

    // Nothing blended, and the face inside the frame in the art's tone (the
    // frame, a line, keeps its whole pixels rather than its share).
    int blended = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb pixel = shown.pixel(x, y);
            if (pixel != black && pixel != cream && pixel != orange && pixel != red)
                ++blended;
        }
    QVERIFY2(blended * 100 <= 3 * shown.width() * shown.height(), qPrintable(QString::number(blended)));
    const double art = tone(card.copy(QRect(3, 3, 74, 94)));
    const double seen = tone(shown.copy(shown.rect().adjusted(left, top, -left, -top)));
    QVERIFY2(std::abs(seen - art) <= 0.03 * art, qPrintable(QStringLiteral("tone %1 against %2").arg(seen).arg(art)));
}

void ImageControlTest::screenShowsOnlyThePicturesPixels()
{
    // What reaches the screen at whatever ratio the test runs with
    // (QT_SCALE_FACTOR): the window's own backing store, not a render: only
    // the picture's own pixels.
    const qreal ratio = qApp->devicePixelRatio();
    const bool whole = ratio == std::round(ratio);
    const QImage art = Unique(80, 100);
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
    // At a fractional ratio the picture stands in the middle of the control
    // at whole screen pixels, on the window's own colour.
    std::set<QRgb> artColours = Colours(art);
    if (!whole)
        artColours.insert(control.palette().window().color().rgb());
    for (QRgb colour : Colours(screen))
        QVERIFY2(artColours.count(colour) == 1, qPrintable(QColor(colour).name()));
    if (ratio == 2.0)
        QCOMPARE(screen, art);
}

void ImageControlTest::samePictureLooksTheSameWhereverItStands_data()
{
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.25, 1.5, 1.75, 2.0})
        QTest::addRow("ratio %.2f", ratio) << ratio;
}

void ImageControlTest::samePictureLooksTheSameWhereverItStands()
{
    QFETCH(qreal, ratio);
    const tipsu::ImageList cards(QStringLiteral("cards"), 7, QSize(80, 100));
    const tipsu::ImageList digits(QStringLiteral("digits"), 10, QSize(20, 25));
    auto device = [ratio](int length) { return qRound(length * ratio); };
    auto part = [&](const QImage& shown, QPoint at, QSize size) {
        return shown.copy(device(at.x()), device(at.y()), device(size.width()), device(size.height()));
    };

    // The two digits of a count of 33 on a table pile's card, as the game
    // draws them.
    QWidget table;
    table.resize(420, 300);
    std::vector<ImageControl*> piles;
    for (int left : {144, 232, 320}) {
        auto* pile = new ImageControl(&table);
        pile->setGeometry(left, 176, 80, 100);
        pile->Draw(cards, 2, 0, 0);
        pile->Draw(digits, 3, 19, 75);
        pile->Draw(digits, 3, 41, 75);
        piles.push_back(pile);
    }
    const QImage shown = RenderAt(table, ratio).convertToFormat(QImage::Format_RGB32);
    const QImage tens = part(shown, QPoint(144 + 19, 176 + 75), QSize(20, 25));
    const QImage units = part(shown, QPoint(144 + 41, 176 + 75), QSize(20, 25));
    QCOMPARE(units, tens);
    // The three piles alike.
    const QImage first = part(shown, QPoint(144, 176), QSize(80, 100));
    QCOMPARE(part(shown, QPoint(232, 176), QSize(80, 100)), first);
    QCOMPARE(part(shown, QPoint(320, 176), QSize(80, 100)), first);

    // Drawn into directly, the picture is shown whole, as it is.
    piles[0]->Picture().fill(Black);
    piles[0]->update();
    const QImage black = RenderAt(*piles[0], ratio).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(black.pixelColor(black.width() / 2, black.height() / 2), Black);
}

void ImageControlTest::stretchedCardShowsWhatItWasLastDrawnFrom()
{
    // A card in hand, as the game draws it: a card with its "1." to "3." or
    // a blank, over and over into one stretched control. Each time it shows
    // what a control shows that was handed the same pixels outright.
    const tipsu::ImageList cards(QStringLiteral("cards"), 7, QSize(80, 100));
    const tipsu::ImageList ordinals(QStringLiteral("ordinals"), 3, QSize(40, 32));
    const QColor silver(192, 192, 192);
    ImageControl hand;
    hand.resize(80, 100);
    hand.SetPenColor(silver);
    hand.SetBrushColor(silver);
    hand.SetStretch(true);
    hand.Rectangle(0, 0, 80, 100);
    hand.resize(40, 50);
    struct Step {
        int card;     // -1: the blank
        int ordinal;
        QPoint at;
    };
    const Step steps[] = {{0, 0, QPoint(20, 60)}, {-1, 0, QPoint()}, {1, 1, QPoint(20, 60)},
                          {0, 2, QPoint(20, 60)}, {0, 0, QPoint(24, 60)}, {0, 0, QPoint(20, 60)},
                          {-1, 0, QPoint()}, {1, 1, QPoint(20, 60)}};
    std::vector<QImage> seen;
    for (const Step& step : steps) {
        if (step.card < 0) {
            hand.Rectangle(0, 0, 80, 100);
        } else {
            hand.Draw(cards, step.card, 0, 0);
            hand.Draw(ordinals, step.ordinal, step.at.x(), step.at.y());
        }
        hand.update();
        ImageControl given;
        given.resize(80, 100);
        given.Picture() = hand.Picture().copy();
        given.SetStretch(true);
        given.resize(40, 50);
        const QImage shown = RenderAt(hand, 1);
        QCOMPARE(shown, RenderAt(given, 1));
        seen.push_back(shown);
    }
    // Not one picture throughout: every step changed what is seen.
    for (size_t i = 1; i < seen.size(); ++i)
        QVERIFY2(seen[i] != seen[i - 1], qPrintable(QStringLiteral("step %1").arg(i)));
}

void ImageControlTest::halfSizeOfOneColourIsThatColour_data()
{
    QTest::addColumn<QImage>("picture");
    QImage silver(80, 100, QImage::Format_RGB32);
    silver.fill(QColor(192, 192, 192));
    QImage clear(81, 101, QImage::Format_ARGB32);
    clear.fill(QColor(10, 200, 30, 128));
    // The last two by two black: its one half-size pixel is black, whatever
    // the choice.
    QImage nearly = silver;
    for (int y = 98; y < 100; ++y)
        for (int x = 78; x < 80; ++x)
            nearly.setPixelColor(x, y, QColor(0, 0, 0));
    QTest::newRow("blank card") << silver;
    QTest::newRow("see-through, odd size") << clear;
    QTest::newRow("one corner apart") << nearly;
}

void ImageControlTest::halfSizeOfOneColourIsThatColour()
{
    QFETCH(QImage, picture);
    const QImage half = tipsu::HalfSize(picture);
    QCOMPARE(half.size(), QSize(picture.width() / 2, picture.height() / 2));
    QCOMPARE(half.hasAlphaChannel(), picture.hasAlphaChannel());
    // As the half size holds its pixels: premultiplied where it has alpha.
    const auto stored = [](const QImage& image) {
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
    };
    // One colour gives that colour throughout; the corner apart shows too.
    QCOMPARE(Colours(stored(half)), Colours(stored(picture)));
}

TIPSU_QTEST_MAIN(ImageControlTest)
#include "ImageControlTest.moc"
