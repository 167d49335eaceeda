#pragma once
// A lowered 1-pixel box: left and top edges in the palette's shadow colour,
// right and bottom edges in its light colour.

#include <QWidget>

namespace tipsu {

class Bevel : public QWidget {
    Q_OBJECT
public:
    explicit Bevel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tipsu
