#include "Accessibility.h"

#include "ImageControl.h"
#include "Label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>


namespace tipsu {

namespace {

// A dynamic property rather than a member, so that the picture control stays
// the plain control the drawing code knows.
constexpr const char* PressableProperty = "tipsuPressable";
constexpr const char* ArrowFocusProperty = "tipsuArrowFocus";

// A click by the mouse reaches only a control that is enabled and on the
// screen, and none while a modal box is open over its window; a press by a
// screen reader keeps to the same.
bool TakesClicks(const ImageControl* control)
{
    if (!control->isEnabled() || !control->isVisible())
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    return modal == nullptr || modal == control->window();
}

class ImageControlAccessible : public QAccessibleWidget {
public:
    explicit ImageControlAccessible(ImageControl* control)
        : QAccessibleWidget(control, QAccessible::Graphic)
    {
    }

    QAccessible::Role role() const override
    {
        return IsPressable(Control()) ? QAccessible::Button : QAccessible::Graphic;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (Control()->property(ArrowFocusProperty).toBool())
            state.focusable = true;
        return state;
    }

    QStringList actionNames() const override
    {
        if (IsPressable(Control()))
            return {pressAction()};
        return QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName != pressAction() || !IsPressable(Control())) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        ImageControl* control = Control();
        if (!TakesClicks(control))
            return;
        // The screen reader waits for this call to return, and the click may
        // open a modal message that waits for the player: so the click comes
        // after the answer, from the event loop, as a mouse click would.
        QTimer::singleShot(0, control, [control] {
            if (TakesClicks(control))
                emit control->clicked();
        });
    }

private:
    ImageControl* Control() const { return static_cast<ImageControl*>(widget()); }
};

class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? static_cast<const Label*>(widget())->Caption() : name;
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* ToolkitInterfaces(const QString& className, QObject* object)
{
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String(ImageControl::staticMetaObject.className()))
        return new ImageControlAccessible(static_cast<ImageControl*>(object));
    if (className == QLatin1String(Label::staticMetaObject.className()))
        return new LabelAccessible(static_cast<Label*>(object));
    if (className == QLatin1String(PlayStatus::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Client);
    // A form made straight on QWidget would be offered as a bare client area,
    // and a screen reader would not announce it as the window it is.
    auto* widget = static_cast<QWidget*>(object);
    const QMetaObject* type = object->metaObject();
    if (widget->isWindow() && className == QLatin1String(type->className())
        && type->superClass() == &QWidget::staticMetaObject)
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

class ReturnPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers others = key->modifiers() & ~Qt::KeypadModifier;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!enter || others != Qt::NoModifier || button == nullptr || !button->isEnabled())
            return false;
        // A held key repeats; Space presses once however long it is held, and
        // so does Return, or one press would lay a second card before the
        // player has heard what the first one did.
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

}  // namespace

void InstallAccessibility()
{
    QAccessible::installFactory(ToolkitInterfaces);
}

void SetPressable(ImageControl* control, bool pressable)
{
    control->setProperty(PressableProperty, pressable);
}

bool IsPressable(const ImageControl* control)
{
    return control->property(PressableProperty).toBool();
}

void SetFocusableByArrows(ImageControl* control)
{
    control->setProperty(ArrowFocusProperty, true);
}

void SetAccessibleNameIfChanged(QWidget* control, const QString& name)
{
    // Qt announces every call, the same name again included.
    if (control->accessibleName() != name)
        control->setAccessibleName(name);
}

void PressOnReturn(QPushButton* button)
{
    button->installEventFilter(new ReturnPresses(button));
}

PlayStatus::PlayStatus(QWidget* parent) : QWidget(parent)
{
    // A click may give it the focus, Tab never does; it draws nothing, and
    // so it needs only the smallest place.
    setFocusPolicy(Qt::ClickFocus);
    setGeometry(0, 0, 1, 1);
}

}  // namespace tipsu
