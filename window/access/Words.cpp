/*
 * Turns seats, piles, kinds of card and table states into finished Finnish text for a screen
 * reader. Small helpers supply the inflected fragments (a kind, an ordinal, a counted noun, a list
 * joined with "ja"), and the public functions join them, so a change to one fragment reaches every
 * sentence built from it. The functions keep no state: each result depends on the arguments and
 * constant tables alone. Seats, kinds and ordinals index those tables without a range check, so
 * callers must keep to the ranges given in the header.
 */
#include "Words.h"

#include "Messages.h"
#include "Rules.h"

#include <array>

namespace tipsu {

namespace {

// The seats' names in the genitive, as the names of what they own begin.
constexpr std::array<const char*, 3> Owners{"Tipsun", "Rontin", "Gunhilden"};

// Indexed by kind. Entry 0 is empty and stands for no card, which keeps kinds 1 to 6 usable as
// indexes without an offset.
constexpr std::array<const char*, 7> Kinds{"", "kirsikka", "sitruuna", "appelsiini", "luumu", "kello", "Bar"};

// "toinen kortti": the ordinals in the nominative.
constexpr std::array<const char*, 3> Ordinals{"ensimmäinen", "toinen", "kolmas"};

// For the computer seats. PayoutSentence and StocksSentence deal with the human seat before they
// call this; ComputerLaySentence relies on its caller for that.
QString Name(int seat)
{
    return FromUtf8(OpponentNames[static_cast<size_t>(seat)]);
}

QString Ordinal(int ordinal)
{
    return QString::fromUtf8(Ordinals[static_cast<size_t>(ordinal)]);
}

QString Capitalised(QString text)
{
    // Writing to text[0] needs a character to be there, and KindName gives an empty string for
    // kind 0.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// "korttia" after a count, "kortti" after one.
QString CardsWord(int count)
{
    return count == 1 ? QStringLiteral("kortti") : QStringLiteral("korttia");
}

QString Cards(int count)
{
    return QString::number(count) + QLatin1Char(' ') + CardsWord(count);
}

// "a, b ja c".
QString Listed(const QStringList& items)
{
    // With no items the result is empty, and a single item comes back as it is, without "ja".
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" ja ") + items.back();
}

// An empty pile has to be spoken as words, since KindName would leave a silent gap between two
// commas.
QString Top(int kind)
{
    return kind == NoCard ? QStringLiteral("tyhjä pino") : KindName(kind);
}

// "pinoissa kirsikka, tyhjä pino ja luumu": the tops, pile 1 first.
QString Tops(const int (&topKinds)[3])
{
    return QStringLiteral("pinoissa ") + Listed({Top(topKinds[0]), Top(topKinds[1]), Top(topKinds[2])});
}

QString InHand(int card, int ordinal)
{
    return QStringLiteral("kädessä ") + KindName(card) + QStringLiteral(", ") + Ordinal(ordinal) + QStringLiteral(" kortti");
}

// How to press a play button from wherever the arrows are on the table.
QString ButtonHint(bool draw, bool pass)
{
    // The case of both buttons is tested first, or the draw alone would be named while passing is
    // allowed too. With neither button usable the hint is empty.
    if (draw && pass)
        return QStringLiteral("Valitse nuolilla Uusi kortti tai Passaa ja paina välilyöntiä.");
    if (draw)
        return QStringLiteral("Nosta kortti, valitse nuolilla Uusi kortti ja paina välilyöntiä.");
    if (pass)
        return QStringLiteral("Valitse nuolilla Passaa ja paina välilyöntiä.");
    return QString();
}

}  // namespace

QString KindName(int kind)
{
    // Latin-1 suffices because the kinds are plain ASCII. A kind spelt with "ä" or "ö" would need
    // fromUtf8, as the ordinals do.
    return QString::fromLatin1(Kinds[static_cast<size_t>(kind)]);
}

QString PileWord(int pile)
{
    return QStringLiteral("pino ") + QString::number(pile + 1);
}

QString PileName(int pile, int count, int topKind)
{
    if (pile < TablePileCount) {
        const QString name = Capitalised(PileWord(pile));
        // Returning here for an empty pile keeps topKind unread, so the caller may pass anything
        // for it.
        if (count == 0)
            return name + QStringLiteral(", tyhjä");
        return name + QStringLiteral(", päällä ") + KindName(topKind) + QStringLiteral(", ") + Cards(count);
    }
    // Piles 3 to 6 become seats 0 to 3. Pile 4 with one card is seat 1 and gives "Rontin pakka, 1
    // kortti". The human seat is tested before Owners is indexed, as that table has entries for
    // seats 0 to 2 alone.
    const int seat = pile - TablePileCount;
    const QString name = seat == HumanSeat ? QStringLiteral("Sinun pakkasi")
                                           : QString::fromUtf8(Owners[static_cast<size_t>(seat)]) + QStringLiteral(" pakka");
    if (count == 0)
        return name + QStringLiteral(", tyhjä");
    return name + QStringLiteral(", ") + Cards(count);
}

QString HandCardName(int seat, int card, int ordinal)
{
    const QString where = seat == HumanSeat ? QStringLiteral("Kädessäsi ")
                                            : QString::fromUtf8(Owners[static_cast<size_t>(seat)]) + QStringLiteral(" kädessä ");
    // With no card the ordinal is not looked up, so its value does not matter then.
    if (card == NoCard)
        return where + QStringLiteral("ei korttia");
    return where + KindName(card) + QStringLiteral(", ") + Ordinal(ordinal) + QStringLiteral(" kortti");
}

QString TurnMarkerName(int seat)
{
    if (seat == HumanSeat)
        return QStringLiteral("Sinun vuorosi");
    return QString::fromUtf8(Owners[static_cast<size_t>(seat)]) + QStringLiteral(" vuoro");
}

QString ComputerLaySentence(int seat, int kind, bool named)
{
    if (!named)
        return Capitalised(KindName(kind)) + QLatin1Char('.');
    return Name(seat) + QLatin1Char(' ') + KindName(kind) + QLatin1Char('.');
}

QString HumanTurnSentence(const int (&topKinds)[3], int card)
{
    // The card comes straight after the turn, as after a second draw
    // ("Toinen kortti, kello."): every turn begins with a draw, so the card
    // named there is the one in hand, and "kädessä" would add half a second
    // to the sentence a player waits for at every turn. T says "kädessä".
    return QStringLiteral("Sinun vuorosi, ") + KindName(card) + QStringLiteral(", ") + Tops(topKinds) + QLatin1Char('.');
}

QString HumanDrawSentence(int card, int ordinal)
{
    return Capitalised(Ordinal(ordinal)) + QStringLiteral(" kortti, ") + KindName(card) + QLatin1Char('.');
}

QString HumanLaySentence(int pile)
{
    return QStringLiteral("Pinoon ") + QString::number(pile + 1) + QLatin1Char('.');
}

QString PayoutSentence(int seat)
{
    if (seat == HumanSeat)
        return QStringLiteral("Sinä saat voiton.");
    return Name(seat) + QStringLiteral(" saa voiton.");
}

QString StatusSentence(const TableState& state)
{
    QStringList parts;
    // Without a game the turn and hand are left out, but the tops are still told below.
    if (state.gameOn != 1) {
        parts << QStringLiteral("Ei peliä käynnissä.");
    } else {
        // drawnThisTurn counts from one and the ordinals from zero, so the second draw gives index
        // 1, "toinen". This needs at least one draw counted whenever a card is in hand.
        const QString hand = state.cardInHand == 1 ? InHand(state.handCard, state.drawnThisTurn - 1)
                                                   : QStringLiteral("ei korttia kädessä");
        parts << TurnMarkerName(state.turn) + QStringLiteral(", ") + hand + QLatin1Char('.');
    }
    // How many cards each table pile holds is in its name, a digit or an
    // arrow away, and the stocks are the key P's: four two-digit counts
    // alone take a voice at its usual rate over four seconds.
    int tops[TablePileCount];
    // The top is asked for only where the pile holds a card; an empty pile passes NoCard, which is
    // then spoken as "tyhjä pino".
    for (int pile = 0; pile < TablePileCount; ++pile)
        tops[pile] = state.pileSize[pile] == 0 ? NoCard : state.Top(pile);
    parts << Capitalised(Tops(tops)) + QLatin1Char('.');
    return parts.join(QLatin1Char(' '));
}

QString StocksSentence(const TableState& state)
{
    // The human's own stock is told first, then the opponents in seat order.
    const std::array<int, SeatCount> order{HumanSeat, 0, 1, 2};
    QStringList holding;
    QStringList bankrupt;
    int lastCount = 0;
    for (int seat : order) {
        const QString who = seat == HumanSeat ? QStringLiteral("sinä") : Name(seat);
        const int count = state.StockSize(seat);
        // A seat that has drawn its last card has an empty stock but is still playing, so it is
        // listed with 0 among the holders.
        const bool inHand = state.gameOn == 1 && state.turn == seat && state.cardInHand == 1;
        if (count == 0 && !inHand) {
            bankrupt << who;
            continue;
        }
        holding << who + QLatin1Char(' ') + QString::number(count);
        // The noun is said once, after the whole list, and must agree with the number just before
        // it: counts 12, 9 and 1 end in "1 kortti", while 1, 9 and 12 end in "12 korttia".
        lastCount = count;
    }
    QString text = QStringLiteral("Pakoissa");
    if (!holding.isEmpty())
        text += QLatin1Char(' ') + Listed(holding) + QLatin1Char(' ') + CardsWord(lastCount);
    // The comma parts the bankrupt from the holders; where nobody holds cards, a space follows
    // "Pakoissa" directly.
    if (!bankrupt.isEmpty())
        text += (holding.isEmpty() ? QStringLiteral(" ") : QStringLiteral(", ")) + Listed(bankrupt)
                + QStringLiteral(" vararikossa");
    return text + QLatin1Char('.');
}

QString KeysDescription()
{
    return QStringLiteral("Näppäimet. Numerot 1, 2 ja 3 laittavat kortin pinoon. Nuolet valitsevat pinon tai "
                          "painikkeen, ja välilyönti painaa sitä. T kertoo tilanteen, P pakkojen kortit ja R toistaa "
                          "viimeisen viestin. "
                          "Sarkain siirtyy painikkeesta toiseen. F1 avaa ohjeet, Control N aloittaa uuden pelin ja "
                          "Control Q lopettaa.");
}

QString OpeningDescription()
{
    return QStringLiteral("F1 kertoo säännöt ja näppäimet, T tilanteen.");
}

QString KeysFor(MessageKind kind, const TableState& state)
{
    if (kind == MessageKind::Rules)
        return KeysDescription();
    if (kind == MessageKind::NewGameRefused)
        return QStringLiteral("Keskeytä ensin peli, valitse sarkaimella Keskeytä peli ja paina välilyöntiä.");
    // Past this point the box has refused a move, so the hint is drawn from the moves the table
    // allows now.
    if (!IsMoveRefusal(kind))
        return QString();
    const MovesAtHand moves = MovesFor(state);
    QStringList piles;
    for (int pile = 0; pile < TablePileCount; ++pile)
        if (moves.place[static_cast<size_t>(pile)])
            piles << QString::number(pile + 1);
    // All three piles open has its own sentence, since the one below speaks of laying on an empty
    // pile.
    if (piles.size() == TablePileCount)
        return QStringLiteral("Laita kortti pinoon numerolla 1, 2 tai 3.");
    if (!piles.isEmpty()) {
        // The last number is taken off so that "tai" can stand before it: piles 1 and 3 give "1
        // tai 3", and pile 2 alone gives "2".
        const QString last = piles.takeLast();
        const QString numbers = piles.isEmpty() ? last : piles.join(QStringLiteral(", ")) + QStringLiteral(" tai ") + last;
        return QStringLiteral("Laita kortti tyhjään pinoon numerolla ") + numbers + QLatin1Char('.');
    }
    // Reached when no pile can take a card, which leaves drawing or passing.
    return ButtonHint(moves.draw, moves.pass);
}

QString Readable(const QString& text)
{
    QString readable = text;
    // An ellipsis may be typed as three full stops or as one character; both become a single full
    // stop, so the pause at the end of the sentence is kept.
    readable.replace(QStringLiteral("..."), QStringLiteral("."));
    readable.replace(QStringLiteral("…"), QStringLiteral("."));
    return readable;
}

QString EdgeSentence(const QString& staysOn)
{
    return QStringLiteral("Reuna, valittuna ") + staysOn + QLatin1Char('.');
}

}  // namespace tipsu
