#pragma once
// The game's timer: a precise 500 ms QTimer with an enabled state. Enabling a
// stopped timer starts a fresh period; setting the state it already has
// changes nothing (a running period is not restarted).

#include <QObject>
#include <QTimer>

namespace tipsu {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    void SetInterval(int milliseconds);
    int Interval() const;
    void SetEnabled(bool enabled);
    bool Enabled() const;
    // Milliseconds to the next tick; -1 while disabled.
    int RemainingTime() const;

signals:
    void tick();

private:
    QTimer timer_;
};

}  // namespace tipsu
