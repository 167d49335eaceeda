// Opens one of the game's boxes over a window of the game's size, so that a
// test can look at it under a real window manager and answer it with keys.
//
//   tipsu-box-show message|yesno|error TEXT [LEFT TOP]
//
// The window is titled as the box is, so that the title bar of each shows
// the same caption. Prints the answer ("yes", "no" or "ok") when the box
// closes, and ends.

#include "Application.h"
#include "Messages.h"

#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    tipsu::Application app(argc, argv);
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: tipsu-box-show message|yesno|error TEXT [LEFT TOP]\n");
        return 2;
    }
    const char* kind = argv[1];
    const QString text = QString::fromLocal8Bit(argv[2]);
    const bool yesNo = std::strcmp(kind, "yesno") == 0;

    QWidget window;
    window.setWindowTitle(yesNo ? QStringLiteral("Vahvistus") : QString::fromUtf8(tipsu::AppTitle));
    window.resize(592, 453);
    window.move(argc == 5 ? std::atoi(argv[3]) : 188, argc == 5 ? std::atoi(argv[4]) : 101);
    // As the game window does: boxes open below its table piles.
    tipsu::SetBoxTop(&window, 296);
    window.show();

    QTimer::singleShot(500, &window, [&] {
        const char* answer = "ok";
        if (yesNo)
            answer = tipsu::AskYesNo(&window, text, QStringLiteral("Vahvistus")) ? "yes" : "no";
        else if (std::strcmp(kind, "error") == 0)
            tipsu::Application::ShowError(text);
        else
            tipsu::ShowMessage(&window, text);
        std::printf("%s\n", answer);
        std::fflush(stdout);
        window.close();
    });
    app.exec();
    return 0;
}
