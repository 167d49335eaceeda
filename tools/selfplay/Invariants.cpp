/*
 * Checks a table and answers with the first broken rule as text, or with an empty string. Flags,
 * turn and draw count come first, then the piles, the hand and the deck. Cards are counted by kind
 * along the way, and both the piles with the hand and the deck must match CardsOfKind, so a card
 * lost, doubled or changed into another kind is noticed.
 */
#include "Invariants.h"

#include <array>

namespace tipsu::selfplay {

namespace {

// The counts are indexed by card kind, which the table keeps signed.
constexpr std::size_t At(std::int32_t kind) { return static_cast<std::size_t>(kind); }

// Slot 0 is left out, since the kinds run from 1 to 6.
std::string Counts(const std::array<std::int32_t, KindCount + 1>& counts)
{
    std::string out;
    for (std::int32_t kind = Cherries; kind <= Bar; ++kind)
        out += (kind == Cherries ? "" : ", ") + std::to_string(counts[At(kind)]);
    return out;
}

}  // namespace

std::string BrokenInvariant(const TableState& s)
{
    for (std::int32_t flag : {s.cardInHand, s.gameOn})
        if (flag != 0 && flag != 1)
            return "a flag holds " + std::to_string(flag);
    if (s.turn < 0 || s.turn >= SeatCount)
        return "turn is " + std::to_string(s.turn);
    if (s.drawnThisTurn < 0 || s.drawnThisTurn > MaxDrawsPerTurn)
        return "drawnThisTurn is " + std::to_string(s.drawnThisTurn);
    if (s.cardInHand == 1 && s.drawnThisTurn < 1)
        return "a card in hand with drawnThisTurn " + std::to_string(s.drawnThisTurn);

    std::array<std::int32_t, KindCount + 1> onTable{};
    for (std::int32_t pile = 0; pile < PileCount; ++pile) {
        // The size is checked before the loop below uses it as its bound, and each card before it
        // serves as an index into the counts.
        const std::int32_t size = s.pileSize[pile];
        if (size < 0 || size > DeckSize)
            return "pile " + std::to_string(pile) + " has size " + std::to_string(size);
        for (std::int32_t i = 0; i < size; ++i) {
            const std::int32_t card = s.pileCards[pile][i];
            if (card < Cherries || card > Bar)
                return "pile " + std::to_string(pile) + " holds " + std::to_string(card) + " at " + std::to_string(i);
            ++onTable[At(card)];
        }
    }
    // handCard is looked at only while a card is in hand; otherwise its value does not matter.
    if (s.cardInHand == 1) {
        if (s.handCard < Cherries || s.handCard > Bar)
            return "the card in hand is " + std::to_string(s.handCard);
        ++onTable[At(s.handCard)];
    }
    std::array<std::int32_t, KindCount + 1> inDeck{};
    for (std::int32_t card : s.deck) {
        if (card < Cherries || card > Bar)
            return "the deck holds " + std::to_string(card);
        ++inDeck[At(card)];
    }
    for (std::int32_t kind = Cherries; kind <= Bar; ++kind) {
        if (onTable[At(kind)] != CardsOfKind[At(kind)])
            return "piles and hand hold " + Counts(onTable) + " cards of kinds 1..6";
        if (inDeck[At(kind)] != CardsOfKind[At(kind)])
            return "the deck holds " + Counts(inDeck) + " cards of kinds 1..6";
    }
    return {};
}

}  // namespace tipsu::selfplay
