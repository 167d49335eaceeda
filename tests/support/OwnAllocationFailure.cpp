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

void* operator new(std::size_t size)
{
    if (tipsu::InGameCode() && armed.exchange(false))
        throw std::bad_alloc();
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
