#pragma once
// Stand-in windows for running the rules without a screen, shared by the
// self-play tool, the benchmarks, the fuzzer's seed writer and the tests.
//
// NullWindow draws nothing and answers every yes/no box with `answer`; it
// keeps the timer's state and just enough of the messages to tell whether a
// move was refused. RecordingWindow (RecordingWindow.h) writes down every
// call in order for a test to compare.

#include "WindowOps.h"

#include <cstdint>
#include <string>

namespace tipsu::headless {

class NullWindow final : public WindowOps {
public:
    // The answer to every yes/no box; true is Yes.
    bool answer = true;
    // A fresh window's timer runs, as the real window's does.
    bool ticker = true;

    void ShowPiles() override {}
    void ShowPile(std::int32_t, std::int32_t) override {}
    void ShowHandCard(std::int32_t, std::int32_t, std::int32_t) override {}
    void ClearHandCard(std::int32_t) override {}
    void MoveTurnMarker(std::int32_t) override {}
    void SetTurnMarkerVisible(bool) override {}
    void ShowMessage(const std::string& text, MessageKind kind, std::int32_t seat) override;
    bool AskYesNo(const std::string&) override { return answer; }
    void SetPlayButtonsEnabled(bool) override {}
    bool TickerEnabled() const override { return ticker; }
    void SetTickerEnabled(bool enabled) override { ticker = enabled; }
    void CloseMainWindow() override {}
    void Tell(const PlayEvent&) override {}

    // Refusal messages shown so far; a computer move must never raise it.
    std::int64_t Refusals() const { return refusals_; }
    const std::string& LastMessage() const { return lastMessage_; }

private:
    std::string lastMessage_;
    std::int64_t refusals_ = 0;
};

}  // namespace tipsu::headless
