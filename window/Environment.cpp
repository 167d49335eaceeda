/*
 * Checks the scaling settings that Qt takes from the environment and removes or repairs those it
 * could not use sensibly, with a warning on standard error for each. DropUnusableScaling does the
 * work, and the Usable functions judge the text without touching the environment. It has to run
 * before the Qt application object is made, since Qt reads these variables while starting. A
 * single bad value is unset, but in the list for several screens just the bad entries are
 * replaced.
 */
#include "Environment.h"

#include "Failures.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

namespace tipsu {

namespace {

// A plain comparison does not depend on the locale and is well defined for bytes outside ASCII,
// even where char is signed.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits, or digits, a point and digits: what every reader of numbers
// agrees on, Qt's and the C library's alike.
bool PlainDecimal(std::string_view text)
{
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    // Without a point the part after it counts as "0" and passes. With one it must hold digits, so
    // "1." fails, as do ".5" and "1.2.3", whose second point is no digit.
    const std::string_view part = point == std::string_view::npos ? std::string_view("0") : text.substr(point + 1);
    auto digits = [](std::string_view run) {
        for (const char c : run)
            if (!IsDigit(c))
                return false;
        return !run.empty();
    };
    return digits(whole) && digits(part);
}

void Warn(const std::string& text)
{
    WriteStandardError("tipsun-tarpit: " + text + "\n");
}

}  // namespace

bool UsableScaleFactor(std::string_view text)
{
    // This comes first because from_chars alone would also take forms such as "1e0", "inf" and
    // "-1".
    if (!PlainDecimal(text))
        return false;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= SmallestScaleFactor &&
           value <= LargestScaleFactor;
}

bool UsableFontDpi(std::string_view text)
{
    // Four digits at most keep the sum below from overflowing, and a leading zero is refused, so
    // "096" fails although 96 might pass.
    if (text.empty() || text.size() > 4 || text.front() == '0')
        return false;
    int value = 0;
    for (const char c : text) {
        if (!IsDigit(c))
            return false;
        value = value * 10 + (c - '0');
    }
    return value >= SmallestFontDpi && value <= LargestFontDpi;
}

std::string UsableScreenScaleFactors(std::string_view text)
{
    std::string usable;
    // Each pass handles one entry and cuts it off with its semicolon. "A=2;B=x" becomes "A=2;B=1",
    // the name keeping its equals sign. An empty entry also becomes "1", so "2;" turns into "2;1".
    for (;;) {
        const size_t end = text.find(';');
        const std::string_view entry = text.substr(0, end);
        // Qt takes the value after the last '=', the screen's name before it.
        const size_t equals = entry.rfind('=');
        const std::string_view name = equals == std::string_view::npos ? std::string_view() : entry.substr(0, equals + 1);
        const std::string_view value = equals == std::string_view::npos ? entry : entry.substr(equals + 1);
        usable.append(name);
        usable.append(UsableScaleFactor(value) ? value : std::string_view("1"));
        if (end == std::string_view::npos)
            return usable;
        usable += ';';
        text.remove_prefix(end + 1);
    }
}

void DropUnusableScaling()
{
    // An empty value is the shell's way of not setting one, and Qt reads it so.
    const char* factor = std::getenv("QT_SCALE_FACTOR");
    if (factor != nullptr && *factor != '\0' && !UsableScaleFactor(factor)) {
        // The warning is built before the variable is dropped, because factor points into the
        // environment and may not outlive the change.
        Warn(std::string("QT_SCALE_FACTOR=\"") + factor
             + "\" ohitetaan, koska se ei ole luku väliltä 0.5-8. Käytetään arvoa 1.");
        unsetenv("QT_SCALE_FACTOR");
    }
    const char* screens = std::getenv("QT_SCREEN_SCALE_FACTORS");
    if (screens != nullptr && *screens != '\0') {
        const std::string usable = UsableScreenScaleFactors(screens);
        // The list is rebuilt exactly as it was when every entry is usable, so any difference
        // means that something was replaced.
        if (usable != screens) {
            Warn(std::string("QT_SCREEN_SCALE_FACTORS=\"") + screens
                 + "\" ohitetaan niiltä osin kuin arvot eivät ole lukuja väliltä 0.5-8. Käytetään arvoa \""
                 + usable + "\".");
            setenv("QT_SCREEN_SCALE_FACTORS", usable.c_str(), 1);
        }
    }
    const char* dpi = std::getenv("QT_FONT_DPI");
    if (dpi != nullptr && *dpi != '\0' && !UsableFontDpi(dpi)) {
        Warn(std::string("QT_FONT_DPI=\"") + dpi + "\" ohitetaan, koska se ei ole kokonaisluku väliltä 48-480.");
        unsetenv("QT_FONT_DPI");
    }
}

}  // namespace tipsu
