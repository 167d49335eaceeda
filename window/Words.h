#pragma once
// The words a player hears: every name, sentence and hint the game gives a
// screen reader, in Finnish, in one place, so that the narrator, the status
// sentence, the accessible names and the keys' hints say each thing with the
// same word.

#include "MessageKind.h"
#include "TableState.h"

#include <QString>
#include <QStringList>

namespace tipsu {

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

// The sentences, in Finnish. Seat 3 is the human, spoken to in the second
// person; piles 0..2 are spoken as 1..3; ordinals 0..2 as the first to third.
// A computer's turn: its name and the cards it laid with their piles ("sitruuna 2").
QString TurnSummary(int seat, const QStringList& laid);
QString LaidPart(int pile, int kind);
// The human's turn begins: the three tops (0 for an empty pile) and the card.
QString HumanTurnSentence(const int (&topKinds)[3], int card);
// The human's second or third draw.
QString HumanDrawSentence(int card, int ordinal);
QString HumanLaySentence(int pile);
// Who wins a payout.
QString PayoutSentence(int seat);
// The whole table as the key T tells it: whose turn, the card in hand, the
// three tops with their counts, the human's stock and each opponent's.
QString StatusSentence(const TableState& state);

// The keys in one sentence.
QString KeysDescription();
// The keys for what a refusal asks the player to do, and all of them for the
// rules, for the box's description; none for any other box.
QString KeysFor(MessageKind kind);

}  // namespace tipsu
