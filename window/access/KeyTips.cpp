/*
 * Keeps a tip for each control and shows it when Qt sends that control a tooltip event, which then
 * goes no further.
 */
#include "KeyTips.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace tipsu {

void KeyTips::Set(QWidget* control, const QString& tip)
{
    // A later Set only replaces the text; installing again would move this filter ahead of the
    // control's others.
    if (!tips_.contains(control))
        control->installEventFilter(this);
    tips_.insert(control, tip);
}

bool KeyTips::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto found = tips_.constFind(watched);
        auto* control = qobject_cast<QWidget*>(watched);
        if (found != tips_.constEnd() && control != nullptr) {
            const auto* help = static_cast<QHelpEvent*>(event);
            QToolTip::showText(help->globalPos(), found.value(), control);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tipsu
