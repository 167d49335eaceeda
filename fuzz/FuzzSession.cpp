#include "FuzzSession.h"

#include "Invariants.h"
#include "PlayInvariants.h"
#include "Rules.h"
#include "WindowOps.h"

#include <memory>
#include <vector>

namespace tipsu::robust {

namespace {

// The window as the rules see it: controls reduced to their states, every
// call checked for arguments the real window would index pictures with.
class FuzzWindow final : public WindowOps {
public:
    // A fresh window: buttons enabled, the timer running, the marker shown.
    PlayControls controls{true, true, true};
    bool closed = false;
    bool inTick = false;
    bool answer = false;
    std::vector<std::string> messages;  // shown during the current event
    std::string failure;

    // The moves of the current event, as the window's calls tell them: a
    // placement blanks the hand and then draws its table pile face up, a
    // draw shows the card in hand, a turn begins by moving the marker.
    struct Moves {
        std::int32_t placedOn = -1;
        std::int32_t placements = 0;
        std::int32_t draws = 0;
        std::int32_t turnStarts = 0;
        // The same moves as the rules tell them.
        std::int32_t laysTold = 0;
        std::int32_t drawsTold = 0;
        std::int32_t turnsTold = 0;
    } moves;
    bool handCleared = false;

    void ShowPiles() override {}
    void ShowPile(std::int32_t pile, std::int32_t style) override
    {
        if (pile < 0 || pile >= PileCount || (style != 0 && style != 1))
            Fail("ShowPile(" + std::to_string(pile) + ", " + std::to_string(style) + ")");
        if (style != (pile < TablePileCount ? 1 : 0))
            Fail("pile " + std::to_string(pile) + " drawn in style " + std::to_string(style));
        if (handCleared && style == 1) {
            moves.placedOn = pile;
            ++moves.placements;
        }
        handCleared = false;
    }
    void ShowHandCard(std::int32_t seat, std::int32_t card, std::int32_t ordinal) override
    {
        if (seat < 0 || seat >= SeatCount || card < Cherries || card > Bar || ordinal < 0 ||
            ordinal >= MaxDrawsPerTurn)
            Fail("ShowHandCard(" + std::to_string(seat) + ", " + std::to_string(card) + ", " +
                 std::to_string(ordinal) + ")");
        ++moves.draws;
    }
    void ClearHandCard(std::int32_t seat) override
    {
        CheckSeat("ClearHandCard", seat);
        handCleared = true;
    }
    void MoveTurnMarker(std::int32_t seat) override
    {
        CheckSeat("MoveTurnMarker", seat);
        ++moves.turnStarts;
    }
    void StartEvent()
    {
        messages.clear();
        moves = Moves{};
        handCleared = false;
    }
    void SetTurnMarkerVisible(bool visible) override { controls.turnMarker = visible; }
    void ShowMessage(const std::string& text) override
    {
        messages.push_back(text);
        if (inTick && !IsComputerMoveMessage(text))
            Fail("a computer's move showed \"" + text + "\"");
    }
    bool AskYesNo(const std::string& question) override
    {
        if (inTick)
            Fail("a computer's move asked \"" + question + "\"");
        return answer;
    }
    void SetPlayButtonsEnabled(bool enabled) override { controls.playButtons = enabled; }
    bool TickerEnabled() const override { return controls.ticker; }
    void SetTickerEnabled(bool enabled) override { controls.ticker = enabled; }
    void CloseMainWindow() override { closed = true; }
    void Tell(const PlayEvent& event) override
    {
        CheckSeat("Tell", event.seat);
        if (event.kind == PlayEventKind::Lay) {
            if (event.pile < 0 || event.pile >= TablePileCount || event.card < Cherries || event.card > Bar)
                Fail("a card " + std::to_string(event.card) + " told laid on pile " + std::to_string(event.pile));
            ++moves.laysTold;
        } else if (event.kind == PlayEventKind::Draw) {
            ++moves.drawsTold;
        } else if (event.kind == PlayEventKind::TurnBegins) {
            ++moves.turnsTold;
        }
    }

private:
    void CheckSeat(const char* operation, std::int32_t seat)
    {
        if (seat < 0 || seat >= SeatCount)
            Fail(std::string(operation) + "(" + std::to_string(seat) + ")");
    }
    void Fail(const std::string& what)
    {
        if (failure.empty())
            failure = what;
    }
};

std::uint32_t SeedFrom(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t seed = 0;
    for (std::size_t i = 0; i < 4 && i < size; ++i)
        seed |= static_cast<std::uint32_t>(data[i]) << (8 * i);
    return seed;
}

class Session {
public:
    explicit Session(std::uint32_t seed) : random_(seed) { OpenWindow(); }

    SessionResults Run(const std::uint8_t* events, std::size_t count)
    {
        if (std::string broken = Check(); !broken.empty())
            return Failed(broken + " after the first deal", 0);
        for (std::size_t i = 0; i < count; ++i) {
            const auto event = static_cast<std::uint8_t>(events[i] & EventMask);
            window_->answer = (events[i] & AnswerYes) != 0;
            std::string broken = Step(event);
            // A closed window's controls no longer matter: it is gone.
            if (broken.empty() && !window_->closed)
                broken = Check();
            if (!broken.empty())
                return Failed(broken, i);
            if (window_->closed) {
                ++results_.closes;
                OpenWindow();
                if (broken = Check(); !broken.empty())
                    return Failed(broken + " in a fresh window", i);
            }
        }
        return results_;
    }

private:
    void OpenWindow()
    {
        // The rules hold a reference to the window, so they go first.
        rules_.reset();
        window_ = std::make_unique<FuzzWindow>();
        rules_ = std::make_unique<Rules>(*window_, random_);
        rules_->StartFirstGame();
    }

    const TableState& State() const { return rules_->State(); }

    std::string Check() const
    {
        if (!window_->failure.empty())
            return window_->failure;
        if (std::string broken = selfplay::BrokenInvariant(State()); !broken.empty())
            return broken;
        return BrokenPlay(State(), window_->controls);
    }

    SessionResults Failed(const std::string& broken, std::size_t index)
    {
        results_.failure = broken + " at event " + std::to_string(index) + " (byte " + std::to_string(index + 4) +
                           ")\n" + DescribeTable(State());
        return results_;
    }

    // Runs one event; an empty string, or what the event did wrong.
    std::string Step(std::uint8_t event)
    {
        const TableState before = State();
        const PlayControls controlsBefore = window_->controls;
        window_->StartEvent();
        std::string broken;
        bool ticks = false;

        switch (event) {
        case ClickPile1:
        case ClickPile2:
        case ClickPile3:
            ++results_.events;
            if (event == ClickPile1)
                rules_->Kuva1();
            else if (event == ClickPile2)
                rules_->Kuva2();
            else
                rules_->Kuva3();
            if ((before.turn != HumanSeat || before.gameOn == 0) && !Unchanged(before))
                broken = "a click on a table pile outside the human's turn did something";
            else
                broken = RefusalChangedNothing(before);
            if (broken.empty() && window_->moves.placements == 1 && window_->moves.placedOn != event - ClickPile1)
                broken = "a click on table pile " + std::to_string(event - ClickPile1) + " placed on pile " +
                         std::to_string(window_->moves.placedOn);
            if (broken.empty())
                broken = IllegalMove(before);
            break;
        case ClickDraw:
        case ClickPass:
            if (!window_->controls.playButtons)
                return {};
            ++results_.events;
            if (event == ClickDraw)
                rules_->Paina();
            else
                rules_->btnPassClick();
            broken = RefusalChangedNothing(before);
            if (broken.empty())
                broken = IllegalMove(before);
            break;
        case TicksToHuman:
            ticks = true;
            for (std::int32_t i = 0; i < MaxTicksToHuman && State().turn != HumanSeat && State().gameOn == 1; ++i) {
                if (!window_->controls.ticker)
                    break;
                broken = OneTick();
                if (broken.empty())
                    broken = Check();
                if (!broken.empty())
                    break;
            }
            break;
        case ClickStop:
            ++results_.events;
            rules_->btnStopClick();
            if (before.gameOn == 1 && State().gameOn == 0) {
                ++results_.stops;
                TableState expected = before;
                expected.gameOn = 0;
                if (State() != expected || window_->controls.ticker)
                    broken = "a confirmed stop changed more than gameOn, or left the timer running";
            } else if (State() != before || window_->controls.ticker != controlsBefore.ticker) {
                broken = "a stop that did not stop changed the table or the timer";
            }
            break;
        case ClickNew:
            ++results_.events;
            rules_->btnNewClick();
            if (before.gameOn == 1) {
                if (State() != before || window_->controls.ticker != controlsBefore.ticker)
                    broken = "a refused new game changed the table or the timer";
            } else if (State().gameOn != 1 || State().turn != HumanSeat || State().cardInHand != 1 ||
                       window_->controls.ticker) {
                broken = "a new game did not start with the human to move and the timer stopped";
            }
            break;
        case ClickHelp:
        case ClickAbout:
            ++results_.events;
            if (event == ClickHelp)
                rules_->btnHelpClick();
            else
                rules_->AboutText();
            if (State() != before || window_->controls.ticker != controlsBefore.ticker)
                broken = "the rules or about text changed the table or the timer";
            break;
        case ClickQuit:
            ++results_.events;
            rules_->btnQuitClick();
            if (!window_->closed && (State() != before || window_->controls.ticker != controlsBefore.ticker))
                broken = "a quit answered No changed the table or the timer";
            break;
        default:  // every other value is a tick
            ticks = true;
            broken = window_->controls.ticker ? OneTick() : std::string();
            break;
        }
        // A tick counts its own payouts and wins.
        if (!ticks)
            Count(before, event == ClickStop);
        return broken;
    }

    void Count(const TableState& before, bool stopped)
    {
        if (State().wonThisTurn > before.wonThisTurn && State().turn == before.turn)
            ++results_.payouts;
        if (before.gameOn == 1 && State().gameOn == 0 && !stopped)
            ++results_.wins;
    }

    std::string OneTick()
    {
        ++results_.events;
        const TableState before = State();
        window_->StartEvent();
        window_->inTick = true;
        rules_->DoThings();
        window_->inTick = false;
        Count(before, false);
        if ((before.turn == HumanSeat || before.gameOn == 0) && !Unchanged(before))
            return "a tick in the human's turn or after the game did something";
        return IllegalMove(before);
    }

    // Every move an event made must have been one the rules of a turn allow,
    // and an event makes at most one: a placement, a draw, or a pass (which
    // draws the next player's first card).
    std::string IllegalMove(const TableState& b) const
    {
        const FuzzWindow::Moves& m = window_->moves;
        const bool passed = m.turnStarts > 0;
        const std::int32_t made = m.placements + (passed ? 1 : 0) + (passed ? 0 : m.draws);
        if (m.laysTold != m.placements || m.drawsTold != m.draws || m.turnsTold != m.turnStarts)
            return "the rules told " + std::to_string(m.laysTold) + " placements, " + std::to_string(m.drawsTold) +
                   " draws and " + std::to_string(m.turnsTold) + " turn starts, but drew " +
                   std::to_string(m.placements) + ", " + std::to_string(m.draws) + " and " +
                   std::to_string(m.turnStarts);
        if (made > 1 || m.turnStarts > 1 || m.draws > 1)
            return "one event made " + std::to_string(m.placements) + " placements, " + std::to_string(m.draws) +
                   " draws and " + std::to_string(m.turnStarts) + " turn starts";
        if (m.placements == 1) {
            if (b.cardInHand != 1)
                return "a card was placed with none in hand";
            if (b.pileSize[m.placedOn] != 0 && b.AnyTablePileEmpty())
                return "a card went on table pile " + std::to_string(m.placedOn) + " while another was empty";
        }
        if (passed) {
            if (b.cardInHand != 0 || (b.wonThisTurn == 0 && b.AnyTablePileEmpty() && b.StockSize(b.turn) > 0))
                return "a pass was accepted with a card in hand, or with an empty table pile, no win and cards in stock";
            std::int32_t next = b.turn;
            for (std::int32_t step = 1; step <= SeatCount; ++step) {
                next = (b.turn + step) % SeatCount;
                if (b.StockSize(next) > 0)
                    break;
            }
            if (State().turn != next)
                return "the pass went to seat " + std::to_string(State().turn) + ", not to seat " +
                       std::to_string(next);
        } else if (m.draws == 1 && (b.cardInHand != 0 || b.drawnThisTurn >= MaxDrawsPerTurn || b.wonThisTurn != 0)) {
            return "a card was drawn with one in hand, after three draws, or after a win";
        }
        return {};
    }

    // Nothing changed and nothing was shown.
    bool Unchanged(const TableState& before) const
    {
        return State() == before && window_->messages.empty();
    }

    // A move refused with a message must leave the table as it was, but for
    // the first draw of a turn, which has already cleared the turn's wins.
    std::string RefusalChangedNothing(const TableState& before) const
    {
        const auto& shown = window_->messages;
        if (shown.empty() || !IsRefusal(shown.front()))
            return {};
        if (shown.size() != 1)
            return "a refusal came with " + std::to_string(shown.size() - 1) + " more messages";
        TableState expected = before;
        if (before.drawnThisTurn == 0)
            expected.wonThisTurn = 0;
        if (State() != expected)
            return "the refused move \"" + shown.front() + "\" changed the table";
        return {};
    }

    FuzzRandom random_;
    std::unique_ptr<FuzzWindow> window_;
    std::unique_ptr<Rules> rules_;
    SessionResults results_;
};

}  // namespace

SessionResults RunSession(const std::uint8_t* data, std::size_t size)
{
    Session session(SeedFrom(data, size));
    const std::size_t skip = size < 4 ? size : 4;
    return session.Run(data + skip, size - skip);
}

}  // namespace tipsu::robust
