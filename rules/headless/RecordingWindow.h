#pragma once
// A window that only writes down what the rules asked of it, in order, as
// short readable strings, so a test can compare the whole call sequence:
// "ShowPile(3,0)", "ShowHandCard(3,5,0)", "TurnMarker(on)", "Ticker(off)",
// Msg(text), Ask(question) and so on. What the rules tell of play goes to a
// list of its own, so that the drawing's sequence reads as it always did.

#include "TableState.h"
#include "WindowOps.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tipsu::headless {

inline std::string Msg(std::string_view text) { return "ShowMessage(" + std::string(text) + ")"; }
inline std::string Ask(std::string_view text) { return "AskYesNo(" + std::string(text) + ")"; }

class RecordingWindow : public WindowOps {
public:
    using Sizes = std::array<std::int32_t, PileCount>;

    std::vector<std::string> log;
    // Answers for the yes/no box, taken in order; true is Yes. A question
    // with none left is answered No and reported to UnscriptedQuestion.
    std::deque<bool> answers;
    bool ticker = false;
    // When set, every message also records the pile sizes as they stood
    // while it was open, so a test can tell whether cards moved before it.
    const TableState* watched = nullptr;
    std::vector<Sizes> sizesAtMessage;
    // Every event told, in order.
    std::vector<PlayEvent> events;
    // What each message was, in order: its kind and the seat it speaks of.
    struct Shown {
        MessageKind kind;
        std::int32_t seat;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;

    void ShowPiles() override { log.push_back("ShowPiles"); }
    void ShowPile(std::int32_t pile, std::int32_t style) override;
    void ShowHandCard(std::int32_t seat, std::int32_t card, std::int32_t ordinal) override;
    void ClearHandCard(std::int32_t seat) override { log.push_back("ClearHandCard(" + std::to_string(seat) + ")"); }
    void MoveTurnMarker(std::int32_t seat) override { log.push_back("MoveTurnMarker(" + std::to_string(seat) + ")"); }
    void SetTurnMarkerVisible(bool visible) override { log.push_back(visible ? "TurnMarker(on)" : "TurnMarker(off)"); }
    void ShowMessage(const std::string& text, MessageKind kind, std::int32_t seat) override;
    bool AskYesNo(const std::string& question) override;
    void SetPlayButtonsEnabled(bool enabled) override { log.push_back(enabled ? "Buttons(on)" : "Buttons(off)"); }
    bool TickerEnabled() const override { return ticker; }
    void SetTickerEnabled(bool enabled) override;
    void CloseMainWindow() override { log.push_back("CloseMainWindow"); }
    void Tell(const PlayEvent& event) override { events.push_back(event); }

    // Only the texts of the messages, in order.
    std::vector<std::string> Messages() const;
    void Clear();

protected:
    // A yes/no box was asked with no answer scripted; a test fails here.
    virtual void UnscriptedQuestion(const std::string& question) { (void)question; }
};

}  // namespace tipsu::headless
