/*
 * Routes the replaced operator new forms through one malloc-based function, which throws once when
 * a shared flag is armed and tipsu::InGameCode() is true; the delete forms all hand their block to
 * free.
 */
#include "OwnAllocationFailure.h"

#include "Failures.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> armed{false};

}  // namespace

namespace tipsu::test {

void FailNextOwnAllocation()
{
    armed = true;
}

void DisarmOwnAllocationFailure()
{
    armed = false;
}

}  // namespace tipsu::test

// Every plain form, new and delete alike, so that each block is freed by the
// allocator that made it (the sanitizers check that).
namespace {

void* Allocate(std::size_t size)
{
    // The order matters: an allocation outside the game's code stops at the first test and leaves
    // the flag armed. The exchange reads and clears in one step, so two threads cannot both take
    // the same planned failure.
    if (tipsu::InGameCode() && armed.exchange(false))
        throw std::bad_alloc();
    // malloc(0) may return null, which would pass for exhausted memory, so a request for 0 bytes
    // asks for 1.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept
{
    // The nothrow forms must report failure as null, so a planned failure also arrives here as
    // null and uses up the flag.
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
