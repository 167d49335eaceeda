// libFuzzer entry: every input is a session of window events on the real
// rules; a broken check aborts, which libFuzzer records as a crash.

#include "FuzzSession.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const tipsu::robust::SessionResults results = tipsu::robust::RunSession(data, size);
    if (!results.failure.empty()) {
        std::fprintf(stderr, "tipsu rules fuzzer: %s\n", results.failure.c_str());
        std::abort();
    }
    return 0;
}
