#include "TableState.h"

#include <algorithm>

namespace tipsu {

void TableState::PutUnder(std::int32_t pile, std::int32_t card)
{
    std::int32_t* row = pileCards[pile];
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
    --pileSize[pile];
    return pileCards[pile][pileSize[pile]];
}

void TableState::FillDeck()
{
    std::int32_t position = 0;
    for (std::int32_t kind = Cherries; kind <= Bar; ++kind)
        for (std::int32_t i = 0; i < CardsOfKind[kind]; ++i)
            deck[position++] = kind;
}

}  // namespace tipsu
