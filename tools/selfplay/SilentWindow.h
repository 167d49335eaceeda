#pragma once
// A window for self-play: it draws nothing, answers Yes to every question,
// and keeps just enough to tell whether a move was refused.

#include "Texts.h"
#include "WindowOps.h"

#include <cstdint>
#include <string>

namespace tipsu::selfplay {

class SilentWindow final : public WindowOps {
public:
    void ShowPiles() override {}
    void ShowPile(std::int32_t, std::int32_t) override {}
    void ShowHandCard(std::int32_t, std::int32_t, std::int32_t) override {}
    void ClearHandCard(std::int32_t) override {}
    void MoveTurnMarker(std::int32_t) override {}
    void SetTurnMarkerVisible(bool) override {}
    void ShowMessage(const std::string& text) override
    {
        lastMessage_ = text;
        for (std::string_view refusal : texts::Refusals)
            if (text == refusal)
                ++refusals_;
    }
    bool AskYesNo(const std::string&) override { return true; }
    void SetPlayButtonsEnabled(bool) override {}
    bool TickerEnabled() const override { return ticker_; }
    void SetTickerEnabled(bool enabled) override { ticker_ = enabled; }
    void CloseMainWindow() override {}

    // Refusal messages shown so far; a computer move must never raise it.
    std::int64_t Refusals() const { return refusals_; }
    const std::string& LastMessage() const { return lastMessage_; }

private:
    std::string lastMessage_;
    std::int64_t refusals_ = 0;
    bool ticker_ = false;
};

}  // namespace tipsu::selfplay
