// tipsu-startup-probe: starts one program in the X server named by DISPLAY
// and tells how long it took until its window was mapped and until that
// window showed its first painted frame, how much memory it held at most and,
// on request, how much processor time it spent idling afterwards.
//
// "Painted" is read from the screen, not from the program: after the map the
// probe reads single pixels of the window every PollMicroseconds and stops
// when every spot given with --expect shows its colour. The programs under
// test carry no hook for it.
//
//   tipsu-startup-probe [--hold MS] [--idle S] [--snapshot PPM]
//                       [--key KEYSYM --damage X,Y,W,H [--settle MS]]
//                       --expect X,Y,RRGGBB ... -- PROGRAM [ARG ...]
//
// --snapshot writes the whole window as it was when the spots matched, to
// check that the spots stand for the complete frame.
//
// --key times a key instead of idling: SETTLE ms after the first frame
// (default 500) the window is given the keyboard focus, and once that has
// settled too the key is pressed through XTest; the time runs from the press
// until the server reports the first damage (XDamage, raw rectangles) that
// overlaps the rectangle given with --damage, in window coordinates.
//
// One line on stdout: map_ms paint_ms cpu_ms (the program's processor time
// until painted, read at that moment from the kernel's own clock of the
// process, all threads, the sum rusage reports) rusage_cpu_ms (user and
// system time from wait4's rusage: until painted and held, as the program
// ends there) paint_hwm_kb (the peak resident set at the paint, VmHWM)
// maxrss_kb (the peak until held) [idle_s idle_ticks_ms idle_run_ms] [key_ms].

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Fine enough against start-up times of tens of milliseconds, coarse enough
// that the polling leaves the single-threaded X server nearly idle.
constexpr int PollMicroseconds = 500;
constexpr auto GiveUpAfter = std::chrono::seconds(30);

struct Spot {
    int x = 0;
    int y = 0;
    unsigned long rgb = 0;
};

struct Options {
    std::vector<Spot> spots;
    int holdMs = 1000;
    int idleSeconds = 0;
    std::string snapshot;
    std::string key;
    XRectangle damage{};
    int settleMs = 500;
    std::vector<char*> command;
};

// The program under test, once started; a failed probe must not leave it
// running in the server that the next probe uses.
pid_t child = 0;

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "tipsu-startup-probe: %s\n", message.c_str());
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    std::exit(2);
}

[[noreturn]] void Usage()
{
    Fail("usage: tipsu-startup-probe [--hold MS] [--idle S] [--snapshot PPM] "
         "[--key KEYSYM --damage X,Y,W,H [--settle MS]] --expect X,Y,RRGGBB ... -- PROGRAM [ARG ...]");
}

Options Parse(int argc, char** argv)
{
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc)
            Usage();
        const char* value = argv[++i];
        if (arg == "--hold") {
            options.holdMs = std::atoi(value);
        } else if (arg == "--snapshot") {
            options.snapshot = value;
        } else if (arg == "--idle") {
            options.idleSeconds = std::atoi(value);
        } else if (arg == "--key") {
            options.key = value;
        } else if (arg == "--settle") {
            options.settleMs = std::atoi(value);
        } else if (arg == "--damage") {
            int x = 0, y = 0, w = 0, h = 0;
            if (std::sscanf(value, "%d,%d,%d,%d", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0)
                Usage();
            options.damage = {static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(w),
                              static_cast<unsigned short>(h)};
        } else if (arg == "--expect") {
            Spot spot;
            if (std::sscanf(value, "%d,%d,%lx", &spot.x, &spot.y, &spot.rgb) != 3)
                Usage();
            options.spots.push_back(spot);
        } else {
            Usage();
        }
    }
    for (; i < argc; ++i)
        options.command.push_back(argv[i]);
    options.command.push_back(nullptr);
    if (options.command.size() < 2 || options.spots.empty() || options.key.empty() != (options.damage.width == 0))
        Usage();
    return options;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A window that goes away between two requests is no failure here.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

long WindowPid(Display* display, Window window)
{
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data != nullptr)
        XFree(data);
    return pid;
}

// A pixel of the image as 0xRRGGBB, each channel spread to 8 bits whatever
// the visual's masks.
unsigned long Rgb(const XImage* image, unsigned long pixel)
{
    auto channel = [pixel](unsigned long mask) {
        if (mask == 0)
            return 0UL;
        int shift = 0;
        while (((mask >> shift) & 1UL) == 0)
            ++shift;
        const unsigned long max = mask >> shift;
        return ((pixel & mask) >> shift) * 255UL / max;
    };
    return channel(image->red_mask) << 16 | channel(image->green_mask) << 8 | channel(image->blue_mask);
}

// The spot's colour as 0xRRGGBB, or -1 when it cannot be read.
long SpotColour(Display* display, Window window, const Spot& spot)
{
    XImage* image = XGetImage(display, window, spot.x, spot.y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return -1;
    const auto rgb = static_cast<long>(Rgb(image, XGetPixel(image, 0, 0)));
    XDestroyImage(image);
    return rgb;
}

void WriteSnapshot(Display* display, Window window, const std::string& path)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        Fail("cannot read the window for the snapshot");
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << attributes.width << ' ' << attributes.height << "\n255\n";
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = Rgb(image, XGetPixel(image, x, y));
            const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8),
                                 static_cast<char>(pixel)};
            out.write(rgb, 3);
        }
    XDestroyImage(image);
}

// Fails if the program has ended.
void StillRunning()
{
    int status = 0;
    if (child > 0 && waitpid(child, &status, WNOHANG) == child) {
        child = 0;
        Fail("the program ended before it was measured");
    }
}

// The next event that `wanted` accepts, read as the server sends it; fails
// with `missing` after GiveUpAfter from `since`, or if the program ends.
template <class Wanted>
XEvent WaitForEvent(Display* display, Clock::time_point since, const char* missing, Wanted wanted)
{
    for (;;) {
        if (Clock::now() - since > GiveUpAfter)
            Fail(missing);
        StillRunning();
        if (XPending(display) == 0) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 10);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (wanted(event))
            return event;
    }
}

// utime + stime of the whole process in clock ticks.
long long CpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields after it are plain.
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        Fail("cannot read /proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    // Fields 3.. of stat(5); utime and stime are 14 and 15.
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14)
            utime = std::stoll(field);
        if (n == 15)
            stime = std::stoll(field);
    }
    return utime + stime;
}

// Nanoseconds on a processor, summed over every thread of the process; far
// finer than the clock ticks of stat.
long long RunNanoseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr)
        return -1;
    long long sum = 0;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        long long run = 0;
        if (schedstat >> run)
            sum += run;
    }
    closedir(dir);
    return sum;
}

// The peak resident set so far (VmHWM), in kB.
long PeakResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// The processor time of the whole process as the kernel keeps it for rusage,
// brought up to date for a thread that is running as it is read.
long long ProcessCpuNanoseconds(pid_t pid)
{
    clockid_t clock = 0;
    timespec now{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &now) != 0)
        return -1;
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

bool Overlaps(const XRectangle& a, const XRectangle& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Presses the key in the focused window and returns the milliseconds until
// the first damage over the rectangle; releases the key afterwards.
double TimeKey(Display* display, Window window, const Options& options)
{
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        Fail("the X server has no DAMAGE extension");
    int xtestEvent = 0, xtestError = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &xtestEvent, &xtestError, &major, &minor))
        Fail("the X server has no XTEST extension");
    const KeySym keysym = XStringToKeysym(options.key.c_str());
    const KeyCode keycode = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
    if (keycode == 0)
        Fail("no key for " + options.key);

    // With no window manager nobody hands the window the focus; the program
    // must also have taken it in before the key comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(options.settleMs));
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(options.settleMs));

    const Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent stale;
        XNextEvent(display, &stale);
    }
    const auto pressed = Clock::now();
    XTestFakeKeyEvent(display, keycode, True, CurrentTime);
    XFlush(display);
    WaitForEvent(display, pressed, "no damage over the rectangle after the key", [&](const XEvent& event) {
        return event.type == damageEvent + XDamageNotify &&
               Overlaps(reinterpret_cast<const XDamageNotifyEvent&>(event).area, options.damage);
    });
    const auto shown = Clock::now();
    XTestFakeKeyEvent(display, keycode, False, CurrentTime);
    XDamageDestroy(display, damage);
    XSync(display, False);
    return Ms(shown - pressed);
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = Parse(argc, argv);

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        Fail("cannot open the display");
    XSetErrorHandler(IgnoreXErrors);
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    child = fork();
    if (child < 0)
        Fail("fork failed");
    if (child == 0) {
        // The probe's one line must be all that its stdout carries.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(options.command[0], options.command.data());
        std::perror(options.command[0]);
        _exit(127);
    }

    // The map, told by the server as it happens.
    const XEvent map = WaitForEvent(display, start, "no window was mapped", [&](const XEvent& event) {
        return event.type == MapNotify && event.xmap.event == root && WindowPid(display, event.xmap.window) == child;
    });
    const Clock::time_point mapped = Clock::now();
    const Window window = map.xmap.window;

    // The first painted frame, read off the screen.
    Clock::time_point painted;
    long long paintCpu = 0;
    long paintHwm = 0;
    for (;;) {
        const Spot* unpainted = nullptr;
        long colour = 0;
        for (const Spot& spot : options.spots) {
            colour = SpotColour(display, window, spot);
            if (colour != static_cast<long>(spot.rgb)) {
                unpainted = &spot;
                break;
            }
        }
        if (unpainted == nullptr) {
            painted = Clock::now();
            paintCpu = ProcessCpuNanoseconds(child);
            paintHwm = PeakResidentKb(child);
            if (!options.snapshot.empty())
                WriteSnapshot(display, window, options.snapshot);
            break;
        }
        if (Clock::now() - start > GiveUpAfter) {
            char text[128];
            std::snprintf(text, sizeof text, "the window never showed %06lx at %d,%d but %06lx",
                          unpainted->rgb, unpainted->x, unpainted->y, colour);
            Fail(text);
        }
        StillRunning();
        std::this_thread::sleep_for(std::chrono::microseconds(PollMicroseconds));
    }

    std::string key;
    if (!options.key.empty()) {
        char text[64];
        std::snprintf(text, sizeof text, " key_ms=%.3f", TimeKey(display, window, options));
        key = text;
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(options.holdMs));
    std::string idle;
    if (options.idleSeconds > 0) {
        const long long ticks = CpuTicks(child);
        const long long run = RunNanoseconds(child);
        std::this_thread::sleep_for(std::chrono::seconds(options.idleSeconds));
        const long long tickMs = (CpuTicks(child) - ticks) * 1000 / sysconf(_SC_CLK_TCK);
        const double runMs = static_cast<double>(RunNanoseconds(child) - run) / 1e6;
        char text[128];
        std::snprintf(text, sizeof text, " idle_s=%d idle_ticks_ms=%lld idle_run_ms=%.3f",
                      options.idleSeconds, tickMs, runMs);
        idle = text;
    }

    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        child = 0;
        Fail("lost the program");
    }
    XCloseDisplay(display);

    // ru_maxrss is the figure GNU time prints as "Maximum resident set size".
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    std::printf("map_ms=%.2f paint_ms=%.2f cpu_ms=%.2f rusage_cpu_ms=%.2f paint_hwm_kb=%ld maxrss_kb=%ld%s%s\n",
                Ms(mapped - start), Ms(painted - start), static_cast<double>(paintCpu) / 1e6,
                ms(usage.ru_utime) + ms(usage.ru_stime), paintHwm, usage.ru_maxrss, idle.c_str(), key.c_str());
    return 0;
}
