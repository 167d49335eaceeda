// tipsu-startup-stages: the game's start-up taken apart, stage by stage, in
// one process: the application object, the pictures as the window takes
// them, the main window's construction (controls, fonts, pictures, the
// accessible names, the keys and the first deal drawn) and its showing until
// the first table pile has been painted. Run in a real X server by
// bench/stages.sh, which starts it many times and takes the medians.
//
//   tipsu-startup-stages [--png]
//
// With --png the pictures' stage decodes the committed PNGs as the game did
// before its pictures were made at build time: PNG reader, conversion to
// ARGB32 and the scan for opaque runs, for the same 22 pictures.
//
// One line on stdout: for each stage NAME, NAME_ms (wall) and NAME_cpu_ms
// (this thread's processor time).

#include "Application.h"
#include "ImageList.h"
#include "Tipsumain.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

class Stages {
public:
    void Begin()
    {
        wall_ = std::chrono::steady_clock::now();
        cpu_ = CpuMs();
    }
    void End(const char* name)
    {
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_).count();
        char text[96];
        std::snprintf(text, sizeof text, "%s_ms=%.3f %s_cpu_ms=%.3f ", name, wall, name, CpuMs() - cpu_);
        line_ += text;
    }
    void Print() const { std::printf("%s\n", line_.c_str()); }

private:
    std::chrono::steady_clock::time_point wall_;
    double cpu_ = 0;
    std::string line_;
};

// The 22 pictures as the window once read them from the embedded PNGs.
std::size_t DecodePngs()
{
    std::size_t runs = 0;
    auto decode = [&runs](const QString& path, bool masked) {
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage read = reader.read();
        if (!masked)
            return read;
        QImage picture = read.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                runs += qAlpha(line[x]) == 255 && (x == 0 || qAlpha(line[x - 1]) != 255);
        }
        return picture;
    };
    std::vector<QImage> kept;
    const struct {
        const char* folder;
        int count;
    } lists[] = {{"cards", 7}, {"digits", 10}, {"ordinals", 3}};
    for (const auto& list : lists)
        for (int i = 0; i < list.count; ++i)
            kept.push_back(decode(QStringLiteral(":/art/%1/%2.png").arg(QLatin1String(list.folder)).arg(i), true));
    const QIcon icon(QPixmap::fromImage(decode(QStringLiteral(":/art/icon.png"), false)));
    kept.push_back(decode(QStringLiteral(":/art/about.png"), false));
    return runs + kept.size() + static_cast<std::size_t>(icon.isNull());
}

// The pictures as the window takes them now.
std::size_t WrapBaked()
{
    const tipsu::ImageList cards(QStringLiteral("cards"), 7, QSize(80, 100));
    const tipsu::ImageList digits(QStringLiteral("digits"), 10, QSize(20, 25));
    const tipsu::ImageList ordinals(QStringLiteral("ordinals"), 3, QSize(40, 32));
    const QIcon icon(QPixmap::fromImage(tipsu::BakedImage("icon.png")));
    const QImage about = tipsu::BakedImage("about.png");
    return static_cast<std::size_t>(cards.Count() + digits.Count() + ordinals.Count()) +
           static_cast<std::size_t>(icon.isNull()) + static_cast<std::size_t>(about.isNull());
}

// Stops the event loop once the first table pile has been painted.
class FirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    const bool png = argc > 1 && std::strcmp(argv[1], "--png") == 0;
    Stages stages;
    stages.Begin();
    tipsu::Application app(argc, argv);
    stages.End("application");

    stages.Begin();
    volatile std::size_t sink = png ? DecodePngs() : WrapBaked();
    static_cast<void>(sink);
    stages.End(png ? "pictures_png" : "pictures");

    stages.Begin();
    tipsu::ClockRandom random;
    tipsu::TfrmMain frmMain(random);
    stages.End("window");

    stages.Begin();
    FirstPaint first;
    QWidget* pile = frmMain.findChild<QWidget*>(QStringLiteral("imKuvio1"));
    if (pile == nullptr)
        return 2;
    pile->installEventFilter(&first);
    frmMain.show();
    while (!first.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The paint's flush to the server follows on the same pass.
    QCoreApplication::processEvents();
    stages.End("shown");
    stages.Print();
    return 0;
}
