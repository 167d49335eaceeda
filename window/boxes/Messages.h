#pragma once
// The game's modal boxes. ShowMessage: caption "Tipsun Tärpit", no icon, one
// button "OK". AskYesNo: caption "Vahvistus", buttons "Kyllä" and "Ei" (also
// the keys K and E), Yes the default, no icon; closing the box counts as No.
// ShowError: as ShowMessage, with the stop icon.
//
// Every box is wide enough for a window manager to show its caption whole,
// has no minimise or maximise button, and leaves in view what it speaks of:
// beside or below its window where the screen has room, over the part of the
// window that covers no player and the least of the table where it has none
// (BoxPlacement.h). A box is always kept on the screen, and off its window's
// title bar.

#include <QList>
#include <QRect>
#include <QString>
#include <string_view>

class QWidget;

namespace tipsu {

inline constexpr const char* AppTitle = "Tipsun Tärpit";

// The game keeps its texts as UTF-8.
inline QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Who speaks a box's text: the screen reader, as it reads any box that
// opens, or the game itself, which has said it with its other sentences
// (Speech.h) as the box opened, so that the reader's notification history
// and braille line hold it. A told text is then not read a second time; it
// is still there to review.
enum class BoxSpeech { ReaderReads, GameTold };

// keepClear: what this box speaks of, in its window's coordinates, in place
// of the window's own choice. spoken: the text as a reader should say it,
// where the visible one holds marks that a reader would read out; empty for
// the visible text.
void ShowMessage(QWidget* parent, const QString& text, const QList<QRect>& keepClear = {},
                 BoxSpeech speech = BoxSpeech::ReaderReads, const QString& spoken = QString());
bool AskYesNo(QWidget* parent, const QString& question, const QString& caption);
void ShowError(QWidget* parent, const QString& text);

// In the window's own coordinates: what every box over it leaves in view
// unless told otherwise, everything on it worth seeing, and of that the
// players' names, stocks and cards in hand, which a box covers last.
void SetBoxSurroundings(QWidget* window, const QList<QRect>& keepClear, const QList<QRect>& table,
                        const QList<QRect>& players = {});

}  // namespace tipsu
