#pragma once
// The table of one game: the deck, the seven piles and the fields that say
// whose turn it is and how far that turn has gone. Every field is a plain
// signed 32-bit integer so that a test can build any table by writing it.
//
// Piles are stored bottom first: cell 0 is the bottom card and cell
// pileSize - 1 the top. Pile indexes 0..2 are the table piles in the middle,
// 3..6 the stocks of seats 0..3 (pile index = seat + 3). Cards are CardKind
// values 1..6; 0 never is a card and means "no card" where one is returned.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tipsu {

enum CardKind : std::int32_t {
    NoCard = 0,
    Cherries = 1,
    Lemons = 2,
    Oranges = 3,
    Plums = 4,
    Bells = 5,
    Bar = 6,
};

inline constexpr std::int32_t KindCount = 6;
inline constexpr std::int32_t DeckSize = 54;
inline constexpr std::int32_t SeatCount = 4;
inline constexpr std::int32_t HumanSeat = 3;
inline constexpr std::int32_t TablePileCount = 3;
inline constexpr std::int32_t PileCount = 7;
inline constexpr std::int32_t MaxDrawsPerTurn = 3;
inline constexpr std::int32_t ShuffleSwaps = 1620;

// How many cards of each kind the deck holds, indexed by kind (index 0 unused).
inline constexpr std::array<std::int32_t, KindCount + 1> CardsOfKind{0, 14, 12, 10, 8, 6, 4};

// The computer opponents by seat; the human has no entry.
inline constexpr std::array<std::string_view, 3> OpponentNames{"Tipsu", "Rontti", "Gunhilde"};

constexpr std::int32_t StockOf(std::int32_t seat) { return seat + TablePileCount; }

struct TableState {
    std::int32_t deck[DeckSize] = {};
    std::int32_t pileCards[PileCount][DeckSize] = {};
    std::int32_t pileSize[PileCount] = {};
    std::int32_t turn = 0;
    std::int32_t wonThisTurn = 0;
    std::int32_t cardInHand = 0;
    std::int32_t drawnThisTurn = 0;
    std::int32_t gameOn = 0;
    std::int32_t handCard = 0;

    // Inserts the card at the bottom; every card already there moves up one.
    void PutUnder(std::int32_t pile, std::int32_t card);
    // Stores the card above the current top.
    void PutOnTop(std::int32_t pile, std::int32_t card);
    // Removes and returns the top card, or 0 (and no change) on an empty pile.
    std::int32_t TakeTop(std::int32_t pile);

    // The top card of a pile, 0 when it is empty.
    std::int32_t Top(std::int32_t pile) const
    {
        return pileSize[pile] > 0 ? pileCards[pile][pileSize[pile] - 1] : NoCard;
    }
    bool AnyTablePileEmpty() const
    {
        return pileSize[0] == 0 || pileSize[1] == 0 || pileSize[2] == 0;
    }
    std::int32_t StockSize(std::int32_t seat) const { return pileSize[StockOf(seat)]; }

    // The deck in kind order, as window creation builds it once.
    void FillDeck();

    // Every field equal, cards beyond a pile's size included.
    bool operator==(const TableState&) const = default;
};

// The whole table in a few readable lines (deck, each pile bottom first, the
// turn fields), for test failures and the self-play tool's reports.
std::string DescribeTable(const TableState& state);

}  // namespace tipsu
