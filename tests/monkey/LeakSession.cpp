// tipsu-leak-session: one short scripted session of the real window, made
// to run under valgrind: a whole game in which the human plays the
// opponents' policy through clicks on the controls and the computers move on
// direct ticks, then every command, ending with the window closed by "Ulos".
// Exit 0 when the session went as scripted, 1 with the reason otherwise.

#include "Application.h"
#include "ModalAnswerer.h"
#include "Opponent.h"
#include "RandomSource.h"
#include "Tipsumain.h"
#include "WindowChecks.h"

#include <QTest>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace tipsu;
using tipsu::test::ModalAnswerer;

// Far beyond the longest game of the self-play figures (317 moves).
constexpr int MoveCap = 5000;

class Session {
public:
    Session() : window_(std::make_unique<TfrmMain>(deal_))
    {
        window_->show();
        watch_.SetWindow(window_.get());
        answerer_.SetInspector([this](QMessageBox&, const test::ShownBox& shown) { watch_.Seen(shown.text); });
    }

    std::string Run()
    {
        if (std::string broken = PlayGame(); !broken.empty())
            return broken;
        return Commands();
    }

    int Moves() const { return moves_; }
    std::int64_t Boxes() const { return watch_.Boxes(); }

private:
    std::string PlayGame()
    {
        const TableState& s = window_->State();
        for (; s.gameOn == 1; ++moves_) {
            if (moves_ == MoveCap)
                return "the game did not end in " + std::to_string(MoveCap) + " moves";
            if (s.turn != HumanSeat) {
                if (!window_->Ticker->Enabled())
                    return "the timer is stopped in a computer's turn";
                watch_.SetInTick(true);
                window_->DoThings();
                watch_.SetInTick(false);
            } else if (s.cardInHand == 1) {
                ImageControl* piles[] = {window_->imKuvio1, window_->imKuvio2, window_->imKuvio3};
                QTest::mouseClick(piles[ChoosePlacement(s, policy_)], Qt::LeftButton);
            } else {
                QTest::mouseClick(ChooseDrawOrPass(s) == TurnMove::Draw ? window_->btnUusi : window_->btnPass,
                                  Qt::LeftButton);
            }
            if (std::string broken = Check(); !broken.empty())
                return broken;
        }
        return {};
    }

    // Each command in each state it meets, as the player would click it.
    std::string Commands()
    {
        struct Step {
            const char* what;
            QWidget* control;
            const char* answer;  // for the yes/no box, nullptr if none is asked
        };
        TfrmMain& w = *window_;
        const Step steps[] = {
            {"rules", w.btnHelp, nullptr},
            {"about", w.imAbout, nullptr},
            {"stop with no game", w.btnStop, nullptr},
            {"new game", w.btnNew, nullptr},
            {"new game during a game", w.btnNew, nullptr},
            {"draw with a card in hand", w.btnUusi, nullptr},
            {"pass with a card in hand", w.btnPass, nullptr},
            {"stop answered No", w.btnStop, "Ei"},
            {"quit answered No", w.btnQuit, "Ei"},
            {"stop answered Yes", w.btnStop, "Kyllä"},
            {"new game after a stop", w.btnNew, nullptr},
            {"stop answered Yes again", w.btnStop, "Kyllä"},
            {"quit with no game", w.btnQuit, nullptr},
        };
        for (const Step& step : steps) {
            if (step.answer != nullptr)
                answerer_.Answer(QString::fromUtf8(step.answer));
            QTest::mouseClick(step.control, Qt::LeftButton);
            if (answerer_.PendingAnswers() != 0)
                return std::string("no box asked at: ") + step.what;
            if (!window_->isVisible())
                break;
            if (std::string broken = Check(); !broken.empty())
                return broken + " after: " + step.what;
        }
        if (window_->isVisible())
            return "the window is still open after \"Ulos\"";
        window_.reset();
        return {};
    }

    std::string Check() const
    {
        if (!watch_.Failure().empty())
            return watch_.Failure();
        return robust::BrokenWindow(*window_);
    }

    int moves_ = 0;
    ClockRandom policy_{1};
    // The session plays the same deals at any clock time.
    ClockRandom deal_{1};
    ModalAnswerer answerer_{nullptr, 0};
    robust::BoxWatch watch_;
    std::unique_ptr<TfrmMain> window_;
};

}  // namespace

int main(int argc, char** argv)
{
    Application app(argc, argv);
    Session session;
    const std::string failure = session.Run();
    if (!failure.empty()) {
        std::fprintf(stderr, "tipsu-leak-session: %s\n", failure.c_str());
        return 1;
    }
    std::printf("tipsu-leak-session: a whole game of %d moves and every command, %lld boxes, the window closed\n",
                session.Moves(), static_cast<long long>(session.Boxes()));
    return 0;
}
