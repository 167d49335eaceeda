#include "Timer.h"

namespace tipsu {

Timer::Timer(QObject* parent) : QObject(parent)
{
    // A coarse timer may fire up to 5 % early or late; the game's pace is
    // counted in whole 500 ms periods.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(500);
    connect(&timer_, &QTimer::timeout, this, &Timer::tick);
}

void Timer::SetInterval(int milliseconds)
{
    timer_.setInterval(milliseconds);
}

int Timer::Interval() const
{
    return timer_.interval();
}

void Timer::SetEnabled(bool enabled)
{
    // QTimer::start() on a running timer restarts its period; the game
    // relies on setting the state it already has doing nothing.
    if (enabled == timer_.isActive())
        return;
    if (enabled)
        timer_.start();
    else
        timer_.stop();
}

bool Timer::Enabled() const
{
    return timer_.isActive();
}

int Timer::RemainingTime() const
{
    return timer_.remainingTime();
}

}  // namespace tipsu
