#pragma once
// The words a player hears: every name, sentence and hint the game gives a
// screen reader, in Finnish, in one place, so that the narrator, the status
// sentence, the accessible names and the keys' hints say each thing with the
// same word: a table pile is a "pino", named by its number as one ("pinoon
// 3"); a seat's cards are its "pakka"; the card drawn is "kädessä", with its
// ordinal as a word ("toinen kortti"); the human's turn is "Sinun vuorosi"; a
// payout is "saa voiton"; a number of cards is always said with "korttia".
//
// Nothing here holds a colon, a parenthesis, a plus sign or an ellipsis:
// with a desktop's usual symbol settings a reader would speak each one as a
// word. "Bar" is written so, and "Ctrl" as "Control", since a speech
// synthesiser may spell a word in capitals letter by letter.

#include "MessageKind.h"
#include "TableState.h"

#include <QString>
#include <QStringList>

namespace tipsu {

// Of the pictures. Pile 0..6: the table piles 0..2 are "Pino 1".."Pino 3"
// with their top kind, the stocks 3..6 are the seats' "pakka"; topKind is
// read only when count > 0.
QString PileName(int pile, int count, int topKind);
// The card in hand of seat 0..3 with its ordinal 0..2, or none for card 0.
QString HandCardName(int seat, int card, int ordinal);
// The turn marker standing at seat 0..3.
QString TurnMarkerName(int seat);
// The kinds 1..6: "kirsikka" .. "Bar".
QString KindName(int kind);

// The sentences. Seat 3 is the human, spoken to in the second person; piles
// 0..2 are spoken as 1..3; ordinals 0..2 as the first to third.
// A card a computer lays, told as it is laid: the kind, after the seat's
// name where the turn is named ("Tipsu sitruuna.", then "Luumu."), as a
// result is read out ("Virtanen kulta"). Where
// it went is in the tops the human's turn tells; at a reader's usual rate a
// pile's number on every card would leave the voice behind the game.
QString ComputerLaySentence(int seat, int kind, bool named);
// The human's turn begins, in one sentence: the card drawn, named straight
// after the turn, then the three tops (0 for an empty pile): "Sinun vuorosi,
// kello, pinoissa kirsikka, tyhjä pino ja luumu."
QString HumanTurnSentence(const int (&topKinds)[3], int card);
// The human's second or third draw.
QString HumanDrawSentence(int card, int ordinal);
QString HumanLaySentence(int pile);
// Who wins a payout, before its box says what is won.
QString PayoutSentence(int seat);
// The table as the key T tells it, short enough to hear whole: whose turn,
// the card in hand and the three tops.
QString StatusSentence(const TableState& state);
// The stocks as the key P tells them: what each seat still holds, by name,
// and who is bankrupt. The seat to move with its last card in hand is not
// bankrupt until that card is laid.
QString StocksSentence(const TableState& state);

// The keys, each with what it does: read on request, at the end of the
// rules' box.
QString KeysDescription();
// The window's description as the game opens: where the keys are told.
QString OpeningDescription();
// What to do after a box of this kind, with a key that works on the table
// as it stands; none for a box that asks nothing.
QString KeysFor(MessageKind kind, const TableState& state);
// A box's text as a reader should hear it: the marks it would read out as
// words turned into the ones it passes over. The rules' box has a spoken
// text of its own (texts::RulesSpoken).
QString Readable(const QString& text);
// An arrow that leads nowhere from the control named: the focus stays.
QString EdgeSentence(const QString& staysOn);
// The name a pile 0..2 has in a sentence ("pino 2").
QString PileWord(int pile);

}  // namespace tipsu
