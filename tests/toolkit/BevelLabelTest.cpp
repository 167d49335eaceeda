#include "Bevel.h"
#include "ImageControl.h"
#include "Label.h"
#include "ToolkitChecks.h"
#include "ToolkitTestMain.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>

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

}  // namespace

class BevelLabelTest : public QObject {
    Q_OBJECT
private slots:
    void bevelIsALoweredOnePixelBox();
    void labelSizeFollowsCaptionAndFont();
    void labelDrawsOnlyItsLetters();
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
    QCOMPARE(label.size(), QSize(QFontMetrics(small).horizontalAdvance(QStringLiteral("Tipsu")),
                                 QFontMetrics(small).height()));

    label.SetCaption(QStringLiteral("Gunhilde"));
    QCOMPARE(label.width(), QFontMetrics(small).horizontalAdvance(QStringLiteral("Gunhilde")));

    label.SetDesignHeight(39);
    label.setFont(large);
    QCOMPARE(label.size(), QSize(QFontMetrics(large).horizontalAdvance(QStringLiteral("Gunhilde")), 39));

    // A font handed down from the parent resizes it too.
    QWidget parent;
    auto* child = new Label(&parent);
    child->SetCaption(QStringLiteral("Vuoro"));
    parent.setFont(large);
    QCOMPARE(child->width(), QFontMetrics(large).horizontalAdvance(QStringLiteral("Vuoro")));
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
