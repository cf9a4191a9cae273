// The libFuzzer entry for one target, chosen when the binary is built (PEAKS_FUZZ_TARGET_NAME).
#include <cstdio>
#include <cstdlib>

#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzTarget* target = [] {
        const FuzzTarget* t = FindFuzzTarget(PEAKS_FUZZ_TARGET_NAME);
        if (!t) {
            std::fprintf(stderr, "no fuzz target %s\n", PEAKS_FUZZ_TARGET_NAME);
            std::abort();
        }
        return t;
    }();
    target->run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
