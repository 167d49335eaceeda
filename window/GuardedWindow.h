#pragma once
// The window operations as the rules reach them: each one runs as a call
// into Qt (Failures.h), so that memory running out in the middle of drawing,
// a box or the timer ends the program cleanly instead of unwinding through
// Qt. A new operation cannot be left out: the interface is abstract.

#include "Failures.h"
#include "WindowOps.h"

namespace tipsu {

class GuardedWindow final : public WindowOps {
public:
    explicit GuardedWindow(WindowOps& window) : window_(window) {}

    void ShowPiles() override { Qt([&] { window_.ShowPiles(); }); }
    void ShowPile(std::int32_t pile, std::int32_t style) override { Qt([&] { window_.ShowPile(pile, style); }); }
    void ShowHandCard(std::int32_t seat, std::int32_t card, std::int32_t ordinal) override
    {
        Qt([&] { window_.ShowHandCard(seat, card, ordinal); });
    }
    void ClearHandCard(std::int32_t seat) override { Qt([&] { window_.ClearHandCard(seat); }); }
    void MoveTurnMarker(std::int32_t seat) override { Qt([&] { window_.MoveTurnMarker(seat); }); }
    void SetTurnMarkerVisible(bool visible) override { Qt([&] { window_.SetTurnMarkerVisible(visible); }); }
    void ShowMessage(const std::string& text, MessageKind kind, std::int32_t seat) override
    {
        Qt([&] { window_.ShowMessage(text, kind, seat); });
    }
    bool AskYesNo(const std::string& question) override
    {
        bool yes = false;
        Qt([&] { yes = window_.AskYesNo(question); });
        return yes;
    }
    void SetPlayButtonsEnabled(bool enabled) override { Qt([&] { window_.SetPlayButtonsEnabled(enabled); }); }
    bool TickerEnabled() const override
    {
        const QtCalls qt;
        return window_.TickerEnabled();
    }
    void SetTickerEnabled(bool enabled) override { Qt([&] { window_.SetTickerEnabled(enabled); }); }
    void CloseMainWindow() override { Qt([&] { window_.CloseMainWindow(); }); }
    void Tell(const PlayEvent& event) override { Qt([&] { window_.Tell(event); }); }

private:
    template <class F>
    static void Qt(F&& call)
    {
        const QtCalls qt;
        call();
    }

    WindowOps& window_;
};

}  // namespace tipsu
