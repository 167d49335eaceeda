// tipsu-controls-window: the yardstick for what the game itself adds at
// start-up. A plain Qt Widgets window, written as anyone would write it with
// nothing of the game's own code: the game's client size and place, its
// colours and style (Fusion), and its controls at their places in the same
// installed faces at the same pixel sizes, with the same captions: six push
// buttons, four labels, a sunken frame where the bevel is and eleven plain
// widgets where the pictures are. No rules, no pictures, no translation, no
// accessibility set-up. The first table pile's widget is filled with the card
// face's colour, where the start-up probe looks for it.

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyleFactory>
#include <QWidget>

namespace {

QFont Face(const char* family, int pixels, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    palette.setColor(QPalette::Button, QColor(192, 192, 192));
    QApplication::setPalette(palette);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Controls window"));
    window.setFont(Face("Liberation Sans", 11, false));
    window.resize(592, 453);
    window.move(188, 101);

    auto* bevel = new QFrame(&window);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setLineWidth(1);
    bevel->setGeometry(128, 160, 289, 129);
    const int images[][4] = {{224, 304, 102, 122}, {448, 168, 102, 122}, {320, 176, 80, 100}, {232, 176, 80, 100},
                             {144, 176, 80, 100},  {0, 136, 102, 122},   {208, 32, 102, 122},  {328, 336, 40, 50},
                             {472, 296, 40, 50},   {312, 72, 40, 50},    {24, 264, 40, 50}};
    for (const auto& g : images) {
        auto* image = new QWidget(&window);
        image->setGeometry(g[0], g[1], g[2], g[3]);
        if (g[0] == 144 && g[1] == 176) {
            QPalette face = image->palette();
            face.setColor(QPalette::Window, QColor(255, 248, 208));
            image->setPalette(face);
            image->setAutoFillBackground(true);
        }
    }
    auto label = [&window](int x, int y, const QFont& font, const QColor& color, const char* caption) {
        auto* control = new QLabel(QString::fromUtf8(caption), &window);
        control->setFont(font);
        QPalette text = control->palette();
        text.setColor(QPalette::WindowText, color);
        control->setPalette(text);
        control->move(x, y);
    };
    label(8, 376, Face("Liberation Serif", 32, false), Qt::black, "Vuoro");
    const QFont nameFont = Face("URW Bookman", 32, false);
    const QColor grey(128, 128, 128);
    label(8, 104, nameFont, grey, "Tipsu");
    label(208, 0, nameFont, grey, "Rontti");
    label(424, 136, nameFont, grey, "Gunhilde");

    const QFont buttonFont = Face("Liberation Sans", 16, true);
    const struct {
        int x, y, w, h;
        const char* caption;
    } buttons[] = {{120, 312, 97, 41, "Uusi kortti"}, {120, 368, 97, 41, "Passaa"},
                   {440, 8, 113, 25, "Keskeytä peli"}, {440, 40, 113, 25, "Uusi peli"},
                   {440, 72, 113, 25, "Ohjeet"},       {440, 104, 113, 25, "Ulos"}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), &window);
        button->setGeometry(b.x, b.y, b.w, b.h);
        button->setFont(buttonFont);
    }
    window.show();
    return app.exec();
}
