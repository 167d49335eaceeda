#include "Bevel.h"
#include "ImageControl.h"
#include "Label.h"
#include "ToolkitChecks.h"
#include "ToolkitTestMain.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using tipsu::Bevel;
using tipsu::ImageControl;
using tipsu::Label;
using namespace tipsu::test;

namespace {

const QColor Magenta(255, 0, 255);

QFont PixelFont(const char* family, int pixels)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

// The rectangle of the pixels that are not the background.
QRect Ink(const QImage& image, QColor background)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The caption as the font itself draws it, with room all round, from the
// given pen position (in logical pixels).
QImage FreeRendering(const QFont& font, const QString& caption, qreal ratio, QPoint pen)
{
    const QFontMetrics metrics(font);
    QImage image(qRound((metrics.horizontalAdvance(caption) + pen.x() + 20) * ratio), qRound((pen.y() + 60) * ratio),
                 QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Magenta);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(128, 128, 128));
    painter.drawText(pen, caption);
    painter.end();
    image.setDevicePixelRatio(1);
    return image;
}

}  // namespace

class BevelLabelTest : public QObject {
    Q_OBJECT
private slots:
    void bevelIsALoweredOnePixelBox();
    void labelSizeFollowsCaptionAndFont();
    void bareLabelIsFittedWhenShown();
    void labelDrawsOnlyItsLetters();
    void labelShowsEveryLetterWhole_data();
    void labelShowsEveryLetterWhole();
    void clicksPassThrough_data();
    void clicksPassThrough();
};

void BevelLabelTest::bevelIsALoweredOnePixelBox()
{
    Bevel bevel;
    bevel.resize(289, 129);
    const QImage shown = RenderAt(bevel, 1, Magenta);
    const QColor shadow(128, 128, 128);
    const QColor light(255, 255, 255);
    const int right = 288;
    const int bottom = 128;

    QCOMPARE(shown.pixelColor(0, 0), shadow);
    QCOMPARE(shown.pixelColor(0, 64), shadow);
    QCOMPARE(shown.pixelColor(144, 0), shadow);
    QCOMPARE(shown.pixelColor(0, bottom), shadow);
    QCOMPARE(shown.pixelColor(right, 0), light);
    QCOMPARE(shown.pixelColor(right, 64), light);
    QCOMPARE(shown.pixelColor(144, bottom), light);
    QCOMPARE(shown.pixelColor(right, bottom), light);
    // Only the outline: inside, whatever lies beneath shows.
    QCOMPARE(shown.pixelColor(1, 1), Magenta);
    QCOMPARE(shown.pixelColor(144, 64), Magenta);
    QCOMPARE(shown.pixelColor(right - 1, bottom - 1), Magenta);
}

void BevelLabelTest::labelSizeFollowsCaptionAndFont()
{
    Label label;
    const QFont small = PixelFont("Bookman Old Style", 20);
    const QFont large = PixelFont("Bookman Old Style", 32);
    label.setFont(small);
    label.SetCaption(QStringLiteral("Tipsu"));
    // The serif of the "T" reaches left of the pen; the label makes room.
    const int overhang = -std::min(0, QFontMetrics(small).leftBearing(QLatin1Char('T')));
    QVERIFY(overhang > 0);
    // Its ink's box is rounded outward, by up to a pixel more.
    const int advance = QFontMetrics(small).horizontalAdvance(QStringLiteral("Tipsu"));
    QVERIFY2(label.width() >= advance + overhang && label.width() <= advance + overhang + 1,
             qPrintable(QString::number(label.width())));
    QCOMPARE(label.height(), QFontMetrics(small).height());

    label.SetCaption(QStringLiteral("Gunhilde"));
    QCOMPARE(label.width(), QFontMetrics(small).horizontalAdvance(QStringLiteral("Gunhilde")));

    label.SetDesignHeight(39);
    label.setFont(large);
    QCOMPARE(label.size(), QSize(QFontMetrics(large).horizontalAdvance(QStringLiteral("Gunhilde")), 39));

    // A font handed down from the parent resizes it too.
    QWidget parent;
    auto* child = new Label(&parent);
    child->SetCaption(QStringLiteral("Vuoro"));
    const int before = child->width();
    parent.setFont(large);
    Label direct;
    direct.setFont(large);
    direct.SetCaption(QStringLiteral("Vuoro"));
    QVERIFY(child->width() > before);
    QCOMPARE(child->size(), direct.size());
}

void BevelLabelTest::bareLabelIsFittedWhenShown()
{
    // A label is measured once it has its font; one given nothing at all is
    // still fitted to its font before it is shown.
    QWidget parent;
    parent.setFont(PixelFont("Bookman Old Style", 20));
    auto* label = new Label(&parent);
    QCOMPARE(label->size(), QSize(0, 0));
    parent.show();
    QCOMPARE(label->size(), QSize(0, QFontMetrics(label->font()).height()));
}

void BevelLabelTest::labelDrawsOnlyItsLetters()
{
    const QColor grey(128, 128, 128);
    Label label;
    label.setFont(PixelFont("Times New Roman", 32));
    label.SetTextColor(grey);
    // Taller than the font, so that text not drawn from the top would show.
    label.SetDesignHeight(60);
    label.SetCaption(QStringLiteral("Vuoro"));

    const QImage shown = RenderAt(label, 1, Magenta);
    int background = 0;
    int letters = 0;
    int lowestLetterRow = -1;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            background += pixel == Magenta;
            if (pixel == grey) {
                ++letters;
                lowestLetterRow = y;
            }
        }
    QVERIFY(letters > 20);
    QVERIFY2(background > shown.width() * shown.height() / 2, "the label filled its background");
    // Drawn from the top: the letters stand on the font's baseline, not at
    // the bottom or the middle of the label.
    QVERIFY(lowestLetterRow <= QFontMetrics(label.font()).ascent());
}

void BevelLabelTest::labelShowsEveryLetterWhole_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("designHeight");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("fullSize");  // the letters keep the font's own size
    for (qreal ratio : {1.0, 1.5, 2.0}) {
        // The names: the replacement is taller than the design's 39 pixels.
        for (const char* name : {"Tipsu", "Rontti", "Gunhilde"})
            QTest::addRow("%s at %.1f", name, ratio) << "Bookman Old Style" << 32 << 39
                                                     << QString::fromLatin1(name) << ratio << true;
        QTest::addRow("Vuoro at %.1f", ratio) << "Times New Roman" << 32 << 36 << "Vuoro" << ratio << true;
        // Too low for even a raised baseline: the font has to give way.
        QTest::addRow("Tipsu in 28 at %.1f", ratio) << "Bookman Old Style" << 32 << 28 << "Tipsu" << ratio
                                                    << false;
    }
}

void BevelLabelTest::labelShowsEveryLetterWhole()
{
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(int, designHeight);
    QFETCH(QString, caption);
    QFETCH(qreal, ratio);
    QFETCH(bool, fullSize);
    const QColor grey(128, 128, 128);
    QWidget parent;
    parent.resize(400, 100);
    auto* label = new Label(&parent);
    label->setFont(PixelFont(qPrintable(family), pixels));
    label->SetTextColor(grey);
    label->SetDesignHeight(designHeight);
    label->SetCaption(caption);
    label->move(10, 20);
    QCOMPARE(label->pos(), QPoint(10, 20));
    QCOMPARE(label->height(), designHeight);

    // Drawn in its window, so that whatever the label would draw past its
    // own rectangle would be cut off as on the screen.
    const QImage shown = RenderAt(parent, ratio, Magenta);
    const QRect box(QPointF(10 * ratio, 20 * ratio).toPoint(), QSizeF(label->size() * ratio).toSize());
    const QRect ink = Ink(shown, Magenta);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(box.contains(ink), "letters outside the label's rectangle");

    // The same glyphs as the font draws them with nothing in the way: a cut
    // descender would make the label's ink smaller. Of pen positions one
    // pixel apart, one puts the glyphs on the same fraction of a screen
    // pixel as the label does.
    const QFont font = fullSize ? label->font() : label->DrawnFont();
    if (!fullSize)
        QVERIFY(QFontInfo(font).pixelSize() < pixels);
    bool same = false;
    for (QPoint pen : {QPoint(20, 100), QPoint(21, 100), QPoint(20, 101), QPoint(21, 101)}) {
        const QImage free = FreeRendering(font, caption, ratio, pen);
        const QRect freeInk = Ink(free, Magenta);
        same = same || (freeInk.size() == ink.size() && free.copy(freeInk) == shown.copy(ink));
    }
    QVERIFY2(same, "the label's letters differ from the font's own");
}

void BevelLabelTest::clicksPassThrough_data()
{
    QTest::addColumn<bool>("bevel");
    QTest::newRow("bevel") << true;
    QTest::newRow("label") << false;
}

void BevelLabelTest::clicksPassThrough()
{
    QFETCH(bool, bevel);
    QWidget window;
    window.resize(200, 200);
    auto* image = new ImageControl(&window);
    image->setGeometry(20, 20, 80, 100);
    QWidget* over = nullptr;
    if (bevel) {
        over = new Bevel(&window);
        over->setGeometry(10, 10, 120, 120);
    } else {
        auto* label = new Label(&window);
        label->setFont(PixelFont("Times New Roman", 32));
        label->SetCaption(QStringLiteral("Vuoro"));
        label->move(20, 20);
        over = label;
    }
    over->raise();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(image, &ImageControl::clicked);

    QCOMPARE(window.childAt(30, 30), image);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
    QCOMPARE(clicks.count(), 1);
}

TIPSU_QTEST_MAIN(BevelLabelTest)
#include "BevelLabelTest.moc"
