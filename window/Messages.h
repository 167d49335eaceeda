#pragma once
// The game's two modal boxes. ShowMessage: caption "Tipsun Tärpit", no icon,
// one button "OK". AskYesNo: caption "Vahvistus", buttons "Kyllä" and "Ei",
// Yes the default, no icon; closing the box counts as No.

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

}  // namespace tipsu
