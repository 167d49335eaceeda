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
// The moves are spoken as they are drawn. The window hands each sentence to
// an Announcer, which gathers the sentences of one event and, once the event
// is handled, shows them as a notification: a reader speaks a notification
// as it appears, wherever the focus is, and keeps it in its list of recent
// messages. (A name or description that changes is no use for this: Qt's
// bridge sends such a change without the new text, and a reader has nothing
// to speak.) A box takes the gathered sentences with it as its accessible
// description, so that the move which led to it is heard with it.

#include <QObject>
#include <QString>
#include <QStringList>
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

// What a screen reader says of the pictures, in Finnish.
// Pile 0..6: the table piles 0..2 are "Pino 1".."Pino 3" with their top kind,
// the stocks 3..6 are the seats' "pakka"; topKind is read only when count > 0.
QString PileName(int pile, int count, int topKind);
// The card in hand of seat 0..3 with its ordinal 0..2 ("1.".."3."), or none
// for card 0.
QString HandCardName(int seat, int card, int ordinal);
// The turn marker standing at seat 0..3.
QString TurnMarkerName(int seat);
// The kinds 1..6: "kirsikka" .. "BAR".
QString KindName(int kind);

// Return and Enter on the keypad press the button while it has the focus,
// once for each press of the key, as Space does.
void PressOnReturn(QPushButton* button);

// The focus that runs nothing: it holds the keyboard while the computers
// play and after a game has ended, so that a stray Space or Return ends no
// game and starts nothing. Tab does not stop on it. A reader calls it
// "Pelin kulku", a status bar, and hears the moves on it.
class PlayStatus : public QWidget {
    Q_OBJECT
public:
    explicit PlayStatus(QWidget* parent);
};

// The notification an Announcer shows; it draws nothing.
class Notice : public QWidget {
    Q_OBJECT
public:
    explicit Notice(QWidget* parent);
};

class Announcer : public QObject {
    Q_OBJECT
public:
    explicit Announcer(QWidget* window);

    // Queues a sentence; it is spoken once the event that drew it is done.
    void Add(const QString& sentence);
    // The queued sentences as one text, and none queued any more.
    QString Take();

signals:
    // Each text as it is given to a reader, for whoever wants to follow.
    void announced(const QString& text);

private:
    void Flush();

    Notice* notice_;
    QStringList pending_;
    bool scheduled_ = false;
};

// The sentences of the moves, in Finnish. Seat 3 is the human, spoken to in
// the second person; piles are the table piles 0..2; ordinal 0..2.
QString DrawSentence(int seat, int card, int ordinal);
QString PlaceSentence(int seat, int pile, int kind);
// A computer's pass; the human has just pressed "Passaa" and needs no word of it.
QString PassSentence(int seat);
QString TurnSentence(int seat);
// The three tops, topKinds[i] 0 for an empty table pile.
QString TableSentence(const int (&topKinds)[3]);
// Who a payout goes to.
QString PayoutSentence(int seat);

}  // namespace tipsu
