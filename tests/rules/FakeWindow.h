#pragma once
// A window that only writes down what the rules asked of it, in order, as
// short readable strings, so a test can compare the whole call sequence.

#include "TableState.h"
#include "WindowOps.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tipsu::test {

inline std::string Msg(std::string_view text) { return "ShowMessage(" + std::string(text) + ")"; }
inline std::string Ask(std::string_view text) { return "AskYesNo(" + std::string(text) + ")"; }

class FakeWindow final : public WindowOps {
public:
    using Sizes = std::array<std::int32_t, PileCount>;

    std::vector<std::string> log;
    // Answers for the yes/no box, taken in order; true is Yes.
    std::deque<bool> answers;
    bool ticker = false;
    // When set, every message also records the pile sizes as they stood
    // while it was open, so a test can tell whether cards moved before it.
    const TableState* watched = nullptr;
    std::vector<Sizes> sizesAtMessage;

    void ShowPiles() override { log.push_back("ShowPiles"); }
    void ShowPile(std::int32_t pile, std::int32_t style) override
    {
        log.push_back("ShowPile(" + std::to_string(pile) + "," + std::to_string(style) + ")");
    }
    void ShowHandCard(std::int32_t seat, std::int32_t card, std::int32_t ordinal) override
    {
        log.push_back("ShowHandCard(" + std::to_string(seat) + "," + std::to_string(card) + "," +
                      std::to_string(ordinal) + ")");
    }
    void ClearHandCard(std::int32_t seat) override { log.push_back("ClearHandCard(" + std::to_string(seat) + ")"); }
    void MoveTurnMarker(std::int32_t seat) override
    {
        log.push_back("MoveTurnMarker(" + std::to_string(seat) + ")");
    }
    void SetTurnMarkerVisible(bool visible) override { log.push_back(visible ? "TurnMarker(on)" : "TurnMarker(off)"); }
    void ShowMessage(const std::string& text) override
    {
        log.push_back(Msg(text));
        if (watched) {
            Sizes sizes;
            for (std::int32_t pile = 0; pile < PileCount; ++pile)
                sizes[pile] = watched->pileSize[pile];
            sizesAtMessage.push_back(sizes);
        }
    }
    bool AskYesNo(const std::string& question) override
    {
        log.push_back(Ask(question));
        if (answers.empty()) {
            ADD_FAILURE() << "the yes/no box was asked with no answer scripted";
            return false;
        }
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void SetPlayButtonsEnabled(bool enabled) override { log.push_back(enabled ? "Buttons(on)" : "Buttons(off)"); }
    bool TickerEnabled() const override { return ticker; }
    void SetTickerEnabled(bool enabled) override
    {
        ticker = enabled;
        log.push_back(enabled ? "Ticker(on)" : "Ticker(off)");
    }
    void CloseMainWindow() override { log.push_back("CloseMainWindow"); }

    // Only the texts of the messages, in order.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const std::string& entry : log)
            if (entry.rfind("ShowMessage(", 0) == 0)
                texts.push_back(entry.substr(12, entry.size() - 13));
        return texts;
    }
    void Clear()
    {
        log.clear();
        sizesAtMessage.clear();
    }
};

}  // namespace tipsu::test
