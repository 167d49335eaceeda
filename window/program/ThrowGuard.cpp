// The game's process only: every exception thrown while Qt's code may be on
// the stack ends the program where it is thrown, before anything unwinds.
//
// Unwinding itself is the danger. A QMessageBox on the stack of the call
// that threw is destroyed on the way out, half built, and crashes in its
// destructor long before the exception reaches the QtCalls scope that would
// end the program. So the throw is watched where it happens: Qt's libraries
// and the game's code all throw through __cxa_throw, and this definition in
// the executable comes before the C++ library's. At depth 0, in the game's
// own code, the exception goes on to the game's handler as ever.

#include "Failures.h"

#include <dlfcn.h>

#include <new>
#include <typeinfo>

namespace {

// As the compiler itself declares it: the type is a std::type_info.
using Throw = void (*)(void*, void*, void (*)(void*));

Throw LibraryThrow()
{
    // Looked up once, before any failure: dlsym may allocate.
    static const Throw next = reinterpret_cast<Throw>(dlsym(RTLD_NEXT, "__cxa_throw"));
    return next;
}

[[gnu::constructor]] void LookUpEarly()
{
    LibraryThrow();
}

}  // namespace

extern "C" void __cxa_throw(void* thrown, void* type, void (*destroy)(void*))
{
    if (!tipsu::InGameCode() || LibraryThrow() == nullptr) {
        const auto* thrownType = static_cast<const std::type_info*>(type);
        const bool memory = thrownType != nullptr && *thrownType == typeid(std::bad_alloc);
        tipsu::EndCleanly(memory ? tipsu::OutOfMemoryEnd : tipsu::UnexpectedEnd);
    }
    LibraryThrow()(thrown, type, destroy);
    __builtin_unreachable();
}
