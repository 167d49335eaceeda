#include "FuzzSession.h"

#include "Invariants.h"
#include "PlayInvariants.h"
#include "Rules.h"
#include "WindowOps.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tipsu::robust {

namespace {

// What a window call throws when the input makes it fail.
struct InjectedFailure : std::runtime_error {
    InjectedFailure() : std::runtime_error("the window call failed") {}
};

// What a picture control shows: a pile's count and, for a table pile, its
// top card; a hand card with its "1." "2." "3." sticker.
struct PileShown {
    std::int32_t size = -1;  // never drawn
    std::int32_t top = NoCard;
    bool operator==(const PileShown&) const = default;
};
struct HandShown {
    std::int32_t card = NoCard;
    std::int32_t ordinal = 0;
    bool operator==(const HandShown&) const = default;
};

// The window as the rules see it: controls reduced to their states, the
// pictures to what they show, every call checked for arguments the real
// window would index pictures with. The call that the input names fails.
class FuzzWindow final : public WindowOps {
public:
    // The table whose pictures the window draws: the rules' own.
    void Watch(const TableState& table) { table_ = &table; }

    // A fresh window: buttons enabled, the timer running, the marker shown.
    PlayControls controls{true, true, true};
    std::array<PileShown, PileCount> piles{};
    std::array<HandShown, SeatCount> hands{};
    bool closed = false;
    bool inTick = false;
    bool answer = false;
    std::vector<std::string> messages;  // shown during the current event
    std::string failure;
    // The call of the current event that fails, 1 for the first, 0 for none;
    // whether it has failed.
    int failingCall = 0;
    bool failed = false;
    std::string failedCall;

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

    void ShowPiles() override
    {
        FailIfChosen("ShowPiles");
        for (std::int32_t pile = 0; pile < PileCount; ++pile)
            Draw(pile);
    }
    void ShowPile(std::int32_t pile, std::int32_t style) override
    {
        FailIfChosen("ShowPile");
        if (pile < 0 || pile >= PileCount || (style != 0 && style != 1))
            return Fail("ShowPile(" + std::to_string(pile) + ", " + std::to_string(style) + ")");
        if (style != (pile < TablePileCount ? 1 : 0))
            Fail("pile " + std::to_string(pile) + " drawn in style " + std::to_string(style));
        Draw(pile);
        if (handCleared && style == 1) {
            moves.placedOn = pile;
            ++moves.placements;
        }
        handCleared = false;
    }
    void ShowHandCard(std::int32_t seat, std::int32_t card, std::int32_t ordinal) override
    {
        FailIfChosen("ShowHandCard");
        if (seat < 0 || seat >= SeatCount || card < Cherries || card > Bar || ordinal < 0 ||
            ordinal >= MaxDrawsPerTurn)
            return Fail("ShowHandCard(" + std::to_string(seat) + ", " + std::to_string(card) + ", " +
                        std::to_string(ordinal) + ")");
        hands[static_cast<std::size_t>(seat)] = {card, ordinal};
        ++moves.draws;
    }
    void ClearHandCard(std::int32_t seat) override
    {
        FailIfChosen("ClearHandCard");
        if (!CheckSeat("ClearHandCard", seat))
            return;
        hands[static_cast<std::size_t>(seat)] = {};
        handCleared = true;
    }
    void MoveTurnMarker(std::int32_t seat) override
    {
        FailIfChosen("MoveTurnMarker");
        CheckSeat("MoveTurnMarker", seat);
        ++moves.turnStarts;
    }
    // An event begins; `failing` names its call that fails, 0 for none.
    void StartEvent(int failing)
    {
        StartMove();
        calls_ = 0;
        failingCall = failing;
        failed = false;
        failedCall.clear();
    }
    // A move begins: one event may tick many.
    void StartMove()
    {
        messages.clear();
        moves = Moves{};
        handCleared = false;
    }
    void SetTurnMarkerVisible(bool visible) override
    {
        FailIfChosen("SetTurnMarkerVisible");
        controls.turnMarker = visible;
    }
    void ShowMessage(const std::string& text, MessageKind kind, std::int32_t /*seat*/) override
    {
        FailIfChosen("ShowMessage");
        messages.push_back(text);
        if (inTick && !IsComputerMoveMessage(text))
            Fail("a computer's move showed \"" + text + "\"");
        if (IsComputerMoveMessage(text) != IsPlayOutcome(kind))
            Fail("the box \"" + text + "\" came with the wrong kind");
    }
    bool AskYesNo(const std::string& question) override
    {
        FailIfChosen("AskYesNo");
        if (inTick)
            Fail("a computer's move asked \"" + question + "\"");
        return answer;
    }
    void SetPlayButtonsEnabled(bool enabled) override
    {
        FailIfChosen("SetPlayButtonsEnabled");
        controls.playButtons = enabled;
    }
    bool TickerEnabled() const override { return controls.ticker; }
    void SetTickerEnabled(bool enabled) override
    {
        FailIfChosen("SetTickerEnabled");
        controls.ticker = enabled;
    }
    void CloseMainWindow() override
    {
        FailIfChosen("CloseMainWindow");
        closed = true;
    }

    // What the window sets again from the rules' state once its error box
    // is closed: every pile, the hand cards, the play buttons, the turn
    // marker during a game, and the timer running where a computer is to
    // move.
    void RedrawAll()
    {
        for (std::int32_t pile = 0; pile < PileCount; ++pile)
            Draw(pile);
        for (std::int32_t seat = 0; seat < SeatCount; ++seat)
            hands[static_cast<std::size_t>(seat)] = HandOf(*table_, seat);
        const bool computerToMove = table_->gameOn == 1 && table_->turn != HumanSeat;
        controls.playButtons = table_->gameOn == 1 && table_->turn == HumanSeat;
        controls.ticker = controls.ticker || computerToMove;
        controls.turnMarker = controls.turnMarker || table_->gameOn == 1;
    }

    // What a seat's small picture must show: the card in hand of the seat
    // to move, marked with its draw of the turn; nothing for the others.
    static HandShown HandOf(const TableState& s, std::int32_t seat)
    {
        if (seat == s.turn && s.cardInHand == 1)
            return {s.handCard, s.drawnThisTurn - 1};
        return {};
    }
    static PileShown PileOf(const TableState& s, std::int32_t pile)
    {
        const std::int32_t size = s.pileSize[pile];
        return {size, pile < TablePileCount && size > 0 ? s.Top(pile) : NoCard};
    }

    // An empty string when every picture shows the table, otherwise the first
    // that does not.
    std::string ScreenDiffers() const
    {
        for (std::int32_t pile = 0; pile < PileCount; ++pile) {
            const PileShown& shown = piles[static_cast<std::size_t>(pile)];
            const PileShown wanted = PileOf(*table_, pile);
            if (shown != wanted)
                return "pile " + std::to_string(pile) + " shows " + std::to_string(shown.size) + " cards, top " +
                       std::to_string(shown.top) + ", where the table holds " + std::to_string(wanted.size) +
                       ", top " + std::to_string(wanted.top);
        }
        for (std::int32_t seat = 0; seat < SeatCount; ++seat) {
            const HandShown& shown = hands[static_cast<std::size_t>(seat)];
            const HandShown wanted = HandOf(*table_, seat);
            if (shown != wanted)
                return "seat " + std::to_string(seat) + "'s hand card shows " + std::to_string(shown.card) + " (" +
                       std::to_string(shown.ordinal) + "), where the table holds " + std::to_string(wanted.card) +
                       " (" + std::to_string(wanted.ordinal) + ")";
        }
        return {};
    }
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
    void Draw(std::int32_t pile) { piles[static_cast<std::size_t>(pile)] = PileOf(*table_, pile); }
    void FailIfChosen(const char* call)
    {
        if (failingCall != 0 && ++calls_ == failingCall) {
            failed = true;
            failedCall = call;
            throw InjectedFailure();
        }
    }
    bool CheckSeat(const char* operation, std::int32_t seat)
    {
        if (seat >= 0 && seat < SeatCount)
            return true;
        Fail(std::string(operation) + "(" + std::to_string(seat) + ")");
        return false;
    }
    void Fail(const std::string& what)
    {
        if (failure.empty())
            failure = what;
    }

    const TableState* table_ = nullptr;
    int calls_ = 0;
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
            window_->StartEvent(events[i] >> FailingCallShift);
            reachedSlot_ = false;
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
        window_->Watch(rules_->State());
        rules_->StartFirstGame();
    }

    const TableState& State() const { return rules_->State(); }

    std::string Check() const
    {
        if (!window_->failure.empty())
            return window_->failure;
        if (std::string broken = selfplay::BrokenInvariant(State()); !broken.empty())
            return broken;
        if (std::string broken = window_->ScreenDiffers(); !broken.empty())
            return "the screen is out of step with the table: " + broken;
        return BrokenPlay(State(), window_->controls);
    }

    // Runs a handler as the window's slot does: a failure is caught where
    // the slot shows its error box, and the game goes on.
    void Call(void (Rules::*handler)())
    {
        try {
            ((*rules_).*handler)();
        } catch (const InjectedFailure&) {
            reachedSlot_ = true;
        }
    }

    // After a failed call. A placement happens whole or not at all and
    // draws the table again itself; any other failure leaves the table as
    // far as the rules had come, and the window draws it all anew after its
    // error box. Check() then holds the table, the timer and the screen to
    // the rules as after any event.
    std::string AfterFailure(const TableState& before, bool placing)
    {
        ++results_.failures;
        if (!reachedSlot_)
            return "the failure of " + window_->failedCall + " was swallowed: no error box, nothing set right";
        // The timer is stopped before a placement and started after it,
        // outside the placement itself.
        const bool placement = placing && window_->failedCall != "SetTickerEnabled";
        if (!placement) {
            window_->RedrawAll();
            return {};
        }
        // Cards above a pile's top are left over from earlier moves and do
        // not count; the readable table holds what does.
        if (DescribeTable(State()) != DescribeTable(before))
            return "a placement whose " + window_->failedCall + " failed changed the table, which was\n" +
                   DescribeTable(before);
        if (std::string broken = window_->ScreenDiffers(); !broken.empty())
            return "a failed placement (" + window_->failedCall + ") left the screen out of step: " + broken;
        return {};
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
        std::string broken;
        bool ticks = false;
        // A click on a table pile with a card in hand tries a placement.
        const bool placing = before.gameOn == 1 && before.turn == HumanSeat && before.cardInHand == 1;

        switch (event) {
        case ClickPile1:
        case ClickPile2:
        case ClickPile3:
            ++results_.events;
            Call(event == ClickPile1 ? &Rules::Kuva1 : event == ClickPile2 ? &Rules::Kuva2 : &Rules::Kuva3);
            if (window_->failed)
                return AfterFailure(before, placing);
            if ((before.turn != HumanSeat || before.gameOn == 0) && !Unchanged(before))
                broken = "a click on a table pile outside the human's turn did something";
            else
                broken = RefusalChangedNothing(before, false);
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
            Call(event == ClickDraw ? &Rules::Paina : &Rules::btnPassClick);
            if (window_->failed)
                return AfterFailure(before, false);
            broken = RefusalChangedNothing(before, event == ClickDraw);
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
                if (!broken.empty() || window_->failed)
                    break;
            }
            break;
        case ClickStop:
            ++results_.events;
            Call(&Rules::btnStopClick);
            if (window_->failed)
                return AfterFailure(before, false);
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
            Call(&Rules::btnNewClick);
            if (window_->failed)
                return AfterFailure(before, false);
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
            Call(event == ClickHelp ? &Rules::btnHelpClick : &Rules::AboutText);
            if (window_->failed)
                return AfterFailure(before, false);
            if (State() != before || window_->controls.ticker != controlsBefore.ticker)
                broken = "the rules or about text changed the table or the timer";
            break;
        case ClickQuit:
            ++results_.events;
            Call(&Rules::btnQuitClick);
            if (window_->failed)
                return AfterFailure(before, false);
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
        window_->StartMove();
        window_->inTick = true;
        Call(&Rules::DoThings);
        window_->inTick = false;
        if (window_->failed)
            return AfterFailure(before, before.gameOn == 1 && before.turn != HumanSeat && before.cardInHand == 1);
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
        // A pass hands the turn on and begins the next one; a turn's first
        // draw begins it too, where nothing drew it yet (a new deal whose
        // drawing failed).
        const bool firstDraw = b.drawnThisTurn == 0 && State().turn == b.turn;
        const bool passed = m.turnStarts > 0 && !firstDraw;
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
        } else if (m.draws == 1 && (b.cardInHand != 0 || b.drawnThisTurn >= MaxDrawsPerTurn ||
                                    (b.wonThisTurn != 0 && !firstDraw))) {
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
    std::string RefusalChangedNothing(const TableState& before, bool draw) const
    {
        const auto& shown = window_->messages;
        if (shown.empty() || !IsRefusal(shown.front()))
            return {};
        if (shown.size() != 1)
            return "a refusal came with " + std::to_string(shown.size() - 1) + " more messages";
        TableState expected = before;
        if (draw && before.drawnThisTurn == 0)
            expected.wonThisTurn = 0;
        if (State() != expected)
            return "the refused move \"" + shown.front() + "\" changed the table";
        return {};
    }

    FuzzRandom random_;
    // Whether the failure of this event reached the window's slot.
    bool reachedSlot_ = false;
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
