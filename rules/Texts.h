#pragma once
// Every text that the rules and the commands show, in UTF-8.

#include "MessageKind.h"

#include <string>
#include <string_view>

namespace tipsu::texts {

inline constexpr std::string_view ThreeDrawn = "Olet jo pelannut kolme korttia. Passaa.";
inline constexpr std::string_view PlaceFirst = "Valitse paikka edelliselle kortille klikkaamalla pinoa.";
inline constexpr std::string_view PassAfterWin = "Voiton jälkeen passataan.";
inline constexpr std::string_view AlreadyBankrupt =
    "Olet jo vararikossa. Passaa ja anna muiden jatkaa peliä...";
inline constexpr std::string_view DrawOrPass = "Nosta pakasta kortti tai passaa.";
inline constexpr std::string_view FillEmptyFirst = "Ensimmäisenä on pakko täyttää tyhjät paikat!";
inline constexpr std::string_view MustFillEmpty = "Tyhjät paikat on pakko täyttää!";

// The refusals of a move, the boxes a computer opponent must never be shown.
struct Refusal {
    MessageKind kind;
    std::string_view text;
};
inline constexpr Refusal Refusals[] = {
    {MessageKind::ThreeDrawn, ThreeDrawn},
    {MessageKind::PlaceFirst, PlaceFirst},
    {MessageKind::PassAfterWin, PassAfterWin},
    {MessageKind::AlreadyBankrupt, AlreadyBankrupt},
    {MessageKind::DrawOrPass, DrawOrPass},
    {MessageKind::FillEmptyFirst, FillEmptyFirst},
    {MessageKind::MustFillEmpty, MustFillEmpty},
};

// Payout messages by card kind (index 0 unused).
inline constexpr std::string_view Payout[] = {
    "",
    "Kirsikat! 2 lappua joka pelaajalta.",
    "Sitruunat! 3 lappua joka pelaajalta.",
    "Appelsiinit! 4 lappua joka pelaajalta.",
    "Luumut! Pino pöydästä!",
    "Kellot! Kaksi pinoa pöydästä!",
    "Jackpot! Kaikki pinot pöydästä!",
};

inline constexpr std::string_view HumanBankrupt = "Menit vararikkoon!";
inline constexpr std::string_view SeatBankrupt = "%s meni vararikkoon!";
inline constexpr std::string_view HumanWon = "Sinä voitit!";
inline constexpr std::string_view SeatWon = "%s voitti!";

inline constexpr std::string_view ConfirmStop = "Oletko varma, että haluat keskeyttää pelin?";
inline constexpr std::string_view ConfirmCaption = "Vahvistus";
inline constexpr std::string_view NoNewGameDuringGame =
    "Vahinkojen välttämiseksi uutta peliä ei voi aloittaa kesken vanhan.";

extern const std::string_view RulesText;
// The rules as a screen reader speaks them: the same sentences without the
// colons, parentheses, ellipsis and abbreviations that a reader would read
// out mark by mark or letter by letter.
extern const std::string_view RulesSpoken;
extern const std::string_view AboutText;

// Fills the one "%s" of a template with a name. Only the first "%s" is
// replaced, and a "%" in the name is copied as it is, never interpreted.
std::string FillName(std::string_view textTemplate, std::string_view name);

}  // namespace tipsu::texts
