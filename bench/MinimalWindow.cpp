// tipsu-minimal-window: the yardstick for the game's start-up and memory. A
// Qt 6 Widgets window with the game's client size and one widget that paints
// itself, placed where the game's first table pile is, and nothing else.
//
// With --text the widget also draws one line in the default font. A window
// without text never starts the font system, which any window with a caption,
// a label or a button must; the second yardstick shows that share.

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cstring>

namespace {

class PaintedWidget : public QWidget {
public:
    PaintedWidget(QWidget* parent, bool text) : QWidget(parent), text_(text) {}

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(255, 248, 208));
        if (text_)
            painter.drawText(QPointF(4, 90), QStringLiteral("Tärpit"));
    }

private:
    bool text_;
};

}  // namespace

int main(int argc, char** argv)
{
    const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.resize(592, 453);
    auto* painted = new PaintedWidget(&window, text);
    painted->setGeometry(144, 176, 80, 100);
    window.show();
    return app.exec();
}
