#include "Failures.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <new>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace tipsu {

namespace {

// The program starts inside Qt as far as a failure is concerned: only a
// handler that says so runs the game's code at depth 0.
thread_local int qtDepth = 1;

constexpr std::string_view Prefix = "tipsun-tarpit: ";

// Set once main's event loop has returned: an exit() before that is
// someone else's way out of a failure.
std::atomic<bool> endingNormally{false};
// Set when Qt has said the display's connection is gone.
std::atomic<bool> displayLost{false};

void OnOutOfMemory()
{
    // Called by operator new before it throws anything; returning would make
    // it try again, so this throws or ends.
    if (qtDepth == 0)
        throw std::bad_alloc();
    EndCleanly(OutOfMemoryEnd);
}

void WriteAll(std::string_view text) noexcept
{
    while (!text.empty()) {
        // A pipe that no one reads stays full; the text is lost rather than
        // the game left waiting for a reader. A writable pipe takes up to
        // PIPE_BUF bytes without waiting.
        pollfd ready{STDERR_FILENO, POLLOUT, 0};
        if (poll(&ready, 1, 0) != 1 || (ready.revents & POLLOUT) == 0)
            return;
        const ssize_t written = write(STDERR_FILENO, text.data(), std::min<size_t>(text.size(), PIPE_BUF));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text.remove_prefix(static_cast<size_t>(written));
    }
}

// SIGPIPE is held back for this thread while writing, and one raised by the
// writes is taken before it is let through again: a reader that has gone
// must not end the game.
class SigpipeHeld {
public:
    SigpipeHeld() noexcept
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    }
    ~SigpipeHeld()
    {
        if (!wasPending_) {
            const timespec now{0, 0};
            while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;

private:
    sigset_t pipe_;
    sigset_t before_;
    bool wasPending_ = false;
};

void WriteLine(std::string_view text) noexcept
{
    // Three writes, but no allocation: this also runs when memory is out.
    const SigpipeHeld held;
    WriteAll(Prefix);
    WriteAll(text);
    WriteAll("\n");
}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Qt is on the stack: nothing here may throw.
    const QtCalls qt;
    if (type == QtFatalMsg) {
        // Qt's own way out of a failure is abort(), which leaves a core.
        WriteLine(UnexpectedEnd);
        const QByteArray technical = message.toLocal8Bit();
        WriteLine(std::string_view(technical.constData(), static_cast<size_t>(technical.size())));
        std::_Exit(FailureExitStatus);
    }
    // Qt's xcb plugin says this and then calls exit(1).
    if (message.startsWith(QLatin1String("The X11 connection broke")))
        displayLost = true;
    const QByteArray text = qFormatLogMessage(type, context, message).toLocal8Bit() + '\n';
    WriteStandardError(std::string_view(text.constData(), static_cast<size_t>(text.size())));
}

void OnTerminate() noexcept
{
    // An exception met a frame that cannot pass it on (a noexcept function
    // of Qt's or the game's), or none caught it.
    if (std::current_exception()) {
        try {
            std::rethrow_exception(std::current_exception());
        } catch (...) {
            EndForCurrentException();
        }
    }
    EndCleanly(UnexpectedEnd);
}

void OnExit()
{
    if (endingNormally)
        return;
    // No destructor after this: Qt's objects are in whatever state the
    // failure left them.
    EndCleanly(displayLost ? DisplayLostEnd : UnexpectedEnd);
}

}  // namespace

GameCode::GameCode() noexcept : saved_(qtDepth)
{
    qtDepth = 0;
}

GameCode::~GameCode()
{
    qtDepth = saved_;
}

QtCalls::QtCalls() noexcept : pending_(std::uncaught_exceptions())
{
    ++qtDepth;
}

QtCalls::~QtCalls()
{
    // Unwinding out of a call into Qt: the handler that would catch it is
    // the game's, and it must not see it.
    if (std::uncaught_exceptions() > pending_)
        EndCleanly(UnexpectedEnd);
    --qtDepth;
}

void EndForCurrentException() noexcept
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        EndCleanly(OutOfMemoryEnd);
    } catch (...) {
        EndCleanly(UnexpectedEnd);
    }
}

bool InGameCode() noexcept
{
    return qtDepth == 0;
}

void InstallFailureHandling()
{
    std::set_new_handler(OnOutOfMemory);
    std::set_terminate(OnTerminate);
    qInstallMessageHandler(OnQtMessage);
}

void WatchForForeignExit()
{
    std::atexit(OnExit);
}

void EndingNormally() noexcept
{
    endingNormally = true;
}

void OpenClosedStandardStreams() noexcept
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is this one: 0 to fd - 1 are open now.
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

void EndCleanly(std::string_view finnishLine) noexcept
{
    WriteLine(finnishLine);
    std::_Exit(FailureExitStatus);
}

void WriteStandardError(std::string_view text) noexcept
{
    const SigpipeHeld held;
    WriteAll(text);
}

QString ErrorBoxText(const std::exception* error)
{
    if (dynamic_cast<const std::bad_alloc*>(error) != nullptr)
        return QStringLiteral("Muisti loppui.");
    return QStringLiteral("Odottamaton virhe: peli jatkuu.");
}

void WriteTechnicalLine(const std::exception* error) noexcept
{
    WriteLine(error != nullptr ? error->what() : "unknown exception");
}

}  // namespace tipsu
