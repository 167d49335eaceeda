// tipsu-controls-window: the yardstick for what the game itself adds at
// start-up. The game's own application object (palette, style, fonts and
// translation) and a window of the game's size with the game's controls at
// their places, in the game's fonts and captions, but no game: no rules, no
// pictures, no accessibility set-up. The first table pile's control is
// painted in the card face's colour, where the start-up probe looks for it.

#include "Application.h"
#include "Bevel.h"
#include "ImageControl.h"
#include "Label.h"

#include <QFont>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

using namespace tipsu;

int main(int argc, char** argv)
{
    Application app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Controls window"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setFont(DesignFont("MS Sans Serif", 11, false));
    window.resize(592, 453);
    window.move(188, 101);

    auto* bevel = new Bevel(&window);
    bevel->setGeometry(128, 160, 289, 129);
    const int images[][4] = {{224, 304, 102, 122}, {448, 168, 102, 122}, {320, 176, 80, 100}, {232, 176, 80, 100},
                             {144, 176, 80, 100},  {0, 136, 102, 122},   {208, 32, 102, 122},  {328, 336, 40, 50},
                             {472, 296, 40, 50},   {312, 72, 40, 50},    {24, 264, 40, 50}};
    for (const auto& g : images) {
        auto* image = new ImageControl(&window);
        image->setGeometry(g[0], g[1], g[2], g[3]);
        const bool firstTablePile = g[0] == 144 && g[1] == 176;
        image->SetPenColor(firstTablePile ? QColor(255, 248, 208) : QColor(192, 192, 192));
        image->SetBrushColor(firstTablePile ? QColor(255, 248, 208) : QColor(192, 192, 192));
        image->Rectangle(0, 0, g[2], g[3]);
    }
    auto label = [&window](int x, int y, const QFont& font, const QColor& color, int height, const char* caption) {
        auto* control = new Label(&window);
        control->setFont(font);
        control->SetTextColor(color);
        control->SetDesignHeight(height);
        control->move(x, y);
        control->SetCaption(QString::fromUtf8(caption));
    };
    label(8, 376, DesignFont("Times New Roman", 32, false), Qt::black, 36, "Vuoro");
    const QFont nameFont = DesignFont("Bookman Old Style", 32, false);
    const QColor grey(128, 128, 128);
    label(8, 104, nameFont, grey, 39, "Tipsu");
    label(208, 0, nameFont, grey, 39, "Rontti");
    label(424, 136, nameFont, grey, 39, "Gunhilde");

    const QFont buttonFont = DesignFont("MS Sans Serif", 16, true);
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
