// A preloaded allocator for the real game that makes chosen allocations fail
// as they fail when memory runs out. It counts the allocations from the
// moment it is armed, by SIGUSR1 or by the driver beside it (Driver.cpp), on
// every thread, and leaves out those the driver makes for itself. The modes:
//   new     operator new fails as the C++ library's does: it calls the
//           new-handler, and with none installed throws std::bad_alloc
//   throw   operator new throws std::bad_alloc without the new-handler, as
//           a replacement allocator may
//   malloc  malloc, calloc and realloc return null, as the C library's do;
//           operator new, which takes its memory from malloc, then calls
//           the new-handler, and C code (Qt's containers, libxcb) gets null
// A crash writes its backtrace into the report.
//
// Environment: TIPSU_FAIL_AT "N" or "N,M,...": the allocations after arming
// that fail; TIPSU_FAIL_MODE new (the default), throw or malloc;
// TIPSU_FAIL_REPORT: a file that gets one line per failure made.

#include "FailInject.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <csignal>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

// The C library's own allocator, under the names it exports for this.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
}

#define TIPSU_EXPORT __attribute__((visibility("default")))

namespace failinject {

namespace {

constexpr int MaxFailures = 8;
long failAt[MaxFailures] = {};
int failures = 0;
std::atomic<bool> armed{false};
std::atomic<long> counted{0};
std::atomic<int> made{0};
int reportFd = -1;
enum class Mode { New, Throw, Malloc };
Mode mode = Mode::New;
// Read inside malloc: the initial-exec model needs no allocation to reach
// it, which a library loaded at start may use.
__attribute__((tls_model("initial-exec"))) thread_local int quietDepth = 0;

void Configure()
{
    const char* at = std::getenv("TIPSU_FAIL_AT");
    while (at != nullptr && *at != '\0' && failures < MaxFailures) {
        char* end = nullptr;
        const long n = std::strtol(at, &end, 10);
        if (end == at)
            break;
        failAt[failures++] = n;
        at = *end == ',' ? end + 1 : end;
    }
    if (const char* name = std::getenv("TIPSU_FAIL_MODE")) {
        if (std::strcmp(name, "throw") == 0)
            mode = Mode::Throw;
        else if (std::strcmp(name, "malloc") == 0)
            mode = Mode::Malloc;
    }
    if (const char* report = std::getenv("TIPSU_FAIL_REPORT"))
        reportFd = open(report, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

void OnArmSignal(int)
{
    Arm();
}

// A crash: its backtrace into the report, then the signal as it would have
// ended the process.
void OnCrash(int signal)
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    char line[32];
    const int length = std::snprintf(line, sizeof line, "crash %d\n", signal);
    Report(line, length);
    if (reportFd >= 0)
        backtrace_symbols_fd(frames, count, reportFd);
    std::signal(signal, SIG_DFL);
    raise(signal);
}

[[gnu::constructor]] void Load()
{
    Configure();
    struct sigaction action {};
    action.sa_handler = OnArmSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
    // backtrace() loads libgcc on its first call, which allocates: not in
    // the crash.
    void* warm[1];
    backtrace(warm, 1);
    struct sigaction crash {};
    crash.sa_handler = OnCrash;
    sigemptyset(&crash.sa_mask);
    crash.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        sigaction(signal, &crash, nullptr);
}

// Whether this allocation is one to fail; counts it if counted at all.
bool ShouldFail()
{
    if (!armed.load(std::memory_order_relaxed) || quietDepth > 0)
        return false;
    const long n = counted.fetch_add(1, std::memory_order_relaxed) + 1;
    for (int i = 0; i < failures; ++i) {
        if (failAt[i] == n) {
            const int index = made.fetch_add(1) + 1;
            char line[64];
            const int length = std::snprintf(line, sizeof line, "fired %d at %ld\n", index, n);
            Report(line, length);
            return true;
        }
    }
    return false;
}

// What operator new does when malloc has nothing left.
void FailAsOperatorNew()
{
    if (mode == Mode::Throw)
        throw std::bad_alloc();
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr)
        throw std::bad_alloc();
    // A handler that returns has made room; the allocation goes on.
    handler();
}

void* Allocate(std::size_t size)
{
    // In the malloc mode the failure comes from malloc below.
    if (mode != Mode::Malloc && ShouldFail())
        FailAsOperatorNew();
    for (;;) {
        if (void* memory = std::malloc(size == 0 ? 1 : size))
            return memory;
        FailAsOperatorNew();
    }
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (ShouldFail())
        FailAsOperatorNew();
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;
    for (;;) {
        if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded))
            return memory;
        FailAsOperatorNew();
    }
}

}  // namespace

bool MallocShouldFail()
{
    return mode == Mode::Malloc && ShouldFail();
}

void Arm()
{
    counted.store(0);
    armed.store(true);
}

bool Armed()
{
    return armed.load();
}

int FailuresMade()
{
    return made.load();
}

int FailuresPlanned()
{
    return failures;
}

void Report(const char* text, int length)
{
    if (reportFd >= 0 && length > 0) {
        const ssize_t written = write(reportFd, text, static_cast<std::size_t>(length));
        static_cast<void>(written);
    }
}

Quiet::Quiet()
{
    ++quietDepth;
}

Quiet::~Quiet()
{
    --quietDepth;
}

Counted::Counted() : saved_(quietDepth)
{
    quietDepth = 0;
}

Counted::~Counted()
{
    quietDepth = saved_;
}

}  // namespace failinject

using failinject::Allocate;
using failinject::AllocateAligned;

extern "C" {

TIPSU_EXPORT void* malloc(std::size_t size)
{
    if (failinject::MallocShouldFail())
        return nullptr;
    return __libc_malloc(size);
}

TIPSU_EXPORT void* calloc(std::size_t count, std::size_t size)
{
    if (failinject::MallocShouldFail())
        return nullptr;
    return __libc_calloc(count, size);
}

TIPSU_EXPORT void* realloc(void* memory, std::size_t size)
{
    // realloc(p, 0) frees; only a request for memory can fail.
    if (size != 0 && failinject::MallocShouldFail())
        return nullptr;
    return __libc_realloc(memory, size);
}

}  // extern "C"

TIPSU_EXPORT void* operator new(std::size_t size) { return Allocate(size); }
TIPSU_EXPORT void* operator new[](std::size_t size) { return Allocate(size); }
TIPSU_EXPORT void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
TIPSU_EXPORT void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }

TIPSU_EXPORT void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
TIPSU_EXPORT void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
TIPSU_EXPORT void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    try {
        return AllocateAligned(size, align);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
TIPSU_EXPORT void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    try {
        return AllocateAligned(size, align);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

TIPSU_EXPORT void operator delete(void* memory) noexcept { std::free(memory); }
TIPSU_EXPORT void operator delete[](void* memory) noexcept { std::free(memory); }
TIPSU_EXPORT void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
TIPSU_EXPORT void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
TIPSU_EXPORT void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
TIPSU_EXPORT void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
TIPSU_EXPORT void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
TIPSU_EXPORT void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
TIPSU_EXPORT void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
TIPSU_EXPORT void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
