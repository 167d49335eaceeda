#include "Messages.h"

#include "BoxPlacement.h"
#include "BoxText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpacerItem>
#include <QTimer>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace tipsu {

namespace {

constexpr const char* KeepClearProperty = "tipsuBoxKeepClear";
constexpr const char* TableProperty = "tipsuBoxTable";
constexpr const char* PlayersProperty = "tipsuBoxPlayers";

QList<QRect> RectsOf(const QWidget* window, const char* property)
{
    return window->property(property).value<QList<QRect>>();
}

QList<QRect> OnScreen(const QList<QRect>& rects, QPoint client)
{
    QList<QRect> moved;
    for (const QRect& rect : rects)
        moved.append(rect.translated(client));
    return moved;
}

// Brings a minimised window back where the player sees it. A window
// manager maps it again on request; a Wayland compositor has no request for
// that, so there the window's surface is made anew, which it shows afresh.
void Unminimise(QWidget* widget)
{
    widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
    QWindow* window = widget->windowHandle();
    if (window == nullptr)
        return;
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && window->handle() != nullptr) {
        window->handle()->setVisible(false);
        window->handle()->setVisible(true);
        widget->repaint();
    }
    widget->raise();
    widget->activateWindow();
}

// Where the letters of the lines leave ink, drawn as the screen draws them,
// from the left of the lines' box, in the box's pixels.
std::pair<qreal, qreal> InkSpan(const QStringList& lines, QLabel* label)
{
    const QFont& font = label->font();
    const qreal ratio = label->devicePixelRatio();
    const QFontMetrics metrics(font, label);
    const int pad = metrics.height();
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line.trimmed()));
    QImage image(QSize(widest + 2 * pad, metrics.height() + 2 * pad) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    int left = image.width();
    int right = -1;
    for (const QString& line : lines) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(pad, pad + metrics.ascent()), line.trimmed());
        painter.end();
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (qGray(row[x]) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        }
    }
    if (right < 0)
        return {0, 0};
    return {left / ratio - pad, (right + 1) / ratio - pad};
}

class GameBox : public QMessageBox {
public:
    GameBox(QWidget* parent, const QString& caption, const QString& text, Icon icon,
            const QList<QRect>& keepClear = {})
        : QMessageBox(parent), keepClear_(keepClear)
    {
        // A box the size of its text: a close button only.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        setWindowTitle(caption);
        setIcon(icon);
        // The game's texts are plain; rich-text detection would swallow a '<'.
        setTextFormat(Qt::PlainText);
        setText(text);
        KeepCaptionWhole(caption);
    }

protected:
    void changeEvent(QEvent* event) override
    {
        // Some window managers (openbox among them) give every dialog a
        // minimise button whatever it asks for, and minimise the game window
        // with it; a modal box that nobody can see would leave the game
        // stuck. Such a box comes straight back, and the game with it.
        if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
            QTimer::singleShot(0, this, [this] { Unminimise(this); });
        QMessageBox::changeEvent(event);
    }

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, this, [this] { KeepPlaced(); });
        }
        if (event->type() == QEvent::LayoutRequest && arranged_) {
            // The message box would size itself afresh here, to a size of its
            // own that ArrangeText then undoes. Each of those sizes reaches
            // the window manager with the window's place as Qt last heard of
            // it, which is not where the box stands while the window manager
            // frames it; the box is only sized here, and only if it must be.
            const bool handled = QDialog::event(event);
            const QSize before = size();
            ArrangeText();
            if (size() != before)
                Place();
            return handled;
        }
        return QMessageBox::event(event);
    }

    void showEvent(QShowEvent* event) override
    {
        // Qt has sized the box and centred it over its parent by now, and
        // the window is not yet on the screen.
        QMessageBox::showEvent(event);
        ArrangeText();
        Place();
        KeepShown();
    }

private:
    // A window manager cuts a title that does not fit between the frame's
    // icon and buttons. Its title font is not known here; a bold one of the
    // box's own size with room for an icon and three buttons is ample for
    // the usual ones.
    void KeepCaptionWhole(const QString& caption)
    {
        QFont titleFont = font();
        titleFont.setBold(true);
        const QFontMetrics metrics(titleFont);
        const int width = metrics.horizontalAdvance(caption) + 8 * metrics.height();
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (grid == nullptr)
            return;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }

    // The text centred, with margins alike on both sides, and wrapped where
    // it must be so that its last line holds more than one word. Qt leaves
    // room on the left for an icon that these boxes lack, and places the
    // text at the left of a box that its caption has widened.
    void ArrangeText()
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (grid == nullptr || label == nullptr || screen() == nullptr)
            return;
        if (icon() == NoIcon) {
            for (int i = grid->count() - 1; i >= 0; --i) {
                int row = 0, column = 0, rows = 0, columns = 0;
                grid->getItemPosition(i, &row, &column, &rows, &columns);
                if (column == 0 && row == 0 && grid->itemAt(i)->spacerItem() != nullptr)
                    delete grid->takeAt(i);
            }
            // Across the whole box, so that it can lie in the middle.
            grid->removeWidget(label);
            grid->addWidget(label, 0, 0, 1, grid->columnCount());
        }
        // As wide as Qt would let a box's text be, within the box's margins,
        // or narrower where that leaves more of the game in view (Place).
        const QMargins margins = grid->contentsMargins();
        const int widest = std::min(screen()->availableGeometry().width() / 2, 500) - margins.left() - margins.right();
        const int limit = narrowed_ > 0 ? std::min(narrowed_, widest) : widest;
        widestText_ = widest;
        const int wrap = WrapWidth(text(), label->font(), limit, label);
        const QStringList lines = wrap > 0 ? WrappedLines(text(), label->font(), wrap, label) : QStringList{text()};
        // The label wraps at the very width the lines were made at.
        const int textWidth = wrap > 0 ? wrap : LinesWidth(lines, label->font(), label) + 1;
        // The letters' own ink, not their advances, is what a player sees
        // centred: a full stop leaves blank room after it, a "V" none before,
        // and a wrapped text's widest line may fall short of its width.
        const auto [inkLeft, inkRight] = InkSpan(lines, label);
        label->setWordWrap(wrap > 0);
        label->setContentsMargins(0, 0, 0, 0);
        label->setFixedWidth(textWidth);
        grid->invalidate();
        grid->activate();
        int width = grid->totalMinimumSize().width();
        if (icon() == NoIcon) {
            // The label spans the box, with room on both sides for the ink
            // to lie in its middle.
            const int inner = std::max(width - margins.left() - margins.right(),
                                       static_cast<int>(std::ceil(2 * textWidth - inkRight - inkLeft)));
            const int left = std::max(0, qRound((inner - inkRight - inkLeft) / 2));
            label->setContentsMargins(left, 0, std::max(0, inner - left - textWidth), 0);
            label->setFixedWidth(inner);
            width = inner + margins.left() + margins.right();
        }
        grid->invalidate();
        grid->activate();
        const int height = grid->hasHeightForWidth() ? grid->totalHeightForWidth(width) : grid->totalMinimumSize().height();
        setFixedSize(width, height);
        // The message box sizes itself afresh on every layout request, as
        // its label and the size above have just posted, and would undo this.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
        arranged_ = true;
    }

    // Qt's own title bar (on Wayland) minimises its window through the
    // window alone, and the widget never hears of it: the box and the game
    // window are watched there too, while the box is open.
    void KeepShown()
    {
        std::vector<QWidget*> shown{this};
        if (QWidget* anchor = Anchor())
            shown.push_back(anchor);
        for (QWidget* widget : shown) {
            QWindow* window = widget->windowHandle();
            if (window == nullptr)
                continue;
            const QPointer<QWidget> guarded(widget);
            connect(window, &QWindow::windowStateChanged, this, [this, guarded](Qt::WindowState state) {
                if (state == Qt::WindowMinimized)
                    QTimer::singleShot(0, this, [this, guarded] {
                        if (guarded)
                            Unminimise(guarded);
                        // The box over it, where the player answers it.
                        raise();
                        activateWindow();
                    });
            });
        }
    }

    // The game window below this box: its parent's window, past any box
    // that this one opened over.
    QWidget* Anchor() const
    {
        QWidget* anchor = parentWidget() ? parentWidget()->window() : nullptr;
        while (anchor != nullptr && qobject_cast<QMessageBox*>(anchor) != nullptr)
            anchor = anchor->parentWidget() ? anchor->parentWidget()->window() : nullptr;
        return anchor != nullptr && anchor->isVisible() ? anchor : nullptr;
    }

    // Where the box covers part of what it must leave in view, the title
    // bar or a player, a narrower and taller box may fit where it does not.
    void Place()
    {
        BoxPlace best = PlaceAsArranged();
        // The narrower wraps are tried once a box; a later layout keeps the
        // width chosen.
        if (best.Clear() || widestText_ <= 0 || narrowingTried_)
            return Move(best);
        narrowingTried_ = true;
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label == nullptr || !label->wordWrap())
            return Move(best);
        const int widest = widestText_;
        int bestWidth = narrowed_;
        for (int tenths = 9; tenths >= 4; --tenths) {
            narrowed_ = widest * tenths / 10;
            ArrangeText();
            const BoxPlace place = PlaceAsArranged();
            if (place.Better(best)) {
                best = place;
                bestWidth = narrowed_;
                if (best.Clear())
                    break;
            }
        }
        narrowed_ = bestWidth;
        ArrangeText();
        Move(PlaceAsArranged());
    }

    // The box's frame goes where it was placed, and the window manager puts
    // it there: the box asks for its frame's place (north-west gravity under
    // X11), whatever Qt knows of the frame. Qt learns the frame's borders
    // only as the window manager frames the box, and for a moment in between
    // reckons them from a frame not yet built (a pixel wide, at 0,0): a move
    // of the client area by them, or by the borders foreseen before the box
    // was framed, lands the box off its place by a frame's size.
    void Move(const BoxPlace& place)
    {
        placed_ = place.at;
        QWindow* window = windowHandle();
        if (window == nullptr)
            return move(place.at);
        window->setFramePosition(place.at);
        // Not yet on the screen, the widget keeps the client area's place as
        // the window now has it, or showing the window would move it back by
        // the client area's place (and the frame's borders with it).
        if (!window->isVisible())
            setGeometry(QRect(window->geometry().topLeft(), size()));
    }

    // A window manager may place a new box by its own rule however the box
    // asked; once the box is on the screen and framed (by its first paint),
    // its frame is asked once more to stand where it was placed.
    void KeepPlaced()
    {
        if (QWindow* window = windowHandle(); window != nullptr && window->isVisible())
            window->setFramePosition(placed_);
    }

    BoxPlace PlaceAsArranged()
    {
        QWidget* anchor = Anchor();
        QScreen* screen = anchor != nullptr ? anchor->screen() : this->screen();
        if (screen == nullptr)
            return BoxPlace{pos(), true, 0, 0, 0};
        // The box's frame is not known before it is mapped; the window
        // manager gives it the same borders and caption as the game window.
        QMargins frame;
        BoxSurroundings around;
        around.screen = screen->availableGeometry();
        if (anchor != nullptr) {
            const QRect client = anchor->geometry();
            around.window = anchor->frameGeometry();
            frame = QMargins(client.left() - around.window.left(), client.top() - around.window.top(),
                             around.window.right() - client.right(), around.window.bottom() - client.bottom());
            around.keepClear = OnScreen(keepClear_.isEmpty() ? RectsOf(anchor, KeepClearProperty) : keepClear_,
                                        client.topLeft());
            around.table = OnScreen(RectsOf(anchor, TableProperty), client.topLeft());
            around.players = OnScreen(RectsOf(anchor, PlayersProperty), client.topLeft());
            // The window's title bar, by which the player moves it.
            if (frame.top() > 0)
                around.titleBar = QRect(around.window.left(), around.window.top(), around.window.width(), frame.top());
        }
        return PlaceBoxScored(around, size().grownBy(frame));
    }

    QList<QRect> keepClear_;
    QPoint placed_;        // where the box's frame belongs
    bool painted_ = false;
    bool narrowingTried_ = false;
    int narrowed_ = 0;    // the text's width chosen by Place, 0 for the widest
    int widestText_ = 0;  // the widest the text may be
    bool arranged_ = false;
};

QPushButton* AddOk(QMessageBox& box)
{
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    return ok;
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text, const QList<QRect>& keepClear, BoxSpeech speech,
                 const QString& spoken)
{
    GameBox box(parent, QString::fromUtf8(AppTitle), text, QMessageBox::NoIcon, keepClear);
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    // A reader says the label's name where it has one, its text otherwise.
    if (label != nullptr && !spoken.isEmpty() && spoken != text)
        label->setAccessibleName(spoken);
    // A reader reads out, as a box opens, the labels in it that label
    // nothing; a told text labels the box itself, which keeps its caption
    // as its name.
    if (label != nullptr && speech == BoxSpeech::GameTold)
        label->setBuddy(&box);
    AddOk(box);
    box.exec();
}

bool AskYesNo(QWidget* parent, const QString& question, const QString& caption)
{
    GameBox box(parent, caption, question, QMessageBox::NoIcon);
    // The underlined letters answer on their own: a message box presses the
    // button whose mnemonic is typed, without Alt.
    QPushButton* yes = box.addButton(QStringLiteral("&Kyllä"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Ei"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // With an escape button, Escape and the frame's close button both answer
    // No instead of being ignored.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void ShowError(QWidget* parent, const QString& text)
{
    GameBox box(parent, QString::fromUtf8(AppTitle), text, QMessageBox::Critical);
    AddOk(box);
    box.exec();
}

void SetBoxSurroundings(QWidget* window, const QList<QRect>& keepClear, const QList<QRect>& table,
                        const QList<QRect>& players)
{
    window->setProperty(KeepClearProperty, QVariant::fromValue(keepClear));
    window->setProperty(TableProperty, QVariant::fromValue(table));
    window->setProperty(PlayersProperty, QVariant::fromValue(players));
}

}  // namespace tipsu
