/*
 * Supplies the pile moves that deals, draws, placements and payouts are built from, the unshuffled
 * deck, and a text dump of the table. A card taken off a pile lies on none until the caller puts
 * it somewhere.
 */
#include "TableState.h"

#include <algorithm>
#include <string>

namespace tipsu {

void TableState::PutUnder(std::int32_t pile, std::int32_t card)
{
    std::int32_t* row = pileCards[pile];
    // Copies from the top down because the ranges overlap; going upward would overwrite cards not
    // yet moved. Putting 4 under {2, 5} gives {4, 2, 5}. The row must have a free cell, as nothing
    // checks.
    std::copy_backward(row, row + pileSize[pile], row + pileSize[pile] + 1);
    row[0] = card;
    ++pileSize[pile];
}

void TableState::PutOnTop(std::int32_t pile, std::int32_t card)
{
    pileCards[pile][pileSize[pile]] = card;
    ++pileSize[pile];
}

std::int32_t TableState::TakeTop(std::int32_t pile)
{
    if (pileSize[pile] == 0)
        return NoCard;
    // With three cards the size drops to 2, the old top's index. The cell keeps its value, which
    // operator== still compares.
    --pileSize[pile];
    return pileCards[pile][pileSize[pile]];
}

void TableState::FillDeck()
{
    // The counts must sum to DeckSize: 14+12+10+8+6+4 = 54.
    std::int32_t position = 0;
    for (std::int32_t kind = Cherries; kind <= Bar; ++kind)
        for (std::int32_t i = 0; i < CardsOfKind[static_cast<std::size_t>(kind)]; ++i)
            deck[position++] = kind;
}

namespace {

void AppendCards(std::string& out, const std::int32_t* cards, std::int32_t count)
{
    out += '[';
    // One digit a card; a value that is no card at all stands out in braces.
    for (std::int32_t i = 0; i < count; ++i) {
        // So 12 prints as {12}, but 0 and 7 to 9 print as plain digits.
        if (cards[i] >= 0 && cards[i] <= 9)
            out += static_cast<char>('0' + cards[i]);
        else
            out += '{' + std::to_string(cards[i]) + '}';
    }
    out += ']';
}

}  // namespace

std::string DescribeTable(const TableState& state)
{
    std::string out = "deck ";
    AppendCards(out, state.deck, DeckSize);
    for (std::int32_t pile = 0; pile < PileCount; ++pile) {
        out += pile < TablePileCount ? "\ntable " + std::to_string(pile)
                                     : "\nstock " + std::to_string(pile - TablePileCount);
        out += ' ';
        AppendCards(out, state.pileCards[pile], state.pileSize[pile]);
    }
    out += "\nturn " + std::to_string(state.turn) + " wonThisTurn " + std::to_string(state.wonThisTurn) +
           " cardInHand " + std::to_string(state.cardInHand) + " drawnThisTurn " +
           std::to_string(state.drawnThisTurn) + " gameOn " + std::to_string(state.gameOn) +
           " handCard " + std::to_string(state.handCard);
    return out;
}

}  // namespace tipsu
