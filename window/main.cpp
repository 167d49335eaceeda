// Tipsun Tärpit: one human against three computer opponents at a fruit
// machine's card table.

#include "Application.h"
#include "Environment.h"
#include "Failures.h"
#include "Tipsumain.h"

#include <exception>

int main(int argc, char** argv)
{
    // Before anything opens a file: the X connection must not take the
    // number of a closed standard error and get Qt's warnings.
    tipsu::OpenClosedStandardStreams();
    tipsu::DropUnusableScaling();
    tipsu::InstallFailureHandling();
    tipsu::WatchForForeignExit();
    tipsu::Application app(argc, argv);
    try {
        // Every run deals from the clock.
        tipsu::ClockRandom random;
        tipsu::TfrmMain frmMain(random);
        frmMain.show();
        app.exec();
        tipsu::EndingNormally();
    } catch (const std::exception& error) {
        // Past every handler of the game's own: through Qt's event loop or
        // its building of the window.
        tipsu::WriteTechnicalLine(&error);
        tipsu::EndForCurrentException();
    } catch (...) {
        tipsu::WriteTechnicalLine(nullptr);
        tipsu::EndCleanly(tipsu::UnexpectedEnd);
    }
    return 0;
}
