// The scale and font-resolution values the game hands on to Qt, and those it
// drops: only what Qt and the game read alike, within what a screen shows.

#include "Environment.h"

#include <QTest>

#include <string>

namespace {

// One case of a yes/no table. The value doubles as the row's name in the test log, so keep values
// distinct within a table.
struct Row {
    const char* value;
    bool usable;
};

// N is deduced from the array, so rows can be added without a count to keep in step. Call it from
// a _data function, since QTest adds columns and rows to the table of the test being prepared.
template <size_t N>
void AddRows(const Row (&rows)[N])
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("usable");
    for (const Row& row : rows)
        QTest::newRow(row.value[0] ? row.value : "empty") << QString::fromLatin1(row.value) << row.usable;
}

}  // namespace

class EnvironmentTest : public QObject {
    Q_OBJECT
private slots:
    void scaleFactors_data();
    void scaleFactors();
    void fontDpi_data();
    void fontDpi();
    void screenScaleFactors_data();
    void screenScaleFactors();
};

void EnvironmentTest::scaleFactors_data()
{
    // Both ends of 1 to 8 are accepted, and 0.999999 shows that nothing is rounded up into the
    // range. "1e0" equals 1 but is refused for its form: only digits with an optional point and
    // digits after it pass.
    const Row rows[] = {
        {"1", true},       {"2", true},      {"1.5", true},   {"1.0", true},     {"0.75", false},
        {"0.5", false},    {"0.99", false},  {"0.999999", false},
        {"8", true},       {"8.0", true},    {"3.", false},    {"0.49", false},  {"8.01", false},
        {"100", false},    {"0.1", false},   {"1e-5", false}, {"1e308", false}, {"1e-308", false},
        {"1e0", false},    {"0x10", false},  {"0x1p1", false}, {"inf", false},  {"nan", false},
        {"-1", false},     {"+2", false},    {"0", false},    {" 2", false},    {"2 ", false},
        {"2 pixels", false}, {"1,5", false}, {"1.2.3", false}, {".", false},    {".75", false},    {"", false},
    };
    AddRows(rows);
}

void EnvironmentTest::scaleFactors()
{
    QFETCH(QString, value);
    QFETCH(bool, usable);
    QCOMPARE(tipsu::UsableScaleFactor(value.toStdString()), usable);
}

void EnvironmentTest::fontDpi_data()
{
    // Whole numbers from 48 to 480, ends included. "0x60" and "0140" are both 96 to a parser that
    // honours C prefixes, while a decimal one reads 0 and 140, so both are refused.
    const Row rows[] = {
        {"96", true},     {"48", true},    {"480", true},   {"144", true},  {"47", false},
        {"481", false},   {"99999", false}, {"0", false},   {"0x60", false}, {"0140", false},
        {"96.0", false},  {"-96", false},  {"+96", false},  {" 96", false}, {"96dpi", false},
        {"1e2", false},   {"", false},
    };
    AddRows(rows);
}

void EnvironmentTest::fontDpi()
{
    QFETCH(QString, value);
    QFETCH(bool, usable);
    QCOMPARE(tipsu::UsableFontDpi(value.toStdString()), usable);
}

void EnvironmentTest::screenScaleFactors_data()
{
    // The expected result is the rewritten list, not a bool, so AddRows does not fit here.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("usable");
    QTest::newRow("one screen") << "2" << "2";
    QTest::newRow("in order") << "1;1.5;2" << "1;1.5;2";
    QTest::newRow("by name") << "HDMI-1=2;DP-1=1.25" << "HDMI-1=2;DP-1=1.25";
    // Each screen keeps its place: a bad value becomes 1, not a gap.
    QTest::newRow("infinite second") << "2;inf;1.5" << "2;1;1.5";
    // Only the factor is replaced; the screen's name stays.
    QTest::newRow("huge by name") << "HDMI-1=1e308;DP-1=2" << "HDMI-1=1;DP-1=2";
    QTest::newRow("hex") << "0x10" << "1";
    QTest::newRow("tiny") << "0.1;9" << "1;1";
    QTest::newRow("below one") << "0.5;2" << "1;2";
    // The trailing semicolon opens a second, empty entry, which becomes 1.
    QTest::newRow("empty entry") << "2;" << "2;1";
    // The last equals sign divides name from factor: "a=b" and 3. Split at the first, "b=3" would
    // be no number and become 1.
    QTest::newRow("name with equals") << "a=b=3" << "a=b=3";
}

void EnvironmentTest::screenScaleFactors()
{
    QFETCH(QString, value);
    QFETCH(QString, usable);
    QCOMPARE(QString::fromStdString(tipsu::UsableScreenScaleFactors(value.toStdString())), usable);
}

// The checks work on strings alone, so no application object is created.
QTEST_APPLESS_MAIN(EnvironmentTest)
#include "EnvironmentTest.moc"
