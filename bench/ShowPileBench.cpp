// tipsu-bench-window: one pile, or one card in hand, redrawn and put on the
// screen, as the rules ask for after every draw and placement. A real main
// window, on Qt's offscreen platform unless QT_QPA_PLATFORM names another
// (bench/showpile.sh runs it both offscreen and in Xvfb with a window
// manager, where every repaint goes to the X server). The "paints/op"
// counter tells how many paint events the control received per call; each
// call is also timed alone, for its median and its worst ("median_us",
// "worst_us").

#include "Application.h"
#include "Tipsumain.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

using tipsu::TfrmMain;

TfrmMain* window = nullptr;

class PaintCounter : public QObject {
public:
    std::int64_t paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Times every call alone and reports the median and the worst of them.
class CallTimes {
public:
    using Clock = std::chrono::steady_clock;
    void Add(Clock::duration took) { times_.push_back(took); }
    void Report(benchmark::State& bench)
    {
        if (times_.empty())
            return;
        std::sort(times_.begin(), times_.end());
        auto us = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
        bench.counters["median_us"] = us(times_[times_.size() / 2]);
        bench.counters["worst_us"] = us(times_.back());
    }

private:
    std::vector<Clock::duration> times_;
};

// pile, style, and the stock size to draw (0: as dealt).
void ShowPile(benchmark::State& bench)
{
    const auto pile = static_cast<std::int32_t>(bench.range(0));
    const auto style = static_cast<std::int32_t>(bench.range(1));
    const auto size = static_cast<std::int32_t>(bench.range(2));

    tipsu::TableState& state = window->GameRules().State();
    const tipsu::TableState saved = state;
    if (size > 0)
        state.pileSize[pile] = size;  // only the count and the backs are drawn

    PaintCounter counter;
    window->PileImage(pile)->installEventFilter(&counter);
    CallTimes times;
    for (auto _ : bench) {
        const auto start = CallTimes::Clock::now();
        window->ShowPile(pile, style);
        times.Add(CallTimes::Clock::now() - start);
    }
    window->PileImage(pile)->removeEventFilter(&counter);
    times.Report(bench);

    state = saved;
    window->ShowPile(pile, style);
    bench.counters["paints/op"] =
        benchmark::Counter(static_cast<double>(counter.paints), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ShowPile)
    ->ArgNames({"pile", "style", "cards"})
    ->Args({0, 1, 0})    // a table pile: its top card and count
    ->Args({3, 0, 0})    // a computer's stock as dealt: three backs
    ->Args({6, 0, 0})    // the human's, under the turn marker
    ->Args({6, 0, 51});  // the largest stock there can be: eleven backs

// Table pile 0 redrawn with the keyboard's focus ring round it (1) or round
// "Uusi kortti" (0): the ring is a sibling drawn over the pile's edge.
void ShowPileInTheRing(benchmark::State& bench)
{
    QWidget* focus = bench.range(0) == 1 ? static_cast<QWidget*>(window->imKuvio1) : window->btnUusi;
    focus->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    if (window->tableFocus->Ring()->geometry().center() != focus->geometry().center()) {
        bench.SkipWithError("the ring is not round the focus");
        return;
    }
    auto* ring = const_cast<tipsu::FocusRing*>(window->tableFocus->Ring());
    PaintCounter counter;
    PaintCounter ringCounter;
    window->imKuvio1->installEventFilter(&counter);
    ring->installEventFilter(&ringCounter);
    CallTimes times;
    for (auto _ : bench) {
        const auto start = CallTimes::Clock::now();
        window->ShowPile(0, 1);
        times.Add(CallTimes::Clock::now() - start);
    }
    window->imKuvio1->removeEventFilter(&counter);
    ring->removeEventFilter(&ringCounter);
    times.Report(bench);
    window->btnUusi->setFocus(Qt::OtherFocusReason);
    bench.counters["paints/op"] =
        benchmark::Counter(static_cast<double>(counter.paints), benchmark::Counter::kAvgIterations);
    bench.counters["ring_paints/op"] =
        benchmark::Counter(static_cast<double>(ringCounter.paints), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ShowPileInTheRing)->ArgName("ringed")->Arg(0)->Arg(1);

// seat and ordinal of a card in hand: the card and its "1." to "3.", drawn
// at full size and shown at half.
void ShowHandCard(benchmark::State& bench)
{
    const auto seat = static_cast<std::int32_t>(bench.range(0));
    const auto ordinal = static_cast<std::int32_t>(bench.range(1));
    PaintCounter counter;
    window->PileImage(7 + seat)->installEventFilter(&counter);
    CallTimes times;
    for (auto _ : bench) {
        const auto start = CallTimes::Clock::now();
        window->ShowHandCard(seat, tipsu::Bells, ordinal);
        times.Add(CallTimes::Clock::now() - start);
    }
    window->PileImage(7 + seat)->removeEventFilter(&counter);
    times.Report(bench);
    bench.counters["paints/op"] =
        benchmark::Counter(static_cast<double>(counter.paints), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ShowHandCard)
    ->ArgNames({"seat", "ordinal"})
    ->Args({3, 0})   // the human's first card
    ->Args({0, 2});  // Tipsu's third

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tipsu::Application app(argc, argv);
    // The same deal in every run, so that runs measure the same stocks.
    tipsu::ClockRandom deal(1);
    TfrmMain frmMain(deal);
    // No tick may move a computer opponent while the table is measured.
    frmMain.SetTickerEnabled(false);
    frmMain.show();
    QElapsedTimer waited;
    waited.start();
    while (!(frmMain.windowHandle() && frmMain.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!frmMain.windowHandle() || !frmMain.windowHandle()->isExposed()) {
        std::fprintf(stderr, "tipsu-bench-window: the window was never exposed\n");
        return 1;
    }
    QCoreApplication::processEvents();
    window = &frmMain;
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
