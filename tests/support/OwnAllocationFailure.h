#pragma once
// A test's operator new that makes the next allocation of the game's own
// code fail (std::bad_alloc at depth 0, as the game's new-handler throws
// when memory runs out there). Linking this replaces operator new for the
// whole test program.

namespace tipsu::test {

// The next allocation made in the game's own code fails; the others go on.
void FailNextOwnAllocation();
// Disarms it, should the planned allocation never come.
void DisarmOwnAllocationFailure();

}  // namespace tipsu::test
