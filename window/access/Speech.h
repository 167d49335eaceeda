#pragma once
// What a player who cannot see the table hears, and how it reaches a screen
// reader.
//
// The computers move every half second, far faster than a voice speaks, so
// the game says little and says it once: a computer's card is told as it is
// laid, with the name where its turn begins ("Tipsu sitruuna.", then
// "Luumu."), so that the voice keeps up and every move is heard before the
// human's turn; that turn begins with the card in hand and the tops in one
// sentence; a box is spoken as it opens, with the move that led to it and
// who wins a payout. The words are Words.h's. Everything is made
// from the events the rules tell (PlayEvent.h), never read back from the
// drawing or from a box's text. The table is there on demand (the key T, and
// P for the stocks), and the last text again (the key R); in a box, T also
// says what the box is about to do and R says the box again.
//
// The Announcer hands each text to a reader as a notification inside a
// status bar: Orca speaks such a notification as it shows, wherever the focus
// is, without announcing its role first, and keeps its label's text in its
// list of recent messages and on the braille line.

#include "PlayEvent.h"
#include "TableState.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace tipsu {

// The status bar that holds the notification; it draws nothing and takes no
// focus.
class SpeechBar : public QWidget {
    Q_OBJECT
public:
    explicit SpeechBar(QWidget* parent);
};

// The notification an Announcer shows; its one label holds the text.
class Notice : public QWidget {
    Q_OBJECT
public:
    explicit Notice(QWidget* parent);
    void SetText(const QString& text);
    QString Text() const;

private:
    QLabel* label_;
};

class Announcer : public QObject {
    Q_OBJECT
public:
    // Makes its status bar and notification on the window.
    explicit Announcer(QWidget* window);

    // Queues a sentence; it is spoken once the event that told it is done.
    void Add(const QString& sentence);
    // Queues a word about the keyboard rather than the game: spoken like the
    // rest, but never what R says again.
    void AddAside(const QString& sentence);
    // The queued sentences as one text, and none queued any more.
    QString Take();
    // How many sentences are queued, and dropping those queued after that
    // many: what a failed event queued is never spoken.
    qsizetype Queued() const { return pending_.size(); }
    void DropAfter(qsizetype kept);
    // The last text given to a reader.
    QString LastSpoken() const { return lastSpoken_; }
    // Gives what is queued to a reader at once, before a box takes the
    // event loop: a box's words are spoken as the box opens.
    void SayNow();
    // Runs the action once what is queued now has been given to a reader:
    // a reader speaks in the order it is told, and a focus moved first
    // would be heard first.
    void Then(std::function<void()> action);

signals:
    // Each text as it is given to a reader, for whoever wants to follow.
    void announced(const QString& text);

private:
    void Schedule();
    void Flush();

    Notice* notice_;
    QStringList pending_;
    QStringList asides_;
    std::vector<std::function<void()>> then_;
    QString lastSpoken_;
    bool scheduled_ = false;
};

// The keys that ask for speech: T for the table, P for the stocks, R for the
// last text again. They work in the window and in every box over it (a shortcut of the
// window would be blocked by a modal box) and change nothing of the game.
class SpeechKeys : public QObject {
    Q_OBJECT
public:
    SpeechKeys(QWidget* window, std::function<void()> status, std::function<void()> repeat,
               std::function<void()> stocks = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Ours(QObject* watched) const;

    QWidget* window_;
    std::function<void()> status_;
    std::function<void()> repeat_;
    std::function<void()> stocks_;
};

// Puts the events of play into words for the Announcer.
class Narrator {
public:
    Narrator(Announcer& announcer, const TableState& state) : announcer_(announcer), state_(state) {}

    void Tell(const PlayEvent& event);

    // What a failed handler had queued is forgotten: Mark before it runs,
    // RollBack if it throws.
    struct Mark {
        qsizetype queued = 0;
        std::int32_t seat = -1;
        QString lastLaid;
    };
    Mark Save() const { return {announcer_.Queued(), seat_, lastLaid_}; }
    void RollBack(const Mark& mark);

private:
    Announcer& announcer_;
    const TableState& state_;
    // The seat whose turn is told, and what was said of its last card.
    std::int32_t seat_ = -1;
    QString lastLaid_;
};

// What the open payout box does once it is closed: the seat that gets it.
QString PayoutPendingSentence(int seat);

}  // namespace tipsu
