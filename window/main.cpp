// Tipsun Tärpit: one human against three computer opponents at a fruit
// machine's card table.

#include "Application.h"
#include "Environment.h"
#include "Failures.h"
#include "Tipsumain.h"

#include <exception>

int main(int argc, char** argv)
{
    tipsu::DropUnusableScaling();
    tipsu::InstallFailureHandling();
    tipsu::Application app(argc, argv);
    try {
        // Every run deals from the clock.
        tipsu::ClockRandom random;
        tipsu::TfrmMain frmMain(random);
        frmMain.show();
        app.exec();
    } catch (const std::exception& error) {
        // Past every handler of the game's own: through Qt's event loop or
        // its building of the window.
        tipsu::WriteTechnicalLine(&error);
        tipsu::EndCleanly(tipsu::UnexpectedEnd);
    } catch (...) {
        tipsu::WriteTechnicalLine(nullptr);
        tipsu::EndCleanly(tipsu::UnexpectedEnd);
    }
    return 0;
}
