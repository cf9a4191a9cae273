#include <cstdio>
#include <cstdlib>

#include "fuzz_target.h"

namespace {

std::vector<FuzzTarget>& Registry() {
    static std::vector<FuzzTarget> targets;
    return targets;
}

}  // namespace

FuzzRegistration::FuzzRegistration(const char* name, FuzzFunction run) {
    Registry().push_back({name, run});
}

const std::vector<FuzzTarget>& FuzzTargets() {
    return Registry();
}

const FuzzTarget* FindFuzzTarget(std::string_view name) {
    for (const FuzzTarget& t : Registry())
        if (name == t.name) return &t;
    return nullptr;
}

void FuzzFailure(const std::string& what) {
    // Aborting is how both drivers see a finding: libFuzzer saves the input, the runner's handler too.
    std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
    std::abort();
}
