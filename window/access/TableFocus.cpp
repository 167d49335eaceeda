#include "TableFocus.h"

#include "Accessibility.h"
#include "ImageControl.h"
#include "Words.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegion>

#include <algorithm>

namespace tipsu {

namespace {

bool IsArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// The keypad's arrows and Enter count as the main keys; any other modifier
// makes the key a different one.
bool Plain(const QKeyEvent& key)
{
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

FocusRing::FocusRing(QWidget* window) : QFocusFrame(window)
{
    setObjectName(QStringLiteral("focusRing"));
    hide();
}

void FocusRing::Around(const QWidget* control)
{
    if (control == around_ && isHidden() == (control == nullptr))
        return;
    around_ = control;
    if (control == nullptr) {
        hide();
        return;
    }
    const int out = Gap + Width;
    const QRect outer = control->geometry().marginsAdded(QMargins(out, out, out, out));
    const QRect inner = control->geometry().marginsAdded(QMargins(Gap, Gap, Gap, Gap));
    setGeometry(outer);
    // Only the ring is the frame's own: what it surrounds, the gap included,
    // shows through untouched and takes its clicks as before.
    setMask(QRegion(outer.translated(-outer.topLeft())).subtracted(QRegion(inner.translated(-outer.topLeft()))));
    raise();
    show();
}

void FocusRing::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Colour);
}

TableFocus::TableFocus(QWidget* window, const std::array<ImageControl*, 3>& piles, QPushButton* draw,
                       QPushButton* pass, const std::array<QPushButton*, 4>& commands,
                       std::function<void(const QString&)> say)
    : QObject(window),
      window_(window),
      piles_(piles),
      draw_(draw),
      pass_(pass),
      commands_(commands),
      ring_(new FocusRing(window)),
      say_(std::move(say))
{
    // Tab still reaches every button, a click on one no longer takes the
    // focus there; the piles take it from the arrows alone.
    for (QPushButton* button : {draw_, pass_})
        button->setFocusPolicy(Qt::TabFocus);
    for (QPushButton* button : commands_)
        button->setFocusPolicy(Qt::TabFocus);
    for (ImageControl* pile : piles_)
        SetFocusableByArrows(pile);
    window_->setAccessibleDescription(OpeningDescription());
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &TableFocus::Follow);
}

bool TableFocus::IsOurs(const QWidget* control) const
{
    return InPlayArea(control) || std::find(commands_.begin(), commands_.end(), control) != commands_.end();
}

void TableFocus::SetPlayButtonsEnabled(bool enabled, bool gameOver, QWidget* quiet,
                                       const std::function<void(std::function<void()>)>& afterSpeech)
{
    if (!enabled) {
        QWidget* focus = window_->focusWidget();
        if (gameOver || focus == nullptr || InPlayArea(focus))
            quiet->setFocus();
    }
    draw_->setEnabled(enabled);
    pass_->setEnabled(enabled);
    if (enabled)
        afterSpeech([draw = draw_] {
            if (draw->isEnabled())
                draw->setFocus();
        });
}

bool TableFocus::InPlayArea(const QWidget* control) const
{
    return control != nullptr && (control == draw_ || control == pass_ || PileIndex(control) >= 0);
}

int TableFocus::PileIndex(const QWidget* control) const
{
    const auto found = std::find(piles_.begin(), piles_.end(), control);
    return found == piles_.end() ? -1 : static_cast<int>(found - piles_.begin());
}

bool TableFocus::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (keyboardInUse_) {
            keyboardInUse_ = false;
            Follow();
        }
        return false;
    case QEvent::KeyPress: {
        if (!keyboardInUse_) {
            keyboardInUse_ = true;
            Follow();
        }
        // Every key of the application passes here; the table's own controls
        // handle theirs before the controls themselves see them.
        auto* control = qobject_cast<QWidget*>(watched);
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (IsArrow(key.key()) && IsOurs(control))
            return Arrow(control, key);
        if (const int pile = PileIndex(control); pile >= 0)
            return PressPile(piles_[static_cast<size_t>(pile)], key);
        return false;
    }
    case QEvent::Show:
    case QEvent::WindowActivate:
        if (watched == window_)
            Follow();
        return false;
    case QEvent::WindowDeactivate:
        // A reader says the window's description each time the window comes
        // back, after every box: where to find the keys is told as the game
        // opens, once.
        if (watched == window_)
            window_->setAccessibleDescription(QString());
        return false;
    default:
        return false;
    }
}

QWidget* TableFocus::Neighbour(const QWidget* from, int key) const
{
    if (const int pile = PileIndex(from); pile >= 0) {
        const int next = pile + (key == Qt::Key_Right ? 1 : key == Qt::Key_Left ? -1 : 0);
        // The two play buttons are enabled and disabled together.
        if (key == Qt::Key_Down)
            return draw_;
        if (next != pile && next >= 0 && next < static_cast<int>(piles_.size()))
            return piles_[static_cast<size_t>(next)];
        return nullptr;
    }
    if (from == draw_) {
        if (key == Qt::Key_Up)
            return piles_[static_cast<size_t>(lastPile_)];
        return key == Qt::Key_Down ? pass_ : nullptr;
    }
    if (from == pass_)
        return key == Qt::Key_Up ? draw_ : nullptr;
    const auto command = std::find(commands_.begin(), commands_.end(), from);
    if (command == commands_.end())
        return nullptr;
    if (key == Qt::Key_Up && command != commands_.begin())
        return *(command - 1);
    if (key == Qt::Key_Down && command + 1 != commands_.end())
        return *(command + 1);
    return nullptr;
}

bool TableFocus::Arrow(QWidget* from, const QKeyEvent& key)
{
    // Every arrow that reaches these controls ends here: a push button's own
    // handling would walk the whole Tab chain round to "Ulos".
    if (!Plain(key))
        return true;
    QWidget* to = Neighbour(from, key.key());
    if (to == nullptr || !to->isEnabled()) {
        // An arrow that moves nothing still says so, and where the focus is.
        if (say_ && !key.isAutoRepeat())
            say_(EdgeSentence(SpokenName(from)));
        return true;
    }
    to->setFocus(Qt::OtherFocusReason);
    return true;
}

QString TableFocus::SpokenName(const QWidget* control) const
{
    if (const int pile = PileIndex(control); pile >= 0)
        return PileWord(pile);
    if (const auto* button = qobject_cast<const QPushButton*>(control))
        return button->text().remove(QLatin1Char('&'));
    return control->accessibleName();
}

bool TableFocus::PressPile(ImageControl* pile, const QKeyEvent& key)
{
    const bool press = key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (!press || !Plain(key))
        return false;
    // A held key lays one card, as a held mouse button does.
    if (!key.isAutoRepeat())
        emit pile->clicked();
    return true;
}

void TableFocus::Follow()
{
    // The ring is the one sign of the focus here: Qt's own, a thin line like
    // the one it draws around a default button, stays off.
    window_->setAttribute(Qt::WA_KeyboardFocusChange, false);
    QWidget* focus = window_->focusWidget();
    if (const int pile = PileIndex(focus); pile >= 0)
        lastPile_ = pile;
    const bool ringed = keyboardInUse_ && IsOurs(focus) && focus->isEnabled();
    ring_->Around(ringed ? focus : nullptr);
}

}  // namespace tipsu
