#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A reader under fuzzing: one function that takes any bytes, must never crash, hang or let an
// unexpected exception out, and checks what it can about the result with FuzzCheck. It returns
// true when the input was read as a valid record (the mutation runner keeps such inputs to mutate
// further). Each target registers itself with PEAKS_FUZZ_TARGET in its own file; the libFuzzer
// build and the mutation runner both find it by name.
using FuzzFunction = bool (*)(std::string_view input);

struct FuzzTarget {
    const char* name;
    FuzzFunction run;
};

const std::vector<FuzzTarget>& FuzzTargets();
const FuzzTarget* FindFuzzTarget(std::string_view name);

// A broken expectation: reported with the input by whichever driver runs the target.
[[noreturn]] void FuzzFailure(const std::string& what);
inline void FuzzCheck(bool holds, const char* what) {
    if (!holds) FuzzFailure(what);
}

struct FuzzRegistration {
    FuzzRegistration(const char* name, FuzzFunction run);
};

#define PEAKS_FUZZ_TARGET(name, function)                       \
    static const FuzzRegistration fuzzRegistration_##function { \
        name, function                                          \
    }
