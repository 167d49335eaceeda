#pragma once
// Where the keyboard stands on the table, and the frame that shows it.
//
// The arrows move the focus between the three table piles and the two play
// buttons below them, "Uusi kortti" and "Passaa": Left and Right from pile to
// pile, Down from a pile to the buttons, Up back to the pile last used. They
// never lead out of that group, so that no arrow, however often pressed,
// reaches "Keskeytä peli", "Uusi peli" or "Ulos", and a stray arrow and Space
// cannot end a game. In the column of those commands, which only Tab
// reaches, Up and Down stay in the column. Space, Return and keypad Enter on
// a focused pile do what a click on it does, through the same signal.
//
// The piles are not in the Tab chain: Tab walks the six buttons alone, in
// their order, and the piles are a digit or an arrow away.
//
// An arrow that leads nowhere (Left on pile 1, Down on "Passaa", any arrow
// while the play buttons are off) leaves the focus where it is and says so,
// naming the control that keeps it.
//
// As the game opens the window's description tells a screen reader where
// the keys are, once: until the window first gives way to a box or another
// window. The rules' box ends with the keys, each with what it does.
//
// The frame is a ring in a colour of its own around the control with the
// focus, shown from the first turn on. A press of the mouse hides it until
// the next key, so the mouse player's table looks as it always has, and a
// click moves no focus: the keyboard stays where the keyboard left it.

#include <QColor>
#include <QFocusFrame>
#include <QObject>

#include <QString>

#include <array>
#include <functional>

class QKeyEvent;
class QPushButton;

namespace tipsu {

class ImageControl;

// The ring. A focus frame is left out of what a screen reader finds in the
// window: it is a picture of the focus, which the reader already follows.
class FocusRing : public QFocusFrame {
    Q_OBJECT
public:
    static constexpr int Gap = 1;    // between the control and the ring
    static constexpr int Width = 3;  // the ring itself, in layout pixels
    // Deep blue: clearly darker than the silver table and the cards' pale
    // faces around which it is drawn, and no colour of the cards' own edges.
    static inline const QColor Colour{0, 32, 200};

    explicit FocusRing(QWidget* window);

    // Rings the control, or hides the ring for none.
    void Around(const QWidget* control);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QWidget* around_ = nullptr;
};

class TableFocus : public QObject {
    Q_OBJECT
public:
    // say: how a sentence reaches the player's screen reader.
    TableFocus(QWidget* window, const std::array<ImageControl*, 3>& piles, QPushButton* draw, QPushButton* pass,
               const std::array<QPushButton*, 4>& commands, std::function<void(const QString&)> say = {});

    // A table pile or one of the two play buttons.
    bool InPlayArea(const QWidget* control) const;

    // Turns the two play buttons on or off, and moves the keyboard with them.
    // Before they go grey the focus leaves the table for `quiet` (Qt would
    // hand it on to the next button, "Keskeytä peli"); once a game is over it
    // leaves any command too, since "Ulos" would then end the program without
    // a question. When they come back the draw takes the focus, but only once
    // `afterSpeech` runs it: the turn is told before the reader names the
    // button.
    void SetPlayButtonsEnabled(bool enabled, bool gameOver, QWidget* quiet,
                               const std::function<void(std::function<void()>)>& afterSpeech);
    const FocusRing* Ring() const { return ring_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where an arrow from the control leads: nullptr for nowhere.
    QWidget* Neighbour(const QWidget* from, int key) const;
    bool Arrow(QWidget* from, const QKeyEvent& key);
    bool PressPile(ImageControl* pile, const QKeyEvent& key);
    int PileIndex(const QWidget* control) const;
    // The control as a sentence names it.
    QString SpokenName(const QWidget* control) const;
    // A pile, a play button or a command: the controls the ring goes round.
    bool IsOurs(const QWidget* control) const;
    void Follow();

    QWidget* window_;
    std::array<ImageControl*, 3> piles_;
    QPushButton* draw_;
    QPushButton* pass_;
    std::array<QPushButton*, 4> commands_;
    FocusRing* ring_;
    std::function<void(const QString&)> say_;
    int lastPile_ = 0;
    bool keyboardInUse_ = true;
};

}  // namespace tipsu
