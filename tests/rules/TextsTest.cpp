// Filling a seat's name into a message.

#include "Texts.h"

#include <gtest/gtest.h>

namespace tipsu::texts {
namespace {

// Checks that FillName puts a name in place of a template's first %s and leaves the rest alone.
struct Fill {
    std::string_view textTemplate;
    std::string_view name;
    std::string_view expected;
};

TEST(FillName, ReplacesTheFirstPlaceholderAndCopiesTheNameAsItIs)
{
    // Percent signs inside a name stay plain text, and a template without %s comes back unchanged.
    const Fill cases[] = {
        {SeatWon, "Gunhilde", "Gunhilde voitti!"},
        {SeatBankrupt, "Tipsu", "Tipsu meni vararikkoon!"},
        {SeatWon, "100%s", "100%s voitti!"},
        {SeatWon, "%d%n%%", "%d%n%% voitti!"},
        {"%s ja %s", "Rontti", "Rontti ja %s"},
        {"ei paikkaa", "Rontti", "ei paikkaa"},
        {SeatWon, "", " voitti!"},
    };
    for (const Fill& c : cases)
        EXPECT_EQ(FillName(c.textTemplate, c.name), c.expected) << c.name;
}

}  // namespace
}  // namespace tipsu::texts
