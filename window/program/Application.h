#pragma once
// The application object: the title, Qt's Finnish translation where present,
// the design's fonts mapped to installed ones, and the critical error box.

#include <QApplication>
#include <QFont>
#include <exception>

namespace tipsu {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    // The limit of Qt's pixmap cache, in kilobytes.
    static constexpr int PixmapCacheKb = 1024;

    // An exception that reaches here has unwound through Qt's delivery of
    // the event: the program ends cleanly (Failures.h).
    bool notify(QObject* receiver, QEvent* event) override;

    // The text in a critical box titled "Tipsun Tärpit" with one "OK"
    // button, over the game window once it is shown; the game's timers stand
    // still while it is open.
    static void ShowError(const QString& text);
};

// Maps "MS Sans Serif", "Times New Roman" and "Bookman Old Style" to the
// Liberation and URW fonts that the game installs.
void InstallFontSubstitutions();

// A font of the design by its family name, at a pixel height: the installed
// replacement is asked for straight away, which spares fontconfig a fallback
// search for a family that is not there.
QFont DesignFont(const char* family, int pixelHeight, bool bold);

}  // namespace tipsu
