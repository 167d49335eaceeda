// tipsu-bench-session: the memory of a long session. The game's own window
// and application object, in the X server named by DISPLAY (bench/session.sh
// starts Xvfb and a window manager), played without pause: the human's moves
// are clicks on the real buttons and table piles, chosen by the opponents'
// policy; every box is painted on the screen and then answered with its own
// button; the computers move on direct calls of the tick handler, so a session
// of a thousand boxes takes seconds rather than an afternoon. Every whole game
// is followed by "Uusi peli"; along the way the human asks for the rules and
// the about text, draws with a card in hand (a refusal) and answers a stop
// with "Ei".
//
// The resident set (VmRSS of /proc/self/status) is sampled after every box.
// Printed: the samples every 100 boxes, the start (after the first whole
// game, the warm level of a session), the end, the largest sample and the
// ratios end/start and largest/start.
//
//   tipsu-bench-session [--boxes N] [--games N] [--seed S]   (defaults 1200, 40, 1)

#include "Application.h"
#include "Opponent.h"
#include "RandomSource.h"
#include "Tipsumain.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace tipsu;

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

struct Sample {
    long boxes;
    long games;
    double seconds;
    long rssKb;
};

// Answers every modal box once it has been painted: the stop question with
// "Ei", every other box with its default button.
class Answerer : public QObject {
public:
    long boxes = 0;
    // Whether the next stop question is answered "Kyllä".
    bool confirmStop = false;
    std::vector<Sample> samples;
    const long* games = nullptr;
    QElapsedTimer clock;

    Answerer()
    {
        poll_.setInterval(1);
        connect(&poll_, &QTimer::timeout, this, &Answerer::Poll);
        poll_.start();
        clock.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == box_ && event->type() == QEvent::Paint)
            painted_ = true;
        return QObject::eventFilter(watched, event);
    }

private:
    void Poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        if (box != box_) {
            box_ = box;
            painted_ = false;
            box->installEventFilter(this);
            return;
        }
        if (!painted_)
            return;
        QAbstractButton* answer = box->defaultButton();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("Ei") && !confirmStop)
                answer = button;
        confirmStop = false;
        box->removeEventFilter(this);
        box_ = nullptr;
        ++boxes;
        answer->click();
        samples.push_back({boxes, *games, static_cast<double>(clock.elapsed()) / 1000.0, ResidentKb()});
    }

    QTimer poll_;
    QPointer<QMessageBox> box_;
    bool painted_ = false;
};

long ArgOr(int argc, char** argv, const char* name, long fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::strtol(argv[i + 1], nullptr, 10);
    return fallback;
}

}  // namespace

int main(int argc, char** argv)
{
    const long wantedBoxes = ArgOr(argc, argv, "--boxes", 1200);
    const long wantedGames = ArgOr(argc, argv, "--games", 40);
    const auto seed = static_cast<std::uint32_t>(ArgOr(argc, argv, "--seed", 1));

    Application app(argc, argv);
    const long beforeWindowKb = ResidentKb();
    ClockRandom deal(seed);
    TfrmMain frmMain(deal);
    // Ticks are made by hand below, each one where a tick of the timer would
    // come; the timer itself keeps running and calling nothing.
    QObject::disconnect(frmMain.Ticker, &Timer::tick, &frmMain, &TfrmMain::DoThings);
    frmMain.show();
    QElapsedTimer waited;
    waited.start();
    while (!(frmMain.windowHandle() && frmMain.windowHandle()->isExposed()) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!frmMain.windowHandle() || !frmMain.windowHandle()->isExposed()) {
        std::fprintf(stderr, "tipsu-bench-session: the window was never exposed\n");
        return 2;
    }
    QCoreApplication::processEvents();
    const long shownKb = ResidentKb();

    long games = 0;
    Answerer answerer;
    answerer.games = &games;
    ClockRandom policy(seed);
    const TableState& s = frmMain.State();
    long moves = 0;
    long movesThisGame = 0;
    constexpr long MoveCap = 10000;
    long firstGameSample = -1;

    QWidget* const piles[] = {frmMain.imKuvio1, frmMain.imKuvio2, frmMain.imKuvio3};
    while (games < wantedGames || answerer.boxes < wantedBoxes) {
        QCoreApplication::processEvents();
        if (s.gameOn == 0) {
            ++games;
            if (firstGameSample < 0)
                firstGameSample = static_cast<long>(answerer.samples.size()) - 1;
            movesThisGame = 0;
            QTest::mouseClick(frmMain.btnNew, Qt::LeftButton);
            continue;
        }
        ++moves;
        if (++movesThisGame > MoveCap) {
            // A game that goes round and round is stopped, as a player would.
            answerer.confirmStop = true;
            QTest::mouseClick(frmMain.btnStop, Qt::LeftButton);
            continue;
        }
        if (s.turn != HumanSeat) {
            frmMain.DoThings();
            continue;
        }
        // Now and then the other boxes a player opens.
        switch (moves % 23) {
        case 3: QTest::mouseClick(frmMain.btnHelp, Qt::LeftButton); continue;
        case 9: QTest::mouseClick(frmMain.imAbout, Qt::LeftButton); continue;
        case 15: QTest::mouseClick(frmMain.btnStop, Qt::LeftButton); continue;
        default: break;
        }
        if (s.cardInHand == 1) {
            if (moves % 5 == 0)
                QTest::mouseClick(frmMain.btnUusi, Qt::LeftButton);  // refused: place the card first
            QTest::mouseClick(piles[ChoosePlacement(s, policy)], Qt::LeftButton);
        } else if (ChooseDrawOrPass(s) == TurnMove::Draw) {
            QTest::mouseClick(frmMain.btnUusi, Qt::LeftButton);
        } else {
            QTest::mouseClick(frmMain.btnPass, Qt::LeftButton);
        }
    }
    QCoreApplication::processEvents();

    const std::vector<Sample>& samples = answerer.samples;
    if (samples.empty() || firstGameSample < 0) {
        std::fprintf(stderr, "tipsu-bench-session: no box was answered\n");
        return 2;
    }
    const Sample& start = samples[static_cast<std::size_t>(firstGameSample)];
    const Sample& end = samples.back();
    const Sample& largest =
        *std::max_element(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.rssKb < b.rssKb; });
    auto mb = [](long kb) { return static_cast<double>(kb) / 1024.0; };

    std::printf("Long session: %ld boxes answered, %ld whole games, %ld moves in %.1f s\n", end.boxes, games, moves,
                end.seconds);
    std::printf("resident set: %.1f MB before the window, %.1f MB with the window shown\n", mb(beforeWindowKb),
                mb(shownKb));
    std::printf("\n| %6s | %5s | %7s | %8s |\n", "boxes", "games", "seconds", "RSS MB");
    std::printf("|--------|-------|---------|----------|\n");
    for (const Sample& sample : samples)
        if (sample.boxes == 1 || sample.boxes % 100 == 0 || &sample == &start || &sample == &end)
            std::printf("| %6ld | %5ld | %7.1f | %8.1f |\n", sample.boxes, sample.games, sample.seconds,
                        mb(sample.rssKb));
    std::printf("\nstart (after the first whole game, box %ld): %.1f MB\n", start.boxes, mb(start.rssKb));
    std::printf("end: %.1f MB = %.3fx the start\n", mb(end.rssKb),
                static_cast<double>(end.rssKb) / static_cast<double>(start.rssKb));
    std::printf("largest sample: %.1f MB at box %ld = %.3fx the start\n", mb(largest.rssKb), largest.boxes,
                static_cast<double>(largest.rssKb) / static_cast<double>(start.rssKb));
    return 0;
}
