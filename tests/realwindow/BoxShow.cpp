// Opens one of the game's boxes over a window of the game's size, so that a
// test can look at it under a real window manager and answer it with keys.
//
//   tipsu-box-show [--minimise box|window] message|yesno|error TEXT [LEFT TOP]
//
// With --minimise, a second after the box opens the box or the window below
// it is minimised as the title bar Qt draws itself (on Wayland) does it:
// through the window alone, so that the widget never hears of it.
//
// The window is titled as the box is, so that the title bar of each shows
// the same caption. Prints the answer ("yes", "no" or "ok") when the box
// closes, and ends.

#include "Application.h"
#include "Messages.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    tipsu::Application app(argc, argv);
    const char* minimise = nullptr;
    if (argc > 2 && std::strcmp(argv[1], "--minimise") == 0) {
        minimise = argv[2];
        argc -= 2;
        argv += 2;
    }
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: tipsu-box-show [--minimise box|window] message|yesno|error TEXT [LEFT TOP]\n");
        return 2;
    }
    const char* kind = argv[1];
    const QString text = QString::fromLocal8Bit(argv[2]);
    const bool yesNo = std::strcmp(kind, "yesno") == 0;

    QWidget window;
    window.setWindowTitle(yesNo ? QStringLiteral("Vahvistus") : QString::fromUtf8(tipsu::AppTitle));
    window.resize(592, 453);
    window.move(argc == 5 ? std::atoi(argv[3]) : 188, argc == 5 ? std::atoi(argv[4]) : 101);
    // As the game window does: boxes leave its table piles in view.
    tipsu::SetBoxSurroundings(&window, {QRect(128, 160, 289, 129)}, {QRect(128, 160, 289, 129)});
    window.show();

    if (minimise != nullptr)
        QTimer::singleShot(1500, &window, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QWidget* target = std::strcmp(minimise, "window") == 0 ? &window : box;
            if (target != nullptr && target->windowHandle() != nullptr)
                target->windowHandle()->setWindowState(Qt::WindowMinimized);
            std::fprintf(stderr, "minimised the %s\n", minimise);
        });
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
