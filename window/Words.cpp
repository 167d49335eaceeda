/*
 * Turns seats, piles, kinds and whole table states into Finnish text. Small local helpers pick
 * words from fixed tables and the public functions join them, so a kind reads the same in a pile's
 * name, a turn and the status. Nothing is kept between calls, so they may come in any order.
 * Seats, kinds and ordinals index the tables directly, so callers must keep to the ranges in
 * Words.h. Piles and ordinals count from zero in the code and from one in speech.
 */
#include "Words.h"

#include "Messages.h"

#include <array>

namespace tipsu {

namespace {

// The seats' names in the genitive, as the names of what they own begin;
// the human's things are "oma".
constexpr std::array<const char*, 4> Owners{"Tipsun", "Rontin", "Gunhilden", "Oma"};

// Indexed by kind. The words are plain ASCII, which lets KindName read them as Latin-1; a word
// with "ä" would need fromUtf8 there.
constexpr std::array<const char*, 7> Kinds{"", "kirsikka", "sitruuna", "appelsiini", "luumu", "kello", "BAR"};

constexpr int TablePiles = 3;

QString Owner(int seat)
{
    return QString::fromUtf8(Owners[static_cast<size_t>(seat)]);
}

// Finnish takes the nominative after one and the partitive after other numbers, zero included: "1
// kortti", "0 korttia", "5 korttia".
QString Cards(int count)
{
    return count == 1 ? QStringLiteral("1 kortti") : QString::number(count) + QStringLiteral(" korttia");
}

// "Toinen kortti": the ordinals in the nominative.
constexpr std::array<const char*, 3> Ordinals{"Ensimmäinen", "Toinen", "Kolmas"};

// For the computers' seats only: callers deal with HumanSeat before they come here.
QString Name(int seat)
{
    return FromUtf8(OpponentNames[static_cast<size_t>(seat)]);
}

QString Top(int kind)
{
    return kind == NoCard ? QStringLiteral("tyhjä") : KindName(kind);
}

// A stock's count, and the word that it is gone for good: the seat to move
// with its last card in hand is not bankrupt until that card is laid.
QString StockCount(const TableState& state, int seat)
{
    const int count = state.StockSize(seat);
    // With an empty stock, the seat to move hears "0" while it holds its card and "0
    // (vararikossa)" once the card has left its hand.
    const bool holding = state.gameOn == 1 && state.turn == seat && state.cardInHand == 1;
    if (count == 0 && !holding)
        return QStringLiteral("0 (vararikossa)");
    return QString::number(count);
}

}  // namespace

QString KindName(int kind)
{
    return QString::fromLatin1(Kinds[static_cast<size_t>(kind)]);
}

// Pile 0 with one card of kind 2 gives "Pino 1: sitruuna, 1 kortti". Pile 4 is seat 4 - 3 = 1, so
// five cards there give "Rontin pakka, 5 korttia", with no kind told.
QString PileName(int pile, int count, int topKind)
{
    if (pile < TablePiles) {
        const QString name = QStringLiteral("Pino ") + QString::number(pile + 1);
        if (count == 0)
            return name + QStringLiteral(": tyhjä");
        return name + QStringLiteral(": ") + KindName(topKind) + QStringLiteral(", ") + Cards(count);
    }
    const QString name = Owner(pile - TablePiles) + QStringLiteral(" pakka");
    if (count == 0)
        return name + QStringLiteral(": tyhjä");
    return name + QStringLiteral(", ") + Cards(count);
}

QString HandCardName(int seat, int card, int ordinal)
{
    const QString name = Owner(seat) + QStringLiteral(" kortti: ");
    // Without a card the ordinal is not read, so it may hold anything.
    if (card == 0)
        return name + QStringLiteral("ei korttia");
    return name + KindName(card) + QStringLiteral(", ") + QString::number(ordinal + 1) + QLatin1Char('.');
}

QString TurnMarkerName(int seat)
{
    return Owner(seat) + QStringLiteral(" vuoro");
}

QString TurnSummary(int seat, const QStringList& laid)
{
    return Name(seat) + QStringLiteral(": ") + laid.join(QStringLiteral(", ")) + QLatin1Char('.');
}

// Kind 2 on pile 1 gives "sitruuna 2", a piece for TurnSummary to join.
QString LaidPart(int pile, int kind)
{
    return KindName(kind) + QLatin1Char(' ') + QString::number(pile + 1);
}

// Tops {2, 0, 6} and card 1 give "Sinun vuorosi: sitruuna, tyhjä ja BAR, kädessä kirsikka." A top
// may be empty, but the card goes straight to KindName and must be a real kind.
QString HumanTurnSentence(const int (&topKinds)[3], int card)
{
    return QStringLiteral("Sinun vuorosi: ") + Top(topKinds[0]) + QStringLiteral(", ") + Top(topKinds[1])
           + QStringLiteral(" ja ") + Top(topKinds[2]) + QStringLiteral(", kädessä ") + KindName(card)
           + QLatin1Char('.');
}

QString HumanDrawSentence(int card, int ordinal)
{
    return QString::fromUtf8(Ordinals[static_cast<size_t>(ordinal)]) + QStringLiteral(" kortti: ") + KindName(card)
           + QLatin1Char('.');
}

QString HumanLaySentence(int pile)
{
    return QStringLiteral("Pinoon ") + QString::number(pile + 1) + QLatin1Char('.');
}

QString PayoutSentence(int seat)
{
    if (seat == HumanSeat)
        return QStringLiteral("Sinä voitat.");
    return Name(seat) + QStringLiteral(" voittaa.");
}

QString StatusSentence(const TableState& state)
{
    QStringList parts;
    const bool on = state.gameOn == 1;
    // The turn and the hand depend on a game being on; the piles and stocks below are told either
    // way.
    if (!on)
        parts << QStringLiteral("Ei peliä käynnissä.");
    else if (state.turn == HumanSeat)
        parts << QStringLiteral("Sinun vuorosi.");
    else
        parts << TurnMarkerName(state.turn) + QLatin1Char('.');
    // drawnThisTurn counts from one, so it must be 1 to 3 while a card is in hand: 2 picks
    // "Toinen", lowered because it stands inside the sentence.
    if (on && state.cardInHand == 1)
        parts << QStringLiteral("Kädessä ") + QString::fromUtf8(Ordinals[static_cast<size_t>(state.drawnThisTurn - 1)]).toLower()
                     + QStringLiteral(" kortti: ") + KindName(state.handCard) + QLatin1Char('.');
    else if (on)
        parts << QStringLiteral("Ei korttia kädessä.");
    QStringList piles;
    for (int pile = 0; pile < TablePileCount; ++pile)
        piles << (state.pileSize[pile] == 0 ? Top(NoCard)
                                            : KindName(state.Top(pile)) + QLatin1Char(' ')
                                                  + QString::number(state.pileSize[pile]));
    parts << QStringLiteral("Pinot: ") + piles.join(QStringLiteral(", ")) + QLatin1Char('.');
    parts << QStringLiteral("Oma pakka ") + StockCount(state, HumanSeat) + QLatin1Char('.');
    QStringList stocks;
    // The human has the last seat, so stopping before it covers just the opponents.
    for (int seat = 0; seat < HumanSeat; ++seat)
        stocks << Name(seat) + QLatin1Char(' ') + StockCount(state, seat);
    parts << stocks.join(QStringLiteral(", ")) + QLatin1Char('.');
    return parts.join(QLatin1Char(' '));
}

QString KeysDescription()
{
    return QStringLiteral("Näppäimet: 1, 2 ja 3 tai nuolet ja välilyönti pinoille, T tilanne, R toista, "
                          "sarkain painikkeesta toiseen, F1 ohjeet, Ctrl+N uusi peli, Ctrl+Q ulos.");
}

QString KeysFor(MessageKind kind)
{
    // Messages that leave the player the same choice share one hint.
    switch (kind) {
    case MessageKind::PlaceFirst:
        return QStringLiteral("Paina 1, 2 tai 3 tai valitse pino nuolilla.");
    case MessageKind::FillEmptyFirst:
    case MessageKind::MustFillEmpty:
        return QStringLiteral("Paina tyhjän pinon numeroa tai valitse se nuolilla.");
    case MessageKind::DrawOrPass:
        return QStringLiteral("Valitse nuolilla Uusi kortti tai Passaa ja paina välilyöntiä.");
    case MessageKind::ThreeDrawn:
    case MessageKind::PassAfterWin:
    case MessageKind::AlreadyBankrupt:
        return QStringLiteral("Valitse nuolilla Passaa ja paina välilyöntiä.");
    case MessageKind::Rules:
        // The rules end with the keys: the one place that tells them again
        // once the game has opened.
        return KeysDescription();
    default:
        return QString();
    }
}

}  // namespace tipsu
