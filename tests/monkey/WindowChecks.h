#pragma once
// What the robustness tests check of the real window between two events, and
// of every box it opens: the table, the play controls, and that no refusal
// reaches a computer's move.

#include "Tipsumain.h"

#include <QString>

namespace tipsu::robust {

// An empty string when the window is sound between two events: the table
// holds its 54 cards, the play controls let the game go on, the two play
// buttons agree, and no box is left open.
std::string BrokenWindow(const TfrmMain& window);

// Watches the boxes a window opens. Tell it when a tick's move runs; give it
// each box as the modal answerer shows it.
class BoxWatch {
public:
    void SetWindow(const TfrmMain* window) { window_ = window; }
    void SetInTick(bool inTick) { inTick_ = inTick; }

    // Records what is wrong with the box, if anything: a computer's move may
    // show only payouts, bankruptcies and the winner, and a refusal may only
    // answer the human's own move in a game in progress.
    void Seen(const QString& text);

    // The first fault seen, empty if none.
    const std::string& Failure() const { return failure_; }
    std::int64_t Refusals() const { return refusals_; }
    std::int64_t Boxes() const { return boxes_; }
    // Boxes that named a winner.
    std::int64_t Wins() const { return wins_; }

private:
    const TfrmMain* window_ = nullptr;
    bool inTick_ = false;
    std::string failure_;
    std::int64_t refusals_ = 0;
    std::int64_t boxes_ = 0;
    std::int64_t wins_ = 0;
};

}  // namespace tipsu::robust
