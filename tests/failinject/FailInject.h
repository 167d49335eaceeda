#pragma once
// The allocation-failure injector's controls, for the driver beside it.

namespace failinject {

// Starts counting allocations from zero; the planned ones fail.
void Arm();
bool Armed();
int FailuresMade();
int FailuresPlanned();
// In the malloc mode: whether this call of malloc, calloc or realloc fails.
bool MallocShouldFail();
// Appends raw text to the report file; allocates nothing.
void Report(const char* text, int length);

// The driver's own work: its allocations are not counted.
class Quiet {
public:
    Quiet();
    ~Quiet();
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
};

// The game's work inside the driver's (a click it makes): counted again.
class Counted {
public:
    Counted();
    ~Counted();
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

private:
    int saved_;
};

}  // namespace failinject
