// Tipsun Tärpit: one human against three computer opponents at a fruit
// machine's card table.

#include "Application.h"
#include "Tipsumain.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// True for a finite number above zero with nothing but blanks around it.
bool UsableScaleFactor(const char* text)
{
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text)
        return false;
    while (std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    return *end == '\0' && std::isfinite(value) && value > 0;
}

// Qt takes QT_SCALE_FACTOR as it stands, and a negative, zero or unreadable
// factor breaks the window or Qt itself. Such a value is dropped before Qt
// reads it, and the game runs at its own size.
void DropUnusableScaleFactor()
{
    const char* value = std::getenv("QT_SCALE_FACTOR");
    if (value == nullptr || UsableScaleFactor(value))
        return;
    // An empty value is the shell's way of not setting it.
    if (*value != '\0')
        std::fprintf(stderr, "tipsun-tarpit: ignoring QT_SCALE_FACTOR=\"%s\", not a positive number; using 1\n",
                     value);
    unsetenv("QT_SCALE_FACTOR");
}

}  // namespace

int main(int argc, char** argv)
{
    DropUnusableScaleFactor();
    tipsu::Application app(argc, argv);
    try {
        // Every run deals from the clock.
        tipsu::ClockRandom random;
        tipsu::TfrmMain frmMain(random);
        frmMain.show();
        app.exec();
    } catch (const std::exception& error) {
        tipsu::Application::ShowError(error);
    }
    return 0;
}
