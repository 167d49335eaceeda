// The words a screen reader is given, all of them: none holds a mark that a
// reader with a desktop's usual symbol settings speaks as a word, and the
// words a synthesiser might spell out letter by letter come out as words.

#include "Messages.h"
#include "Rules.h"
#include "TableSetup.h"
#include "Texts.h"
#include "ToolkitTestMain.h"
#include "Words.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace tipsu;

namespace {

// A table in play: the seat to move, the tops, the card in hand or none.
TableState Table(int seat, std::array<int, 3> tops, int inHand, int drawn = 1)
{
    TableState s;
    test::LayTurn(s, seat, tops, inHand);
    s.drawnThisTurn = drawn;
    return s;
}

// Every text the game hands a reader, over tables that reach each branch.
QStringList EverythingSaid()
{
    QStringList said;
    for (int pile = 0; pile < PileCount; ++pile)
        for (int count : {0, 1, 12})
            for (int kind = Cherries; kind <= Bar; ++kind)
                said << PileName(pile, count, kind);
    for (int seat = 0; seat < SeatCount; ++seat) {
        said << HandCardName(seat, NoCard, 0) << TurnMarkerName(seat) << PayoutSentence(seat);
        for (int kind = Cherries; kind <= Bar; ++kind)
            for (int ordinal = 0; ordinal < MaxDrawsPerTurn; ++ordinal)
                said << HandCardName(seat, kind, ordinal);
        if (seat != HumanSeat)
            said << ComputerLaySentence(seat, Bar, true) << ComputerLaySentence(seat, Lemons, false);
    }
    for (int kind = Cherries; kind <= Bar; ++kind) {
        const int tops[3] = {kind, NoCard, Bar};
        said << HumanTurnSentence(tops, kind) << HumanDrawSentence(kind, 1) << HumanDrawSentence(kind, 2);
    }
    said << HumanLaySentence(2);
    std::vector<TableState> tables{
        Table(HumanSeat, {Cherries, Lemons, Bar}, Plums, 2),
        Table(HumanSeat, {Cherries, NoCard, Bar}, NoCard),
        Table(HumanSeat, {NoCard, NoCard, NoCard}, Bar, 3),
        Table(1, {Cherries, Lemons, Bar}, Plums),
    };
    TableState bankrupt = tables[1];
    bankrupt.pileSize[StockOf(2)] = 0;
    bankrupt.pileSize[StockOf(HumanSeat)] = 0;
    bankrupt.gameOn = 0;
    tables.push_back(bankrupt);
    TableState won = tables[1];
    won.wonThisTurn = 1;
    tables.push_back(won);
    for (const TableState& s : tables) {
        said << StatusSentence(s) << StocksSentence(s);
        for (auto kind = MessageKind::ThreeDrawn; kind <= MessageKind::Error;
             kind = static_cast<MessageKind>(static_cast<int>(kind) + 1))
            said << KeysFor(kind, s);
    }
    said << KeysDescription() << OpeningDescription() << EdgeSentence(PileWord(0))
         << EdgeSentence(QStringLiteral("Passaa")) << FromUtf8(texts::RulesSpoken);
    // The boxes' own texts as the reader is given them.
    for (const texts::Refusal& refusal : texts::Refusals)
        said << Readable(FromUtf8(refusal.text));
    for (int kind = Cherries; kind <= Bar; ++kind)
        said << Readable(FromUtf8(texts::Payout[kind]));
    for (std::string_view text : {texts::HumanBankrupt, texts::HumanWon, texts::NoNewGameDuringGame,
                                  texts::AboutText})
        said << Readable(FromUtf8(text));
    for (std::string_view name : OpponentNames)
        said << Readable(QString::fromStdString(texts::FillName(texts::SeatBankrupt, name)))
             << Readable(QString::fromStdString(texts::FillName(texts::SeatWon, name)));
    said.removeAll(QString());
    return said;
}

// espeak-ng's phonemes of a text, as `espeak-ng -v fi -x -q` writes them.
QString Phonemes(const QString& program, const QString& text)
{
    QProcess espeak;
    espeak.start(program, {QStringLiteral("-v"), QStringLiteral("fi"), QStringLiteral("-x"), QStringLiteral("-q"),
                           QStringLiteral("--"), text});
    if (!espeak.waitForFinished(60000))
        return QStringLiteral("<espeak-ng did not finish>");
    return QString::fromUtf8(espeak.readAllStandardOutput()).simplified();
}

}  // namespace

class WordsTest : public QObject {
    Q_OBJECT
private slots:
    void noMarkIsReadOut();
    void wordsAreSaidAsWords_data();
    void wordsAreSaidAsWords();
};

void WordsTest::noMarkIsReadOut()
{
    // With Debian's symbol settings a reader says "kaksoispiste", "alkusulku",
    // "plus" and "piste piste piste" for these.
    const QStringList marks{QStringLiteral(":"), QStringLiteral("("), QStringLiteral(")"), QStringLiteral("+"),
                            QStringLiteral(".."), QStringLiteral("…")};
    for (const QString& text : EverythingSaid()) {
        for (const QString& mark : marks)
            QVERIFY2(!text.contains(mark), qPrintable(mark + QStringLiteral(" in: ") + text));
        // Capitals a synthesiser may spell out.
        QVERIFY2(!text.contains(QStringLiteral("BAR")) && !text.contains(QStringLiteral("Ctrl")), qPrintable(text));
    }
}

void WordsTest::wordsAreSaidAsWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("phonemes");  // what espeak-ng must say
    QTest::addColumn<QString>("never");     // and what it must not

    const QString spelledBar = QStringLiteral("b'e:,a:");
    const int barTops[3] = {Lemons, Plums, Bar};
    // "BAR" came out letter by letter before a comma and at a sentence's end.
    // The card drawn stands between two commas, straight after the turn.
    QTest::newRow("Bar drawn and last of the tops")
        << HumanTurnSentence(barTops, Bar) << QStringLiteral("v'uorosI b'ar p'inoiss2a") << spelledBar;
    QTest::newRow("Bar at the end of the tops")
        << HumanTurnSentence(barTops, Lemons) << QStringLiteral("ja b'ar") << spelledBar;
    QTest::newRow("Bar laid, after the name") << ComputerLaySentence(0, Bar, true) << QStringLiteral("b'ar")
                                              << spelledBar;
    QTest::newRow("Bar laid, alone") << ComputerLaySentence(0, Bar, false) << QStringLiteral("b'ar") << spelledBar;
    QTest::newRow("Bar on a pile") << PileName(2, 1, Bar) << QStringLiteral("p'&:ll& b'ar") << spelledBar;
    QTest::newRow("Bar in the status")
        << StatusSentence(Table(HumanSeat, {Cherries, Lemons, Bar}, Bar)) << QStringLiteral("b'ar") << spelledBar;
    QTest::newRow("Bar in the rules") << FromUtf8(texts::RulesSpoken) << QStringLiteral("b'areista") << spelledBar;
    // "Ctrl" was spelled "see tee är äl".
    QTest::newRow("Control N") << KeysDescription()
                                             << QStringLiteral("k'ontrol '&n") << QStringLiteral("s'e:t,e:");
    QTest::newRow("Control Q") << KeysDescription() << QStringLiteral("k'ontrol q'u:") << QStringLiteral("s'e:t,e:");
    QTest::newRow("F1") << KeysDescription() << QStringLiteral("'&f 'yksi") << QStringLiteral("f'yksi");
    QTest::newRow("a pile by its number") << HumanLaySentence(2) << QStringLiteral("p'ino:n k'olme") << QString();
    QTest::newRow("an ordinal as a word")
        << HandCardName(0, Plums, 1) << QStringLiteral("t'oine") << QStringLiteral("k'aksi");
}

void WordsTest::wordsAreSaidAsWords()
{
    QFETCH(QString, text);
    QFETCH(QString, phonemes);
    QFETCH(QString, never);
    const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    if (espeak.isEmpty())
        QSKIP("espeak-ng is not installed");

    const QString said = Phonemes(espeak, text);
    QVERIFY2(said.contains(phonemes), qPrintable(text + QStringLiteral(" => ") + said));
    if (!never.isEmpty())
        QVERIFY2(!said.contains(never), qPrintable(text + QStringLiteral(" => ") + said));
}

TIPSU_QTEST_MAIN(WordsTest)
#include "WordsTest.moc"
