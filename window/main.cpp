// Tipsun Tärpit: one human against three computer opponents at a fruit
// machine's card table.

#include "Application.h"
#include "Tipsumain.h"

#include <exception>

int main(int argc, char** argv)
{
    tipsu::Application app(argc, argv);
    try {
        tipsu::TfrmMain frmMain;
        frmMain.show();
        app.exec();
    } catch (const std::exception& error) {
        tipsu::Application::ShowError(error);
    }
    return 0;
}
