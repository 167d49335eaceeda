/*
 * Judges the game window by its state and its boxes: BrokenWindow runs between events and returns
 * the first broken rule as text, while BoxWatch takes each box's text as it appears, counts it and
 * checks it against the seat to move.
 */
#include "WindowChecks.h"

#include "Invariants.h"
#include "PlayInvariants.h"
#include "Texts.h"

#include <QApplication>
#include <QWidget>

namespace tipsu::robust {

std::string BrokenWindow(const TfrmMain& window)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return "a box is still open after the event: \"" + modal->windowTitle().toStdString() + "\"";
    if (window.btnUusi->isEnabled() != window.btnPass->isEnabled())
        return "btnUusi and btnPass disagree";
    if (std::string broken = selfplay::BrokenInvariant(window.State()); !broken.empty())
        return broken;
    PlayControls controls;
    // One button stands for both here, as the check above has already returned if they differ.
    controls.playButtons = window.btnUusi->isEnabled();
    controls.ticker = window.Ticker->Enabled();
    // Relative to the window, so the label's own state counts even while the window itself is
    // hidden.
    controls.turnMarker = window.lblVuoro->isVisibleTo(&window);
    return BrokenPlay(window.State(), controls);
}

void BoxWatch::Seen(const QString& text)
{
    ++boxes_;
    const std::string shown = text.toStdString();
    const bool refusal = IsRefusal(shown);
    refusals_ += refusal ? 1 : 0;
    if (shown == texts::HumanWon)
        ++wins_;
    for (std::string_view name : OpponentNames)
        if (shown == texts::FillName(texts::SeatWon, name))
            ++wins_;
    // The counts above go on after a fault or without a window; the first fault is never
    // overwritten.
    if (!failure_.empty() || window_ == nullptr)
        return;
    const TableState& s = window_->State();
    if (inTick_ && !IsComputerMoveMessage(shown))
        failure_ = "a computer's move showed \"" + shown + "\"";
    else if (refusal && (s.turn != HumanSeat || s.gameOn == 0))
        failure_ = "the refusal \"" + shown + "\" appeared in seat " + std::to_string(s.turn) +
                   "'s turn with gameOn " + std::to_string(s.gameOn);
}

}  // namespace tipsu::robust
