// Opens one of the game's own boxes over the real game window, through the
// window operation the rules call, so that a test can see where each kind of
// box opens under a real window manager. The game is dealt as at start-up;
// the seat to move is set first, as a payout goes to the seat to move.
//
//   tipsu-box-kinds payout|bankrupt|won SEAT
//
// Prints "shown" when the box has closed, and ends.

#include "Application.h"
#include "Texts.h"
#include "Tipsumain.h"

#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    tipsu::Application app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: tipsu-box-kinds payout|bankrupt|won SEAT\n");
        return 2;
    }
    const std::string kind = argv[1];
    const int seat = std::atoi(argv[2]);
    namespace texts = tipsu::texts;
    const bool human = seat == tipsu::HumanSeat;
    const std::string_view name = human ? std::string_view() : tipsu::OpponentNames[static_cast<size_t>(seat)];
    std::string text;
    tipsu::MessageKind messageKind = tipsu::MessageKind::Winner;
    if (kind == "payout") {
        text = std::string(texts::Payout[1]);
        messageKind = tipsu::MessageKind::Payout;
    } else if (kind == "bankrupt") {
        text = human ? std::string(texts::HumanBankrupt) : texts::FillName(texts::SeatBankrupt, name);
        messageKind = tipsu::MessageKind::Bankrupt;
    } else {
        text = human ? std::string(texts::HumanWon) : texts::FillName(texts::SeatWon, name);
    }

    // The table is laid out by hand below; the deal itself does not matter.
    tipsu::ClockRandom random;
    tipsu::TfrmMain window(random);
    window.show();
    QTimer::singleShot(700, &window, [&] {
        window.GameRules().State().turn = seat;
        window.SetTickerEnabled(false);
        window.ShowMessage(text, messageKind, seat);
        std::printf("shown\n");
        std::fflush(stdout);
        window.close();
    });
    return app.exec();
}
