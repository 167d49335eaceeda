#pragma once
// The game's modal boxes. ShowMessage: caption "Tipsun Tärpit", no icon, one
// button "OK". AskYesNo: caption "Vahvistus", buttons "Kyllä" and "Ei" (also
// the keys K and E), Yes the default, no icon; closing the box counts as No.
// ShowError: as ShowMessage, with the stop icon.
//
// Every box is wide enough for a window manager to show its caption whole,
// has no minimise or maximise button, and opens centred across its window;
// where the window has set a box top, the box's top edge lies there, so that
// what the box speaks of stays in view. A box is always kept on the screen.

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

// The description is for a screen reader only: what the visible text leaves
// unsaid, such as who won a payout.
void ShowMessage(QWidget* parent, const QString& text, const QString& description = QString());
bool AskYesNo(QWidget* parent, const QString& question, const QString& caption);
void ShowError(QWidget* parent, const QString& text);

// Boxes over this window open with their top edge this many pixels below
// the top of its client area.
void SetBoxTop(QWidget* window, int top);

}  // namespace tipsu
