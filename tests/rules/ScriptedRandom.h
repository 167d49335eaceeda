#pragma once
// A random source that plays back a script and remembers every n it was asked
// for. Running past the script fails the test and throws, so that a loop that
// keeps drawing (the search for an empty pile) cannot hang the test.

#include "RandomSource.h"
#include "TableState.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tipsu::test {

class ScriptedRandom final : public RandomSource {
public:
    std::deque<std::int32_t> values;
    std::vector<std::int32_t> calls;

    void Push(std::initializer_list<std::int32_t> more) { values.insert(values.end(), more); }
    void Push(const std::vector<std::int32_t>& more) { values.insert(values.end(), more.begin(), more.end()); }

    std::int32_t Random(std::int32_t n) override
    {
        calls.push_back(n);
        if (values.empty()) {
            ADD_FAILURE() << "Random(" << n << ") called with the script used up";
            throw std::runtime_error("scripted random used up");
        }
        const std::int32_t value = values.front();
        values.pop_front();
        if (value < 0 || value >= n)
            ADD_FAILURE() << "scripted value " << value << " is out of range for Random(" << n << ")";
        return value;
    }
};

// A shuffle script of (a, b) pairs: the given swaps first, then swaps of a
// card with itself until all ShuffleSwaps are made.
inline std::vector<std::int32_t> ShuffleScript(const std::vector<std::pair<std::int32_t, std::int32_t>>& swaps = {})
{
    std::vector<std::int32_t> script;
    for (const auto& [a, b] : swaps) {
        script.push_back(a);
        script.push_back(b);
    }
    while (script.size() < 2 * static_cast<std::size_t>(ShuffleSwaps))
        script.push_back(0);
    return script;
}

// A shuffle script that turns the deck `from` into the order `to` (which
// must hold the same cards), by one selection swap per position.
inline std::vector<std::int32_t> ShuffleScriptTo(const std::int32_t (&from)[DeckSize],
                                                 const std::array<std::int32_t, DeckSize>& to)
{
    std::array<std::int32_t, DeckSize> deck;
    std::copy(std::begin(from), std::end(from), deck.begin());
    std::vector<std::pair<std::int32_t, std::int32_t>> swaps;
    for (std::int32_t i = 0; i < DeckSize; ++i) {
        std::int32_t j = i;
        while (j < DeckSize && deck[static_cast<std::size_t>(j)] != to[static_cast<std::size_t>(i)])
            ++j;
        if (j == DeckSize) {
            ADD_FAILURE() << "the wanted deck does not hold the same cards";
            break;
        }
        std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(j)]);
        swaps.emplace_back(i, j);
    }
    return ShuffleScript(swaps);
}

}  // namespace tipsu::test
