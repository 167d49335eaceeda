#pragma once
// The game's two modal boxes. ShowMessage: caption "Tipsun Tärpit", no icon,
// one button "OK". AskYesNo: caption "Vahvistus", buttons "Kyllä" and "Ei",
// Yes the default, no icon; closing the box counts as No.

#include <QString>

class QWidget;

namespace tipsu {

inline constexpr const char* AppTitle = "Tipsun Tärpit";

void ShowMessage(QWidget* parent, const QString& text);
bool AskYesNo(QWidget* parent, const QString& question, const QString& caption);

}  // namespace tipsu
