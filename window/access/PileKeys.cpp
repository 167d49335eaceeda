#include "PileKeys.h"

#include "ImageControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tipsu {

PileKeys::PileKeys(QWidget* window, const std::array<ImageControl*, 3>& piles)
    : QObject(window), window_(window), piles_(piles)
{
    qApp->installEventFilter(this);
}

bool PileKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const int pile = key->key() - Qt::Key_1;
    if (pile < 0 || pile >= static_cast<int>(piles_.size()))
        return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !watched->isWidgetType()
        || static_cast<QWidget*>(watched)->window() != window_)
        return false;
    // Claimed before any shortcut or mnemonic could take it, so that the key
    // press itself is delivered.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return false;
    }
    // A held key acts once, as a held mouse button does.
    if (!key->isAutoRepeat())
        emit piles_[static_cast<size_t>(pile)]->clicked();
    return true;
}

}  // namespace tipsu
