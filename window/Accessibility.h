#pragma once
// The table for a player who cannot see it or does not use a mouse.
//
// A screen reader reaches the toolkit's own controls through the accessible
// interfaces installed here: a picture control is a graphic, or a button when
// a click acts on it, and says in Finnish what it shows ("Pino 2: sitruuna,
// 5 korttia"); a label reads its caption. The window sets the names as it
// draws; a name is announced only when it really changes, so that redrawing
// a whole table after a payout speaks only of the piles that moved.
//
// The keyboard presses the focused push button with Return or Enter as well
// as with Space, as on any desktop; nothing else of the play changes.
//
// What is spoken of the play is Speech.h's; the words are Words.h's. (A name or description that
// changes is no use for it: Qt's bridge sends such a change without the new
// text, and a reader has nothing to speak.)

#include <QString>
#include <QWidget>

class QPushButton;

namespace tipsu {

class ImageControl;

// Installs the interfaces for the picture controls and labels. Call it once
// the application object exists and before the controls are made: Qt keeps
// the first interface it has made for a control. Calling it again does
// nothing.
void InstallAccessibility();

// A pressable picture is offered as a button whose press action clicks it,
// under the same conditions as the mouse: only while it is enabled and
// visible and no modal box stands over its window.
void SetPressable(ImageControl* control, bool pressable);
bool IsPressable(const ImageControl* control);
// A control the arrow keys focus, though neither Tab nor a click does: a
// reader is told that it can take the focus.
void SetFocusableByArrows(ImageControl* control);

// Gives the control the name, with a name-changed event to a listening
// screen reader, unless it already has that name.
void SetAccessibleNameIfChanged(QWidget* control, const QString& name);

// Return and Enter on the keypad press the button while it has the focus,
// once for each press of the key, as Space does.
void PressOnReturn(QPushButton* button);

// The focus that runs nothing: it holds the keyboard while the computers
// play and after a game has ended, so that a stray Space or Return ends no
// game and starts nothing. Tab does not stop on it. It has no name and is a
// filler to a reader, which so says nothing when the focus comes to it after
// every pass and every closed box: there is no news in that.
class PlayStatus : public QWidget {
    Q_OBJECT
public:
    explicit PlayStatus(QWidget* parent);
};

}  // namespace tipsu
