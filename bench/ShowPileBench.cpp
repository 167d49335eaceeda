// tipsu-bench-window: one pile redrawn and put on the screen, as the rules ask
// for after every draw and placement. A real main window, shown on Qt's
// offscreen platform so that the repaint really paints: the "paints/op"
// counter tells how many paint events the pile's control received per call.

#include "Application.h"
#include "Tipsumain.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWindow>

#include <cstdint>
#include <cstdio>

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
    for (auto _ : bench)
        window->ShowPile(pile, style);
    window->PileImage(pile)->removeEventFilter(&counter);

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

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    tipsu::Application app(argc, argv);
    TfrmMain frmMain;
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

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
