#include "ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace tipsu::test {

ModalAnswerer::ModalAnswerer(QObject* parent, int intervalMs) : QObject(parent)
{
    poll_.setInterval(intervalMs);
    connect(&poll_, &QTimer::timeout, this, &ModalAnswerer::Poll);
    poll_.start();
}

void ModalAnswerer::Answer(const QString& answer)
{
    answers_.push_back(answer);
}

void ModalAnswerer::Answer(std::initializer_list<QString> answers)
{
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

QStringList ModalAnswerer::Captions() const
{
    QStringList captions;
    for (const ShownBox& shown : boxes_)
        captions << shown.caption;
    return captions;
}

QStringList ModalAnswerer::Texts() const
{
    QStringList texts;
    for (const ShownBox& shown : boxes_)
        texts << shown.text;
    return texts;
}

bool ModalAnswerer::WaitForBoxes(int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return static_cast<int>(boxes_.size()) >= count; }, timeoutMs);
}

QString ModalAnswerer::Shown(const QAbstractButton* button)
{
    // The text as the player reads it: "&Kyllä" shows as "Kyllä" with the K
    // underlined, "&&" as one "&".
    QString text = button->text();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('&'))
            text.remove(i, 1);
    return text;
}

QList<QAbstractButton*> ModalAnswerer::ButtonsInOrder(QMessageBox& box)
{
    QList<QAbstractButton*> buttons = box.buttons();
    // buttons() groups by role; a test cares about what the player sees.
    std::stable_sort(buttons.begin(), buttons.end(), [&box](QAbstractButton* a, QAbstractButton* b) {
        return a->mapTo(&box, QPoint(0, 0)).x() < b->mapTo(&box, QPoint(0, 0)).x();
    });
    return buttons;
}

QAbstractButton* ModalAnswerer::Fallback(QMessageBox& box)
{
    if (QAbstractButton* escape = box.escapeButton())
        return escape;
    if (QAbstractButton* preferred = box.defaultButton())
        return preferred;
    const QList<QAbstractButton*> buttons = ButtonsInOrder(box);
    return buttons.isEmpty() ? nullptr : buttons.front();
}

void ModalAnswerer::Poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible())
        return;

    if (box == stuck_) {
        // The wanted answer did not close it; press the fallback so that the
        // test goes on and can see what happened.
        boxes_.back().stayedOpen = true;
        stuck_ = nullptr;
        if (QAbstractButton* fallback = Fallback(*box))
            fallback->click();
        if (box->isVisible())
            stuck_ = box;
        return;
    }

    ShownBox shown;
    shown.caption = box->windowTitle();
    shown.text = box->text();
    for (QAbstractButton* button : ButtonsInOrder(*box))
        shown.buttons << Shown(button);
    shown.icon = box->icon();
    if (QAbstractButton* preferred = box->defaultButton())
        shown.defaultButton = Shown(preferred);
    if (QAbstractButton* escape = box->escapeButton())
        shown.escapeButton = Shown(escape);
    boxes_.push_back(shown);

    // The inspector may run its own event loop; the box must not be
    // answered twice meanwhile.
    poll_.stop();
    if (inspector_)
        inspector_(*box, boxes_.back());
    poll_.start();
    if (!box->isVisible())
        return;

    QString answer;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    Respond(*box, boxes_.back(), answer);
    if (box->isVisible())
        stuck_ = box;
}

void ModalAnswerer::Respond(QMessageBox& box, ShownBox& shown, const QString& answer)
{
    if (answer == EscapeKey) {
        shown.answer = answer;
        // To the focused button, as a real key press goes; the box gets it
        // when the button ignores it.
        QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        return;
    }
    if (answer == CloseWindow) {
        shown.answer = answer;
        box.close();
        return;
    }

    QAbstractButton* button = nullptr;
    if (answer.isEmpty()) {
        button = Fallback(box);
    } else {
        for (QAbstractButton* candidate : box.buttons())
            if (Shown(candidate) == answer)
                button = candidate;
        if (button == nullptr) {
            qWarning("ModalAnswerer: no button \"%s\" in the box \"%s\"", qPrintable(answer),
                     qPrintable(shown.text));
            button = Fallback(box);
        }
    }
    if (button != nullptr) {
        shown.answer = Shown(button);
        button->click();
    }
}

}  // namespace tipsu::test
