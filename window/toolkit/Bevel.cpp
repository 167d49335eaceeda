#include "Bevel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

namespace tipsu {

Bevel::Bevel(QWidget* parent) : QWidget(parent)
{
    // Only a frame: clicks go to whatever lies beneath or beside it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::paintEvent(QPaintEvent* /*event*/)
{
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return;
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    QPainter painter(this);
    // Filled one-pixel rectangles rather than stroked lines stay exact at any
    // device pixel ratio. The top-right corner belongs to the light edge, the
    // bottom-left one to the shadow edge.
    painter.fillRect(0, 0, 1, h, shadow);
    painter.fillRect(0, 0, w - 1, 1, shadow);
    painter.fillRect(w - 1, 0, 1, h, light);
    painter.fillRect(1, h - 1, w - 1, 1, light);
}

}  // namespace tipsu
