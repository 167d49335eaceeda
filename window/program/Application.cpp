#include "Application.h"

#include "Failures.h"
#include "Messages.h"
#include "Timer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QColor>
#include <QFont>
#include <QLibraryInfo>
#include <QPalette>
#include <QPixmapCache>
#include <QGuiApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace tipsu {

namespace {

// Fusion keeps its drawings of buttons and frames in the pixmap cache under
// names that hold the palette's serial number, and Qt gives every new window
// and many a new control a palette of its own, with the application's
// colours but a new number. Qt 6.4 forgets such a name only when the same
// name is asked for again, long after its drawing has left the cache: every
// message box left its names behind, and a long game grew by about 8 MB an
// hour. This style hands Fusion the application's own palette object
// wherever the colours are the application's, so that the names repeat and
// each drawing is found again; what is drawn does not change.
class SteadyPaletteStyle : public QProxyStyle {
public:
    explicit SteadyPaletteStyle(QStyle* base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const Steady steady(option);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const Steady steady(option);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const Steady steady(option);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    // For one drawing, the option's palette is the application's where the
    // colours agree; the caller's own palette is put back afterwards. The
    // options a style is handed are the callers' own objects, made for that
    // one drawing.
    class Steady {
    public:
        explicit Steady(const QStyleOption* option) : option_(const_cast<QStyleOption*>(option))
        {
            if (option_ == nullptr)
                return;
            QPalette application = QGuiApplication::palette();
            if (option_->palette.cacheKey() == application.cacheKey() || !(option_->palette == application))
                return;
            own_ = std::exchange(option_->palette, std::move(application));
            swapped_ = true;
        }
        ~Steady()
        {
            if (swapped_)
                option_->palette = std::move(own_);
        }
        Steady(const Steady&) = delete;
        Steady& operator=(const Steady&) = delete;

    private:
        QStyleOption* option_;
        QPalette own_;
        bool swapped_ = false;
    };
};

// The classic desktop colours the layout was drawn against, so the window
// looks the same whatever theme the desktop uses.
QPalette ClassicPalette()
{
    const QColor silver(192, 192, 192);
    const QColor grey(128, 128, 128);
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);

    QPalette palette;
    palette.setColor(QPalette::Window, silver);
    palette.setColor(QPalette::Button, silver);
    palette.setColor(QPalette::Light, white);
    palette.setColor(QPalette::Midlight, QColor(223, 223, 223));
    palette.setColor(QPalette::Mid, QColor(160, 160, 160));
    palette.setColor(QPalette::Dark, grey);
    palette.setColor(QPalette::Shadow, grey);
    palette.setColor(QPalette::WindowText, black);
    palette.setColor(QPalette::ButtonText, black);
    palette.setColor(QPalette::Text, black);
    palette.setColor(QPalette::BrightText, white);
    palette.setColor(QPalette::Base, white);
    palette.setColor(QPalette::AlternateBase, QColor(224, 224, 224));
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, white);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, black);
    palette.setColor(QPalette::PlaceholderText, grey);
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, grey);
    return palette;
}

void InstallFinnishTranslation(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_fi"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

// The application as a screen reader names it: the game's title, though Qt
// would give the program's name, which on X11 is also the window class.
class AccessibleGame : public QAccessibleApplication {
public:
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return QString::fromUtf8(AppTitle);
        return QAccessibleApplication::text(kind);
    }
};

QAccessibleInterface* GameInterface(const QString& className, QObject* object)
{
    if (object == QCoreApplication::instance() && className == QLatin1String("tipsu::Application"))
        return new AccessibleGame;
    return nullptr;
}

// The window an error box opens over: the box open at the moment, else the
// game window; none while the game window is not yet shown.
QWidget* BoxOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto game = std::find_if(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->isVisible() && window->windowType() == Qt::Window;
    });
    return game != windows.end() ? *game : nullptr;
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // Qt on X11 makes the application's name the window class, which window
    // managers read as Latin-1 and match their rules and the menu entry's
    // StartupWMClass against: the program's ASCII name. No display name:
    // once one is set, Qt appends it to every other window's title on X11,
    // and the yes/no box would read "Vahvistus — Tipsun Tärpit". The title
    // stays the window's own, and the screen reader hears it as the
    // application's name.
    setApplicationName(QStringLiteral("tipsun-tarpit"));
    QAccessible::installFactory(GameInterface);
    setDesktopFileName(QStringLiteral("example.tipsuntarpit.TipsunTarpit"));
    InstallFinnishTranslation(*this);
    InstallFontSubstitutions();
    // Fusion draws from the palette alone, so the classic colours hold on
    // every desktop; a native style would bring the theme's own.
    setStyle(new SteadyPaletteStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    setPalette(ClassicPalette());
    // The window's own controls and the boxes' buttons need far less than
    // Qt's default of 10 MB of drawings.
    QPixmapCache::setCacheLimit(PixmapCacheKb);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        WriteTechnicalLine(&error);
        // Qt's own state may be half changed, and nothing can be trusted now.
        EndForCurrentException();
    } catch (...) {
        WriteTechnicalLine(nullptr);
        EndCleanly(UnexpectedEnd);
    }
}

void Application::ShowError(const QString& text)
{
    // Every call below is into Qt: building the box can fail too, and then
    // the program ends cleanly rather than report a failure it cannot show.
    CallIntoQt([&] {
        // The game's timers stand still while the error is read, as they do
        // under every other box of the game, and then go on as they were.
        std::vector<std::pair<QPointer<Timer>, bool>> timers;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (Timer* timer : window->findChildren<Timer*>()) {
                timers.emplace_back(timer, timer->Enabled());
                timer->SetEnabled(false);
            }
        }
        tipsu::ShowError(BoxOwner(), text);
        for (const auto& [timer, enabled] : timers)
            if (timer)
                timer->SetEnabled(enabled);
    });
}

void InstallFontSubstitutions()
{
    // Debian's metric-compatible families; a substitution here does not
    // depend on a machine's fontconfig aliases.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Bookman Old Style"), QStringLiteral("URW Bookman"));
}

QFont DesignFont(const char* family, int pixelHeight, bool bold)
{
    QFont font(QFont::substitute(QString::fromLatin1(family)));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

}  // namespace tipsu
