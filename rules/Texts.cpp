/*
 * Holds the long Finnish texts, with the rules in one wording to read and one to hear, and the
 * helper that puts a name into a message template. The texts are constants that share no state. A
 * const at namespace scope is private to its source file unless declared extern first, so the
 * header must stay included here for the other sources to link to them.
 */
#include "Texts.h"

namespace tipsu::texts {

// The literals are joined with nothing between them, so each piece but the last must end with its
// own space.
const std::string_view RulesText =
    "Pelin tavoitteena on saada muiden pelaajien kortit loppumaan. Joka vuoro saat laittaa pöytään "
    "vähintään yhden mutta enintään kolme korttia. Jos saat kolme samaa kokoon, saat voiton: "
    "kirsikat: 2 korttia joka pelaajalta, sitruunat 3 k. j. p., appelsiinit 4 k. j. p. , luumut: "
    "suurimman pinon pöydän keskeltä, kellot, kaksi pinoa ja BAR:it, kaikki pinot. Kun pelaaja "
    "voittaa, käännetään pinoissa voittokuviot alimmaisiksi. Peli neuvoo muissa pikkusäännöissä... "
    "Numerot pinojen alareunoissa kertovat korttien määrän pinoissa. Numero nostetun kortin (pieni "
    "kuva) alareunassa kertoo, kuinka mones kortti tällä vuorolla se on (1-3). Eri korttien määrä "
    "pakassa: Kirsikoita 14, sitruunoita 12, appelsiineja 10, luumuja 8, kelloja 6 ja BAR:eja 4.";

// Says the same as RulesText, so a changed rule or card count must be changed in both.
const std::string_view RulesSpoken =
    "Pelin tavoitteena on saada muiden pelaajien kortit loppumaan. Joka vuoro saat laittaa pöytään "
    "vähintään yhden mutta enintään kolme korttia. Jos saat kolme samaa kokoon, saat voiton. Kirsikoista "
    "saat 2 korttia joka pelaajalta, sitruunoista 3 korttia joka pelaajalta, appelsiineista 4 korttia joka "
    "pelaajalta, luumuista suurimman pinon pöydän keskeltä, kelloista kaksi pinoa ja Bareista kaikki pinot. "
    "Kun pelaaja voittaa, käännetään pinoissa voittokuviot alimmaisiksi. Peli neuvoo muissa "
    "pikkusäännöissä. Numerot pinojen alareunoissa kertovat korttien määrän pinoissa. Numero nostetun "
    "kortin pienen kuvan alareunassa kertoo, kuinka mones kortti tällä vuorolla se on, yhdestä kolmeen. "
    "Eri korttien määrä pakassa on kirsikoita 14, sitruunoita 12, appelsiineja 10, luumuja 8, kelloja 6 "
    "ja Bareja 4.";

const std::string_view AboutText =
    "Tipsun Tärpit on hedelmäpelin hengessä pelattava korttipeli, jossa pelaat kolmea "
    "tietokonevastustajaa vastaan. "
    "Nimet Tipsu, Rontti ja Gunhilde ovat omistajiensa rekisteröimiä tavaramerkkejä. "
    "Peli on ilmaisohjelma, ja mahdolliset palautteet voi lähettää osoitteeseen "
    "palaute@tipsuntarpit.example. "
    "Tipsun Tärpit -pelin on tehnyt sen kehitystiimi vapaa-ajallaan.";

// Works on a copy, since a view cannot be edited: "%s voitti!" with "Tipsu" gives "Tipsu voitti!".
std::string FillName(std::string_view textTemplate, std::string_view name)
{
    std::string text(textTemplate);
    const auto at = text.find("%s");
    // A template without "%s" comes back unchanged; replace at npos would throw.
    if (at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

}  // namespace tipsu::texts
