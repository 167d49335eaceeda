// tipsu-minimal-window: the yardstick for the game's start-up and memory. A
// Qt 6 Widgets window with the game's client size and one widget that paints
// itself, placed where the game's first table pile is, and nothing else.
//
// With --text the widget also draws one line in the default font. A window
// without text never starts the font system, which any window with a caption,
// a label or a button must; the second yardstick shows that share.
//
// With --key it is the floor for a key's way to the screen: the key "1"
// turns the widget to another colour and repaints it at once, as the game's
// "1" lays a card on its first table pile.

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cstring>

namespace {

class PaintedWidget : public QWidget {
public:
    PaintedWidget(QWidget* parent, bool text) : QWidget(parent), text_(text) {}

    void Turn()
    {
        turned_ = !turned_;
        repaint();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), turned_ ? QColor(255, 240, 0) : QColor(255, 248, 208));
        if (text_)
            painter.drawText(QPointF(4, 90), QStringLiteral("Tärpit"));
    }

private:
    bool text_;
    bool turned_ = false;
};

class Window : public QWidget {
public:
    PaintedWidget* painted = nullptr;
    bool keys = false;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (keys && event->key() == Qt::Key_1 && !event->isAutoRepeat())
            painted->Turn();
        else
            QWidget::keyPressEvent(event);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    const bool keys = argc > 1 && std::strcmp(argv[1], "--key") == 0;
    QApplication app(argc, argv);
    Window window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.resize(592, 453);
    auto* painted = new PaintedWidget(&window, text);
    painted->setGeometry(144, 176, 80, 100);
    window.painted = painted;
    window.keys = keys;
    // It fills itself, so a repaint need not draw the window beneath it first.
    painted->setAttribute(Qt::WA_OpaquePaintEvent, keys);
    window.show();
    return app.exec();
}
