// Plays the real game from inside its process while the injector makes
// allocations fail, and judges what follows. At every quiet moment (no box
// open, no handler running) it compares each pile's, each hand card's
// picture, the turn marker and the play buttons with the rules' table, which
// the game answers as its "tableState" property. Once the planned failures
// have been made it plays on for a while and writes one verdict to the
// report, then ends the game itself:
//   verdict played-on box|nobox   the game went on, screen in step
//   verdict freeze                nothing moved for FreezeMs
//   verdict out-of-step WHAT      a picture or control differs from the rules
// A crash, a clean end or a hang the harness sees from outside.
//
// Environment: TIPSU_FAIL_TARGET random (the default: armed by SIGUSR1), or
// message, yesno, help, pass, timer: the move made right after arming, or
// anybox: one of the box-making moves at random;
// TIPSU_FAIL_WARMUP the moves played before it; TIPSU_FAIL_SEED;
// TIPSU_FAIL_HOLD_STEPS how many of its 40 ms steps a box stays open.

#include "ExpectedPictures.h"
#include "FailInject.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include <unistd.h>

namespace {

constexpr int StepMs = 40;
constexpr int SettleMs = 300;   // after the failures, before the first check
constexpr int PlayOnMs = 4000;  // the game must go on this long
constexpr int FreezeMs = 3500;  // and never stand still this long

struct Table {
    int gameOn = 0, turn = 0, cardInHand = 0, handCard = 0, drawn = 0, marker = 0, buttons = 0;
    int size[7] = {};
    int top[7] = {};
};

bool Parse(const QString& text, Table& t)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 14)
        return false;
    int* head[] = {&t.gameOn, &t.turn, &t.cardInHand, &t.handCard, &t.drawn, &t.marker, &t.buttons};
    for (int i = 0; i < 7; ++i)
        *head[i] = parts[i].toInt();
    for (int p = 0; p < 7; ++p) {
        t.size[p] = parts[7 + p].section(QLatin1Char(':'), 0, 0).toInt();
        t.top[p] = parts[7 + p].section(QLatin1Char(':'), 1, 1).toInt();
    }
    return true;
}

class Driver {
public:
    Driver()
    {
        const char* target = std::getenv("TIPSU_FAIL_TARGET");
        target_ = target != nullptr ? target : "random";
        if (const char* warmup = std::getenv("TIPSU_FAIL_WARMUP"))
            warmup_ = std::atoi(warmup);
        if (const char* hold = std::getenv("TIPSU_FAIL_HOLD_STEPS"))
            holdSteps_ = std::atoi(hold);
        if (const char* seed = std::getenv("TIPSU_FAIL_SEED"))
            random_.seed(static_cast<unsigned>(std::atol(seed)));
        timer_.setInterval(StepMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
        timer_.start();
    }

private:
    void Step()
    {
        const failinject::Quiet quiet;
        QWidget* game = Game();
        if (game == nullptr)
            return;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // A box waits for its answer, which the driver gives: no freeze.
            lastChange_.restart();
            AnswerBox(modal);
            return;
        }
        boxSeenSteps_ = 0;
        const QString text = game->property("tableState").toString();
        Table table;
        if (!Parse(text, table))
            return;
        if (text != lastState_) {
            lastState_ = text;
            lastChange_.restart();
        }
        const bool failed = failinject::FailuresPlanned() > 0 &&
                            failinject::FailuresMade() >= failinject::FailuresPlanned();
        if (failed && !afterFailure_.isValid())
            afterFailure_.start();
        if (!failed || afterFailure_.elapsed() >= SettleMs) {
            const QString mismatch = Mismatch(game, table);
            if (!mismatch.isEmpty())
                Verdict(QStringLiteral("out-of-step ") + (failed ? QString() : QStringLiteral("before-failure ")) +
                        mismatch + QStringLiteral(" [") + text + QLatin1Char(']'));
        }
        if (failed) {
            if (lastChange_.elapsed() >= FreezeMs)
                Verdict(QStringLiteral("freeze [") + text + QLatin1Char(']'));
            if (afterFailure_.elapsed() >= PlayOnMs && changesAfter_ > 0)
                Verdict(QStringLiteral("played-on ") + (errorBox_ ? QStringLiteral("box") : QStringLiteral("nobox")));
        }
        if (failed && text != stateAtCount_) {
            stateAtCount_ = text;
            ++changesAfter_;
        }
        Move(game, table);
    }

    static QWidget* Game()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->property("tableState").isValid() && window->isVisible())
                return window;
        return nullptr;
    }

    void AnswerBox(QWidget* modal)
    {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // A box is read for a moment, as a player would.
        if (box == nullptr || ++boxSeenSteps_ < holdSteps_)
            return;
        boxSeenSteps_ = 0;
        if (box->icon() == QMessageBox::Critical && !errorBox_) {
            errorBox_ = true;
            const QByteArray line = "box " + box->text().toUtf8() + "\n";
            failinject::Report(line.constData(), static_cast<int>(line.size()));
        }
        QAbstractButton* answer = box->defaultButton();
        // "Ei" mostly: a stopped game is one more path, not every path.
        if (box->escapeButton() != nullptr && Chance(80))
            answer = box->escapeButton();
        if (answer != nullptr) {
            Press(answer, armAtAnswer_, true);
            armAtAnswer_ = false;
        }
    }

    bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(random_) < percent; }

    // Every move is made from an event of its own: a box it opens runs a
    // loop of its own, and Qt delivers no timer's tick while that same
    // timer's last one is still being handled.
    template <class F>
    static void Later(F&& move)
    {
        QTimer::singleShot(0, qApp, std::forward<F>(move));
    }

    // Presses the button as a click does, arming the injector just before.
    // A click on the game window waits while a box is open, as a player's
    // must: a box opened since the move was chosen (a computer's payout)
    // holds the window, and a press from here would go past it.
    void Press(QAbstractButton* pressed, bool arm, bool onBox)
    {
        QPointer<QAbstractButton> button = pressed;
        Later([this, button, arm, onBox] {
            if (button == nullptr)
                return;
            if (!onBox && QApplication::activeModalWidget() != nullptr) {
                if (arm)
                    targetDone_ = false;
                return;
            }
            if (arm)
                failinject::Arm();
            const failinject::Counted counted;
            button->click();
        });
    }

    void Click(QWidget* game, const char* name, bool arm = false)
    {
        if (auto* button = game->findChild<QAbstractButton*>(QLatin1String(name)))
            Press(button, arm, false);
    }

    void Invoke(QWidget* game, const char* slot)
    {
        QPointer<QWidget> target = game;
        Later([target, slot] {
            if (target == nullptr || QApplication::activeModalWidget() != nullptr)
                return;
            const failinject::Counted counted;
            QMetaObject::invokeMethod(target, slot, Qt::DirectConnection);
        });
    }

    // The planned move once its moment has come; a random move otherwise.
    void Move(QWidget* game, const Table& t)
    {
        const bool human = t.gameOn == 1 && t.turn == 3;
        if (target_ != "random" && !targetDone_ && moves_ >= warmup_) {
            const char* click = nullptr;
            if (target_ == "message" && human && t.cardInHand == 1)
                click = "btnPass";
            else if (target_ == "yesno" && t.gameOn == 1)
                click = "btnStop";
            else if (target_ == "help")
                click = "btnHelp";
            else if (target_ == "pass" && human && t.cardInHand == 0 && t.drawn > 0 && t.size[0] > 0 &&
                     t.size[1] > 0 && t.size[2] > 0)
                click = "btnPass";
            else if (target_ == "timer" && t.gameOn == 1 && t.turn != 3)
                click = "btnHelp";
            else if (target_ == "anybox") {
                const char* boxes[] = {"btnHelp", t.gameOn == 1 ? "btnStop" : "btnNew",
                                       human && t.cardInHand == 1 ? "btnPass" : "btnHelp"};
                click = boxes[std::uniform_int_distribution<int>(0, 2)(random_)];
            }
            if (click != nullptr) {
                targetDone_ = true;
                armAtAnswer_ = target_ == "timer";
                Click(game, click, !armAtAnswer_);
                return;
            }
        }
        ++moves_;
        if (t.gameOn == 0) {
            Click(game, "btnNew");
            return;
        }
        if (t.turn != 3) {
            // The computers move on the game's own timer; now and then the
            // player opens a box meanwhile.
            if (Chance(2))
                Click(game, Chance(50) ? "btnHelp" : "btnStop");
            return;
        }
        const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
        if (roll < 2)
            Click(game, "btnHelp");
        else if (roll < 3)
            Invoke(game, "AboutText");
        else if (roll < 5)
            Click(game, "btnStop");
        else if (t.cardInHand == 1 || roll < 10) {
            static const char* const piles[] = {"Kuva1", "Kuva2", "Kuva3"};
            Invoke(game, piles[std::uniform_int_distribution<int>(0, 2)(random_)]);
        } else if (t.drawn < 3 && roll < 60)
            Click(game, "btnUusi");
        else
            Click(game, "btnPass");
    }

    QString Mismatch(QWidget* game, const Table& t) const
    {
        static const char* const pileNames[] = {"imKuvio1",  "imKuvio2",  "imKuvio3", "imPlayer1",
                                                "imPlayer2", "imPlayer3", "imMe"};
        static const char* const handNames[] = {"imPikku1", "imPikku2", "imPikku3", "imPikku4"};
        for (int p = 0; p < 7; ++p) {
            auto* control = game->findChild<QWidget*>(QLatin1String(pileNames[p]));
            if (control == nullptr)
                return QStringLiteral("no control ") + QLatin1String(pileNames[p]);
            const QImage seen = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage expected = (p < 3 ? tipsu::expected::TablePile(lists_, t.top[p], t.size[p])
                                           : tipsu::expected::Stock(lists_, t.size[p]))
                                        .convertToFormat(QImage::Format_RGB32);
            const QString difference = tipsu::expected::FirstDifference(seen, expected);
            if (!difference.isEmpty())
                return QLatin1String(pileNames[p]) + QStringLiteral(": ") + difference;
        }
        for (int seat = 0; seat < 4; ++seat) {
            auto* control = game->findChild<QWidget*>(QLatin1String(handNames[seat]));
            if (control == nullptr)
                return QStringLiteral("no control ") + QLatin1String(handNames[seat]);
            const bool holds = seat == t.turn && t.cardInHand == 1;
            const QImage expected = holds ? tipsu::expected::HandCard(lists_, t.handCard, t.drawn - 1)
                                          : tipsu::expected::Blank(80, 100);
            if (!tipsu::expected::IsHalfSizeOf(control->grab().toImage(), expected))
                return QLatin1String(handNames[seat]) + (holds ? QStringLiteral(": not the card in hand")
                                                               : QStringLiteral(": not blank"));
        }
        auto* marker = game->findChild<QWidget*>(QStringLiteral("lblVuoro"));
        if (marker == nullptr || marker->isVisible() != (t.marker == 1))
            return QStringLiteral("turn marker shown %1, the rules say %2").arg(marker && marker->isVisible()).arg(t.marker);
        if (t.gameOn == 1) {
            const QWidget* stock = game->findChild<QWidget*>(QLatin1String(pileNames[3 + t.turn]));
            if (stock != nullptr && marker->pos() != stock->pos() - QPoint(0, 5))
                return QStringLiteral("turn marker not at seat %1").arg(t.turn);
        }
        for (const char* name : {"btnUusi", "btnPass"}) {
            auto* button = game->findChild<QWidget*>(QLatin1String(name));
            if (button == nullptr || button->isEnabled() != (t.buttons == 1))
                return QLatin1String(name) + QStringLiteral(" enabled %1, the rules say %2")
                                                 .arg(button && button->isEnabled())
                                                 .arg(t.buttons);
        }
        return QString();
    }

    [[noreturn]] static void Verdict(const QString& text)
    {
        const QByteArray line = "verdict " + text.toUtf8() + "\n";
        failinject::Report(line.constData(), static_cast<int>(line.size()));
        _exit(0);
    }

    QTimer timer_;
    std::mt19937 random_{1};
    std::string target_;
    int warmup_ = 20;
    int moves_ = 0;
    bool targetDone_ = false;
    bool armAtAnswer_ = false;
    bool errorBox_ = false;
    int boxSeenSteps_ = 0;
    int holdSteps_ = 3;
    int changesAfter_ = 0;
    QString lastState_;
    QString stateAtCount_;
    QElapsedTimer lastChange_;
    QElapsedTimer afterFailure_;
    tipsu::expected::Lists lists_;
};

void StartDriver()
{
    // Once the application runs: its resources hold the art, its loop the
    // timer.
    QTimer::singleShot(0, qApp, [] {
        const failinject::Quiet quiet;
        static auto* driver = new Driver();
        static_cast<void>(driver);
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
