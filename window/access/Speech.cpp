#include "Speech.h"

#include "Messages.h"
#include "Words.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace tipsu {

namespace {

QAccessibleInterface* SpeechInterfaces(const QString& className, QObject* object)
{
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(SpeechBar::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
    if (className == QLatin1String(Notice::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

// The notification's label: its text is read, never seen (its letters are
// transparent on one pixel), so it is not drawn. Drawing it would lay out
// every sentence on every move and load a face for it that nothing shows.
class UnseenLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* /*event*/) override {}
};

}  // namespace

SpeechBar::SpeechBar(QWidget* parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(SpeechInterfaces);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("speechBar"));
    setAccessibleName(QStringLiteral("Tapahtumat"));
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

Notice::Notice(QWidget* parent) : QWidget(parent), label_(new UnseenLabel(this))
{
    setObjectName(QStringLiteral("notice"));
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The label is what a reader saves and brailles; it is never seen,
    // not even as the one pixel it has.
    label_->setGeometry(0, 0, 1, 1);
    label_->setTextFormat(Qt::PlainText);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, Qt::transparent);
    label_->setPalette(palette);
    hide();
}

void Notice::SetText(const QString& text)
{
    label_->setText(text);
}

QString Notice::Text() const
{
    return label_->text();
}

Announcer::Announcer(QWidget* window) : QObject(window)
{
    auto* bar = new SpeechBar(window);
    notice_ = new Notice(bar);
}

void Announcer::Add(const QString& sentence)
{
    pending_ << sentence;
    Schedule();
}

void Announcer::AddAside(const QString& sentence)
{
    asides_ << sentence;
    Schedule();
}

void Announcer::Schedule()
{
    if (scheduled_)
        return;
    scheduled_ = true;
    // Everything one click or tick tells is spoken as one text: a reader
    // cuts a text short when the next one comes.
    QTimer::singleShot(0, this, &Announcer::Flush);
}

QString Announcer::Take()
{
    const QString text = pending_.join(QLatin1Char(' '));
    pending_.clear();
    if (!text.isEmpty())
        lastSpoken_ = text;
    return text;
}

void Announcer::DropAfter(qsizetype kept)
{
    if (kept < pending_.size())
        pending_.resize(kept);
}

void Announcer::SayNow()
{
    Flush();
}

void Announcer::Then(std::function<void()> action)
{
    then_.push_back(std::move(action));
    Schedule();
}

void Announcer::Flush()
{
    scheduled_ = false;
    QString text = Take();
    if (!asides_.isEmpty()) {
        text = QStringList{text, asides_.join(QLatin1Char(' '))}.join(QLatin1Char(' ')).trimmed();
        asides_.clear();
    }
    if (!text.isEmpty()) {
        // The reader speaks a notification when it appears, reading its
        // label then: so the text comes first, and each text appears anew.
        notice_->hide();
        notice_->SetText(text);
        notice_->show();
        emit announced(text);
    }
    const std::vector<std::function<void()>> actions = std::move(then_);
    then_.clear();
    for (const auto& action : actions)
        action();
}

SpeechKeys::SpeechKeys(QWidget* window, std::function<void()> status, std::function<void()> repeat,
                       std::function<void()> stocks)
    : QObject(window),
      window_(window),
      status_(std::move(status)),
      repeat_(std::move(repeat)),
      stocks_(std::move(stocks))
{
    qApp->installEventFilter(this);
}

bool SpeechKeys::Ours(QObject* watched) const
{
    if (!watched->isWidgetType())
        return false;
    // The window, or a box opened over it.
    for (const QWidget* w = static_cast<QWidget*>(watched); w != nullptr; w = w->parentWidget())
        if (w == window_)
            return true;
    return false;
}

bool SpeechKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool ours =
        key->key() == Qt::Key_T || key->key() == Qt::Key_R || (key->key() == Qt::Key_P && stocks_);
    if (!ours || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !Ours(watched))
        return false;
    // Taken before any shortcut or button mnemonic could see it.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return false;
    }
    // A held key says it once.
    if (!key->isAutoRepeat())
        (key->key() == Qt::Key_T ? status_ : key->key() == Qt::Key_P ? stocks_ : repeat_)();
    return true;
}

void Narrator::Tell(const PlayEvent& event)
{
    const bool human = event.seat == HumanSeat;
    switch (event.kind) {
    case PlayEventKind::Dealt:
        announcer_.Add(QStringLiteral("Uusi peli."));
        break;
    case PlayEventKind::TurnBegins:
        seat_ = event.seat;
        lastLaid_.clear();
        break;
    case PlayEventKind::Draw:
        // A computer's card is told where it is laid. The human's turn comes
        // after everything the computers did, which is told as it happened.
        if (human && event.ordinal == 0) {
            const int tops[TablePileCount] = {state_.Top(0), state_.Top(1), state_.Top(2)};
            announcer_.Add(HumanTurnSentence(tops, event.card));
        } else if (human) {
            announcer_.Add(HumanDrawSentence(event.card, event.ordinal));
        }
        break;
    case PlayEventKind::Lay:
        if (human) {
            announcer_.Add(HumanLaySentence(event.pile));
            break;
        }
        {
            // Each card is told as it is laid, so that the voice keeps up
            // with the computers and their moves are heard before the
            // human's turn. The name begins the turn, and comes again if
            // anything else was said after the turn's last card.
            const bool named = event.seat != seat_ || lastLaid_.isEmpty() || announcer_.LastSpoken() != lastLaid_;
            seat_ = event.seat;
            lastLaid_ = ComputerLaySentence(event.seat, event.card, named);
            announcer_.Add(lastLaid_);
        }
        break;
    case PlayEventKind::TakenBack:
        // The placement failed, and so did the handler that made it: what
        // it queued is dropped whole (RollBack).
        break;
    case PlayEventKind::Payout:
        // The box that follows says what is won; before it, the card that
        // won it (queued as it was laid), and the winner.
        announcer_.Add(PayoutSentence(event.seat));
        break;
    case PlayEventKind::Pass:
    case PlayEventKind::Bankrupt:
    case PlayEventKind::Winner:
        // The cards are told as they are laid, and a box says the rest.
        break;
    case PlayEventKind::Stopped:
        lastLaid_.clear();
        announcer_.Add(QStringLiteral("Peli keskeytetty."));
        break;
    }
}

void Narrator::RollBack(const Mark& mark)
{
    announcer_.DropAfter(mark.queued);
    seat_ = mark.seat;
    lastLaid_ = mark.lastLaid;
}

QString PayoutPendingSentence(int seat)
{
    if (seat == HumanSeat)
        return QStringLiteral("Saat voiton, kun viesti suljetaan.");
    return FromUtf8(OpponentNames[static_cast<size_t>(seat)]) + QStringLiteral(" saa voiton, kun viesti suljetaan.");
}

}  // namespace tipsu
