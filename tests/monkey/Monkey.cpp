// tipsu-monkey: random clicks and keys on every control of the real window,
// and ticks of its timer, with every box answered by a random button. After
// each event the table and the play controls must be sound; no refusal may
// reach a computer's move; the window must never crash or hang.
//
// The seed fixes the monkey's events, its answers and the window's deals, so
// a failure comes back with the same seed; it prints the recent events and
// the table, which is what one needs to follow it.

#include "ModalAnswerer.h"
#include "Application.h"
#include "Invariants.h"
#include "PlayInvariants.h"
#include "Texts.h"
#include "Tipsumain.h"
#include "WindowChecks.h"

#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <sched.h>

namespace {

using namespace tipsu;
using tipsu::test::ModalAnswerer;
using tipsu::test::ShownBox;
using Clock = std::chrono::steady_clock;

// The defaults and ranges named here are set again by hand in main, in the starting values and the
// minimums given to ParseNumber, so a change in one place needs the other.
constexpr const char* Usage =
    "usage: tipsu-monkey [--events N] [--seconds T] [--seed S]\n"
    "\n"
    "Sends N random events (default 20000) to the game's window on the\n"
    "offscreen platform: clicks on every control, keys, and ticks of the\n"
    "timer while it runs; every box gets a random answer. Checks the table\n"
    "and the play controls after each event; exit 1 at the first fault.\n"
    "With a time budget it stops at whichever comes first, the N events or\n"
    "the T seconds, and says how far it got.\n"
    "\n"
    "  --events N   events to send, at least 1\n"
    "  --seconds T  time budget in seconds, at least 1 (default none)\n"
    "  --seed S     seed of the monkey's choices, 0..4294967295 (default 1)\n"
    "  --help       show this text\n";

// An event with no end within this time, on an idle machine, is a hang.
constexpr int HangSeconds = 30;

// The hang's limit stretched by the load, as the suite's other waits are:
// one more share for every runnable task per core this process may use, up
// to ten times.
int StretchedHangSeconds()
{
    // Cores are those this process may run on, and one is assumed if the system will not say. With
    // a load of 8 on 4 cores the factor is 1 + 8/4 = 3, so the limit is 90 s; the cap of ten holds
    // it at 300 s.
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int usable = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
    double load = 0;
    if (getloadavg(&load, 1) != 1)
        load = 0;
    return static_cast<int>(HangSeconds * std::min(10.0, 1.0 + load / std::max(1, usable)));
}

// Tallies for the closing report, kept across every window the monkey opens. Boxes and refusals
// are not here, as watch_ counts those.
struct Figures {
    std::int64_t clicks = 0;
    std::int64_t keys = 0;
    std::int64_t ticks = 0;
    std::int64_t computerMoves = 0;  // ticks that changed the table
    std::int64_t wins = 0;
    std::int64_t stops = 0;
    std::int64_t newGames = 0;
    std::int64_t closes = 0;
    std::int64_t payouts = 0;
};

// What the monkey can do, with how often: stop and quit seldom enough that
// many games run to a winner. The controls are picked by name so
// that a click lands where the control is, on whatever is on top there.
enum class Kind { Click, Key, Tick };
// One row of the monkey's table. The control is looked up by a function at each use, not kept as a
// pointer, because OpenWindow replaces the window and its widgets. Rows of kind Tick and Key leave
// it empty.
struct Choice {
    const char* name;
    int weight;
    Kind kind;
    std::function<QWidget*(TfrmMain&)> control;
};

// The weights are relative and now add up to 410: a tick is drawn 144 times in 410, "btnStop"
// once. While the timer is stopped ticks are drawn again, which leaves 266 for the rest.
std::vector<Choice> Choices()
{
    return {
        {"tick", 144, Kind::Tick, {}},
        {"imKuvio1", 36, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.imKuvio1; }},
        {"imKuvio2", 36, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.imKuvio2; }},
        {"imKuvio3", 36, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.imKuvio3; }},
        {"btnUusi", 36, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.btnUusi; }},
        {"btnPass", 36, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.btnPass; }},
        {"btnNew", 12, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.btnNew; }},
        {"btnStop", 1, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.btnStop; }},
        {"btnQuit", 1, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.btnQuit; }},
        {"btnHelp", 2, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.btnHelp; }},
        {"imAbout", 2, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.imAbout; }},
        {"imMe", 4, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.imMe; }},
        {"imPlayer1", 4, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.imPlayer1; }},
        {"imPlayer2", 4, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.imPlayer2; }},
        {"imPlayer3", 4, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.imPlayer3; }},
        {"imPikku1", 4, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.imPikku1; }},
        {"imPikku2", 4, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.imPikku2; }},
        {"imPikku3", 4, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.imPikku3; }},
        {"imPikku4", 4, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.imPikku4; }},
        {"lblVuoro", 4, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.lblVuoro; }},
        {"lblNimi1", 4, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.lblNimi1; }},
        {"lblNimi2", 4, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.lblNimi2; }},
        {"lblNimi3", 4, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.lblNimi3; }},
        {"bvlKuviot", 4, Kind::Click, [](TfrmMain& w) -> QWidget* { return w.bvlKuviot; }},
        {"window", 4, Kind::Click, [](TfrmMain& w) -> QWidget* { return &w; }},
        {"key", 12, Kind::Key, {}},
    };
}

// Owns the window under test and drives it in one thread. Run sends the events, Step picks and
// performs each one, and boxes opened on the way are answered through the inspector set in the
// constructor.
class Monkey {
public:
    Monkey(std::uint32_t seed) : random_(seed), deal_(seed), choices_(Choices())
    {
        // The weights keep the order of choices_, so a number drawn from pick_ is an index into
        // choices_. Neither may change alone afterwards.
        std::vector<int> weights;
        for (const Choice& choice : choices_)
            weights.push_back(choice.weight);
        pick_ = std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
        // The inspector is told of each box, hands its text to watch_ and then queues a random
        // answer. It is set before the first window opens and holds this, so the object must stay
        // where it was built.
        answerer_.SetInspector([this](QMessageBox&, const ShownBox& shown) {
            watch_.Seen(shown.text);
            answerer_.Answer(PickAnswer(shown));
        });
        OpenWindow();
    }

    // Runs the events until the last one or the deadline; an empty string,
    // or the fault with where it happened. progress is told of each event
    // before it begins.
    std::string Run(std::int64_t events, Clock::time_point deadline,
                    const std::function<void(const std::string&)>& progress)
    {
        // The first window is checked before anything is sent, so a fault present from the start
        // is reported as event 0 and not blamed on a click.
        if (std::string broken = robust::BrokenWindow(*window_); !broken.empty())
            return Report(broken, 0);
        // The deadline is looked at only between events, so one that has begun is finished and
        // checked even if it runs past the budget.
        for (std::int64_t n = 1; n <= events && Clock::now() < deadline; ++n) {
            sent_ = n;
            // The event is not chosen yet, so the text can only name the one before it, as in
            // "event 12, after 11: click on btnNew".
            progress("event " + std::to_string(n) + ", after " + (recent_.empty() ? "none" : recent_.back()));
            // A copy, because the event changes the window's own table and both the tick check and
            // Count compare the two.
            const TableState before = window_->State();
            const std::int64_t winsBefore = watch_.Wins();
            std::string what = Step(before);
            // Remembered before the checks, so that the last line of a fault report is the event
            // that caused it.
            Remember(std::to_string(n) + ": " + what);
            QCoreApplication::sendPostedEvents();
            // Deferred deletes are asked for by type, since main never enters an event loop that
            // would carry them out. Without this, widgets given to deleteLater could pile up over
            // thousands of events.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            // A fault noted by watch_ comes first, then one from the tick. The window's own state
            // is checked last and only while it is open, since an event may rightly have closed
            // it.
            std::string broken = watch_.Failure().empty() ? tickFault_ : watch_.Failure();
            if (broken.empty() && window_->isVisible())
                broken = robust::BrokenWindow(*window_);
            if (!broken.empty())
                return Report(broken, n);
            // Must come before OpenWindow below, as it reads the table of the window that took the
            // event.
            Count(before, watch_.Wins() > winsBefore);
            if (!window_->isVisible()) {
                ++figures_.closes;
                OpenWindow();
                if (broken = robust::BrokenWindow(*window_); !broken.empty())
                    return Report(broken + " in a fresh window", n);
            }
        }
        return {};
    }

    const Figures& Results() const { return figures_; }
    std::int64_t Sent() const { return sent_; }
    const robust::BoxWatch& Boxes() const { return watch_; }

private:
    // Replaces the window, at the start and after each close. The deals go on from deal_ and do
    // not start over.
    void OpenWindow()
    {
        // watch_ lets go of the old window before it is destroyed, so it never holds a pointer to
        // a dead one. The reset comes first because a plain assignment would build the new window
        // while the old one still lived.
        watch_.SetWindow(nullptr);
        window_.reset();
        window_ = std::make_unique<TfrmMain>(deal_);
        window_->show();
        window_->activateWindow();
        QApplication::setActiveWindow(window_.get());
        watch_.SetWindow(window_.get());
    }

    // Performs one event and returns its description for the log. A drawn tick that cannot happen
    // is dropped and another choice drawn, so it uses up random numbers but no event.
    std::string Step(const TableState& before)
    {
        for (;;) {
            const Choice& choice = choices_[pick_(random_)];
            switch (choice.kind) {
            case Kind::Tick:
                // The timer only ticks while it runs.
                if (!window_->Ticker->Enabled())
                    continue;
                ++figures_.ticks;
                // The flag surrounds the call so that boxes opened inside it reach watch_ marked
                // as coming from a tick. DoThings is called directly, which spares the wait for
                // the timer.
                watch_.SetInTick(true);
                window_->DoThings();
                watch_.SetInTick(false);
                // A tick may leave the table as it was; only one that changes it counts as a
                // computer's move.
                if (before != window_->State()) {
                    // The human moves by clicks alone.
                    if (before.turn == HumanSeat || before.gameOn == 0)
                        tickFault_ = "a tick in the human's turn or with no game changed the table";
                    ++figures_.computerMoves;
                }
                return "tick in seat " + std::to_string(before.turn) + "'s turn";
            case Kind::Key:
                return PressKey();
            case Kind::Click:
                return Click(choice);
            }
        }
    }

    // Clicks a random point of the chosen control, but sends the click to the widget found there,
    // which may be another one lying on top.
    std::string Click(const Choice& choice)
    {
        ++figures_.clicks;
        QWidget* control = choice.control(*window_);
        // A point on the control, sent to whatever the window shows there,
        // as a real mouse would.
        const QPoint local(Uniform(0, std::max(0, control->width() - 1)), Uniform(0, std::max(0, control->height() - 1)));
        // The point goes from the control to the window and, at the click, on to the widget hit.
        // With the control at (100, 50), the point (5, 7) is (105, 57) in the window; a widget at
        // (90, 40) gets it as (15, 17).
        const QPoint inWindow = control == window_.get() ? local : control->mapTo(window_.get(), local);
        QWidget* hit = window_->childAt(inWindow);
        // childAt finds nothing where the window's bare surface shows, or where the control is
        // hidden, and then the window itself takes the click.
        if (hit == nullptr)
            hit = window_.get();
        const Qt::MouseButton button = Uniform(0, 9) == 0 ? Qt::RightButton : Qt::LeftButton;
        // The text is made before the click, because the click runs the game's handlers and NameOf
        // needs the widget as it was.
        std::string what = std::string(button == Qt::LeftButton ? "click" : "right click") + " on " + choice.name;
        if (hit != control)
            what += " (hits " + NameOf(hit) + ")";
        QTest::mouseClick(hit, button, Qt::NoModifier, hit->mapFrom(window_.get(), inWindow));
        return what;
    }

    // Sends one of ten keys, each as likely as the others, to the widget that has the focus.
    std::string PressKey()
    {
        ++figures_.keys;
        static constexpr std::pair<Qt::Key, const char*> Keys[] = {
            {Qt::Key_Tab, "Tab"},       {Qt::Key_Backtab, "Backtab"}, {Qt::Key_Space, "Space"},
            {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"},     {Qt::Key_Escape, "Escape"},
            {Qt::Key_Up, "Up"},         {Qt::Key_Down, "Down"},       {Qt::Key_Left, "Left"},
            {Qt::Key_Right, "Right"},
        };
        const auto& [key, name] = Keys[Uniform(0, std::size(Keys) - 1)];
        QWidget* focus = QApplication::focusWidget();
        // The focus may be nowhere or in another top-level window; the key then goes to the game's
        // window.
        QWidget* target = focus != nullptr && focus->window() == window_.get() ? focus : window_.get();
        const std::string what = std::string("key ") + name + " on " + NameOf(target);
        QTest::keyClick(target, key);
        return what;
    }

    // One box in ten gets Escape, one in ten is closed by its frame, and the rest get one of their
    // buttons evenly, so each of two buttons has a share of 40 %. The draws come from random_,
    // like the events, so boxes shift what follows under a given seed.
    QString PickAnswer(const ShownBox& shown)
    {
        const int roll = Uniform(0, 9);
        if (roll == 0)
            return ModalAnswerer::EscapeKey;
        if (roll == 1)
            return ModalAnswerer::CloseWindow;
        if (shown.buttons.isEmpty())
            return {};
        return shown.buttons[Uniform(0, static_cast<int>(shown.buttons.size()) - 1)];
    }

    std::string NameOf(QWidget* widget)
    {
        // The test for an empty function skips the tick and key rows, as calling one would throw.
        // A widget outside the table goes by its class name.
        for (const Choice& choice : choices_)
            if (choice.control && choice.control(*window_) == widget)
                return choice.name;
        return widget->metaObject()->className();
    }

    // Works out what the event did by comparing the table before and after it. Called once for
    // each event that passed the checks.
    void Count(const TableState& before, bool winnerShown)
    {
        const TableState& after = window_->State();
        // The turn must be the same, or the figures of two different turns would be compared.
        if (after.wonThisTurn > before.wonThisTurn && after.turn == before.turn)
            ++figures_.payouts;
        // A game that ends counts as won if watch_ saw a winner during this event, otherwise as
        // stopped.
        if (before.gameOn == 1 && after.gameOn == 0)
            ++(winnerShown ? figures_.wins : figures_.stops);
        if (before.gameOn == 0 && after.gameOn == 1)
            ++figures_.newGames;
    }

    // Both ends are included and low must not exceed high, which is why callers with a size clamp
    // it to at least 0.
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // Keeps the last 40 events, oldest first, so a long run neither grows in memory nor floods the
    // report.
    void Remember(std::string what)
    {
        recent_.push_back(std::move(what));
        if (recent_.size() > 40)
            recent_.pop_front();
    }

    std::string Report(const std::string& broken, std::int64_t n)
    {
        std::string out = broken + " after event " + std::to_string(n) + "\nlast events:\n";
        for (const std::string& line : recent_)
            out += "  " + line + "\n";
        if (window_)
            out += DescribeTable(window_->State());
        return out;
    }

    // Drives events, points, keys and answers. Dealing has a generator of its own, started from
    // the same seed, so the monkey's draws do not disturb the cards.
    std::mt19937 random_;
    // The deals of every window the monkey opens, one generator for all.
    ClockRandom deal_;
    std::vector<Choice> choices_;
    std::discrete_distribution<std::size_t> pick_;
    ModalAnswerer answerer_{nullptr, 0};
    robust::BoxWatch watch_;
    // Declared after deal_, answerer_ and watch_, so it is destroyed before them and they outlast
    // the window that uses them.
    std::unique_ptr<TfrmMain> window_;
    Figures figures_;
    std::int64_t sent_ = 0;
    // Set by Step and read by Run right after the same event. It is never cleared, since the first
    // fault ends the run.
    std::string tickFault_;
    std::deque<std::string> recent_;
};

// The offscreen platform warns of every box it cannot size; thousands of
// lines of that would hide what matters.
QtMessageHandler previousHandler = nullptr;

// Drops that one warning and passes all other messages to the handler that was in place before.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    if (previousHandler != nullptr)
        previousHandler(type, context, message);
}

// Exit code 2 marks a wrong command line, apart from 1 for a fault or a hang.
int UsageError(const std::string& message)
{
    std::fprintf(stderr, "tipsu-monkey: %s\n(see tipsu-monkey --help)\n", message.c_str());
    return 2;
}

// Takes the text only if all of it is a number of at least min: "20x" stops short of the end,
// 4294967296 overflows a 32-bit seed, and an empty text has no digits. On failure value keeps what
// it had.
template <typename Number>
bool ParseNumber(std::string_view text, Number min, Number& value)
{
    Number parsed{};
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, parsed);
    if (text.empty() || error != std::errc() || ptr != end || parsed < min)
        return false;
    value = parsed;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // A monkey on a real desktop would take the mouse from its user.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built only after the platform is set above, because Qt reads QT_QPA_PLATFORM when the
    // application object is made.
    Application app(argc, argv);
    previousHandler = qInstallMessageHandler(QuietHandler);

    std::int64_t events = 20000;
    std::int64_t budget = 0;  // seconds; none
    std::uint32_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            std::fputs(Usage, stdout);
            return 0;
        }
        // Past this check the option is one of three, so the last branch of the choice below can
        // take it for --seed.
        if (arg != "--events" && arg != "--seconds" && arg != "--seed")
            return UsageError("unknown option '" + std::string(arg) + "'");
        if (i + 1 >= argc)
            return UsageError(std::string(arg) + " needs a value");
        const std::string_view value = argv[++i];
        const bool parsed = arg == "--events"    ? ParseNumber<std::int64_t>(value, 1, events)
                            : arg == "--seconds" ? ParseNumber<std::int64_t>(value, 1, budget)
                                                 : ParseNumber<std::uint32_t>(value, 0, seed);
        // The upper limit keeps the deadline in range: a billion seconds is 10^18 ns, and a 64-bit
        // count of nanoseconds ends near 9.2 * 10^18.
        if (!parsed || budget > 1'000'000'000)
            return UsageError("bad value '" + std::string(value) + "' for " + std::string(arg));
    }

    // The watchdog: an event that never ends is a hang, and a hang must fail
    // with the event that caused it, not wait for a time limit outside.
    std::mutex mutex;
    // Written by the main thread and read by the watchdog, both under the mutex. The first value
    // covers the building of the window, before any event.
    std::string current = "start-up";
    // The clock's raw count, atomic so the watchdog can read it without the lock. It is renewed as
    // each event begins, so the idle time is how long the present event has run.
    std::atomic<std::int64_t> lastEnd{Clock::now().time_since_epoch().count()};
    std::atomic<bool> done{false};
    const int hangSeconds = StretchedHangSeconds();
    std::thread watchdog([&] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const auto idle = Clock::now() - Clock::time_point(Clock::duration(lastEnd.load()));
            if (idle > std::chrono::seconds(hangSeconds)) {
                std::lock_guard lock(mutex);
                std::fprintf(stderr, "tipsu-monkey: hang: no end in %d s of the event after \"%s\"\n", hangSeconds,
                             current.c_str());
                // Ends the process at once with no destructors, since the main thread is stuck and
                // could not be joined.
                std::_Exit(1);
            }
        }
    });

    const auto start = Clock::now();
    const auto deadline = budget > 0 ? start + std::chrono::seconds(budget) : Clock::time_point::max();
    Monkey monkey(seed);
    const std::string failure = monkey.Run(events, deadline, [&](const std::string& what) {
        std::lock_guard lock(mutex);
        current = what;
        lastEnd = Clock::now().time_since_epoch().count();
    });
    // Taken before the join, which may wait up to 200 ms for the watchdog to wake and would spoil
    // the rate.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Must be set before the join, or the watchdog would loop on and the join would not return.
    done = true;
    watchdog.join();

    if (!failure.empty()) {
        std::fprintf(stderr, "tipsu-monkey: seed %u: %s\n", seed, failure.c_str());
        return 1;
    }
    const Figures& f = monkey.Results();
    // With no fault, fewer events than asked for means that the time budget ran out first.
    if (monkey.Sent() < events)
        std::printf("tipsu-monkey: seed %u, %lld of %lld events in the budget of %lld s (%.0f a second), no fault\n",
                    seed, static_cast<long long>(monkey.Sent()), static_cast<long long>(events),
                    static_cast<long long>(budget), static_cast<double>(monkey.Sent()) / seconds);
    else
        std::printf("tipsu-monkey: seed %u, %lld events in %.1f s, no fault\n", seed, static_cast<long long>(events),
                    seconds);
    std::printf("  clicks %lld, keys %lld, ticks %lld (computer moves %lld)\n", static_cast<long long>(f.clicks),
                static_cast<long long>(f.keys), static_cast<long long>(f.ticks),
                static_cast<long long>(f.computerMoves));
    std::printf("  boxes answered %lld, of them refusals %lld\n", static_cast<long long>(monkey.Boxes().Boxes()),
                static_cast<long long>(monkey.Boxes().Refusals()));
    std::printf("  games won %lld, stopped %lld, new games %lld, windows closed %lld, payouts %lld\n",
                static_cast<long long>(f.wins), static_cast<long long>(f.stops), static_cast<long long>(f.newGames),
                static_cast<long long>(f.closes), static_cast<long long>(f.payouts));
    return 0;
}
