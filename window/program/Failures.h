#pragma once
// What the game does when something fails.
//
// An exception that unwinds through Qt's frames is no way to fail: QtCore
// is built with exceptions and throws std::bad_alloc itself when malloc
// has nothing for its containers (qBadAlloc), at any depth, but QtWidgets
// and QtGui have no cleanups for it, so an unwound Qt call leaves
// half-built objects registered and ends in a crash later. So the game
// draws one line. A failure in the game's own code, with no Qt frame
// between it and the handler that catches it, shows the error box and the
// game goes on, its screen and timer put back as the rules hold them. A
// failure with Qt's code on the stack ends the program at once: a short
// Finnish line on standard error and a non-zero status. Whatever leaves a
// call into Qt by an exception, thrown by Qt or by the game's code under
// it, ends the program there and never reaches a handler of the game.
//
// Which of the two an allocation failure is, is told by a thread-local depth
// of Qt calls that the game keeps itself: every handler entered from Qt runs
// the rules at depth 0 (GameCode), and every place where the game's code
// calls into Qt again raises it (QtCalls). Everything else (Qt's event loop,
// painting, Qt's own threads) counts as inside Qt. The new-handler, which
// operator new calls when memory runs out and before anything is thrown,
// throws std::bad_alloc only at depth 0. Marking the game's few calls into Qt
// is much smaller than marking all of Qt, and a place left unmarked errs on
// the safe side only where it is a call into Qt at depth 0, which the window
// operations' wrapper (GuardedWindow.h) rules out for the rules' calls.

#include <QString>

#include <exception>
#include <string_view>

namespace tipsu {

inline constexpr int FailureExitStatus = 1;

// The game's own code from here to the end of the scope: the handler that
// holds it catches whatever is thrown, with no Qt frame in between.
class GameCode {
public:
    GameCode() noexcept;
    ~GameCode();
    GameCode(const GameCode&) = delete;
    GameCode& operator=(const GameCode&) = delete;

private:
    int saved_;
};

// Qt's code may be on the stack from here to the end of the scope. An
// exception that leaves the scope ends the program cleanly as it passes.
class QtCalls {
public:
    QtCalls() noexcept;
    ~QtCalls();
    QtCalls(const QtCalls&) = delete;
    QtCalls& operator=(const QtCalls&) = delete;

private:
    int pending_;
};

// Ends the program cleanly for the exception being handled: the line for
// memory running out, or the one for anything else. Only in a catch block.
[[noreturn]] void EndForCurrentException() noexcept;

// Runs call as a call into Qt: whatever it throws ends the program with the
// Finnish line that tells why.
template <class F>
decltype(auto) CallIntoQt(F&& call) noexcept
{
    const QtCalls qt;
    try {
        return call();
    } catch (...) {
        EndForCurrentException();
    }
}

// Whether an exception thrown here would reach a game handler without
// crossing Qt.
bool InGameCode() noexcept;

// Installs the new-handler above, a terminate handler (an exception that
// meets a frame that cannot pass it on) that ends as EndCleanly does, and a
// Qt message handler that writes Qt's messages as WriteStandardError does
// and ends a fatal one cleanly.
void InstallFailureHandling();

// For the game's own process: an exit() called by anyone but main's normal
// return (Qt's X connection breaking is one) writes the Finnish line too,
// and runs no destructor after it. main calls EndingNormally() once the
// event loop has returned.
void WatchForForeignExit();
void EndingNormally() noexcept;

// Any of the standard streams 0, 1, 2 that is closed is opened on
// /dev/null, so that no file or connection opened later takes its number
// and gets the warnings meant for standard error.
void OpenClosedStandardStreams() noexcept;

// Writes the Finnish line, "tipsun-tarpit: " before it, and ends the program
// with FailureExitStatus, running no destructor and no Qt code.
[[noreturn]] void EndCleanly(std::string_view finnishLine) noexcept;
inline constexpr std::string_view OutOfMemoryEnd = "Muisti loppui, peli suljetaan.";
inline constexpr std::string_view UnexpectedEnd = "Odottamaton virhe, peli suljetaan.";
inline constexpr std::string_view DisplayLostEnd = "Yhteys näyttöön katkesi, peli suljetaan.";

// Writes to standard error without ever blocking or dying of SIGPIPE: a full
// pipe that no one reads, or a closed one, loses the text and nothing else.
void WriteStandardError(std::string_view text) noexcept;

// The error box's Finnish text for a failure (null for one that is no
// std::exception), and the technical line for standard error.
QString ErrorBoxText(const std::exception* error);
void WriteTechnicalLine(const std::exception* error) noexcept;

}  // namespace tipsu
