#pragma once
// The digits 1, 2 and 3, on either row, click the table piles while the
// window itself has the keyboard (a box over it takes them as its own keys).
//
// They are read as plain key presses rather than as shortcuts: Qt handles a
// shortcut before the key press is delivered, so a screen reader that hears
// the keys through Qt's bridge would never learn of a digit. As a key press
// it reaches the reader first, which stops what it was saying, as it does
// for every other key, and then the game.

#include <QObject>

#include <array>

class QWidget;

namespace tipsu {

class ImageControl;

class PileKeys : public QObject {
    Q_OBJECT
public:
    PileKeys(QWidget* window, const std::array<ImageControl*, 3>& piles);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::array<ImageControl*, 3> piles_;
};

}  // namespace tipsu
