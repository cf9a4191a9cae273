// Runs fuzz targets without libFuzzer: seeded random mutations of a seed corpus, JSON-minded
// (tokens, numbers at the edges of their types, deep nesting, splices). Inputs a target reads as
// valid records join the pool, so mutations reach past the parser. A crash or a broken check
// writes the input to fuzz-finding-<target>.json before the process dies.
//
//   fuzz_runner --target level_list [--runs N | --seconds S] [--seed N] SEED_FILE_OR_FOLDER...
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_target.h"

namespace {

// The input being run, kept where the crash handler can write it without allocating.
std::string gCurrent;
char gFindingPath[512] = "fuzz-finding.json";

void WriteFindingAndDie(int signal) {
    const int fd = ::open(gFindingPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        [[maybe_unused]] auto written = ::write(fd, gCurrent.data(), gCurrent.size());
        ::close(fd);
    }
    static const char note[] = "fuzz_runner: input written to the finding file\n";
    [[maybe_unused]] auto shown = ::write(2, note, sizeof note - 1);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void CatchCrashes() {
    // Its own stack, so a stack overflow can still be reported.
    static std::vector<char> altStack(1 << 16);
    stack_t ss{};
    ss.ss_sp = altStack.data();
    ss.ss_size = altStack.size();
    ::sigaltstack(&ss, nullptr);
    struct sigaction action {};
    action.sa_handler = WriteFindingAndDie;
    action.sa_flags = SA_ONSTACK;
    for (int s : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::sigaction(s, &action, nullptr);
}

const char* const kTokens[] = {"{",
                               "}",
                               "[",
                               "]",
                               ",",
                               ":",
                               "\"",
                               "null",
                               "true",
                               "false",
                               "\"\\u0000\"",
                               "\"\\ud800\"",
                               "\"\xff\"",
                               "\"cardID\":",
                               "\"cards\":[",
                               "\"levels\":[",
                               "{\"cardID\":0}",
                               "\"saveData\":{",
                               "\"stars\":{\"1\":",
                               "\"items\":[",
                               "\"Coins\":"};
// Numbers at the edges of the types and ranges the records use.
const char* const kNumbers[] = {"0",
                                "-1",
                                "-0",
                                "0.5",
                                "1.5",
                                "1e39",
                                "-1e39",
                                "1e400",
                                "1e-400",
                                "3.4028236e38",
                                "2147483647",
                                "2147483648",
                                "-2147483649",
                                "4294967301",
                                "32768",
                                "9223372036854775807",
                                "9223372036854775808",
                                "18446744073709551616"};

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : rng_(seed) {}

    std::string Mutate(std::string s, const std::vector<std::string>& pool) {
        const int steps = 1 + static_cast<int>(Below(4));
        for (int i = 0; i < steps; ++i) Step(s, pool);
        return s;
    }

private:
    std::size_t Below(std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
    }

    void Step(std::string& s, const std::vector<std::string>& pool) {
        const std::size_t at = Below(s.size() + 1);
        switch (Below(9)) {
            case 0:  // flip a bit
                if (!s.empty()) s[Below(s.size())] ^= static_cast<char>(1 << Below(8));
                break;
            case 1:  // a random byte
                if (!s.empty()) s[Below(s.size())] = static_cast<char>(Below(256));
                break;
            case 2:  // insert a token or a number
                s.insert(
                    at, Below(2) ? kTokens[Below(std::size(kTokens))] : kNumbers[Below(std::size(kNumbers))]);
                break;
            case 3: {  // erase a run
                const std::size_t n = std::min(s.size() - std::min(at, s.size()), 1 + Below(16));
                s.erase(std::min(at, s.size()), n);
                break;
            }
            case 4: {  // repeat a run
                if (s.empty()) break;
                const std::size_t from = Below(s.size()),
                                  n = 1 + Below(std::min<std::size_t>(64, s.size() - from));
                s.insert(at, s.substr(from, n));
                break;
            }
            case 5: {  // a number at the edge of its type in place of a number of the text
                const std::size_t digit = s.find_first_of("0123456789", at);
                if (digit == std::string::npos) break;
                const std::size_t end = s.find_first_not_of("0123456789.eE+-", digit);
                s.replace(digit, (end == std::string::npos ? s.size() : end) - digit,
                          kNumbers[Below(std::size(kNumbers))]);
                break;
            }
            case 6: {  // splice in a piece of another input
                const std::string& other = pool[Below(pool.size())];
                if (other.empty()) break;
                const std::size_t from = Below(other.size()),
                                  n = 1 + Below(std::min<std::size_t>(512, other.size() - from));
                s.insert(at, other.substr(from, n));
                break;
            }
            case 7: {  // nest a value deeply
                const std::size_t depth = Below(4) == 0 ? 100000 : 1 + Below(100);
                s.insert(at, std::string(depth, Below(2) ? '[' : '{'));
                break;
            }
            default:  // cut the text short
                s.resize(at);
                break;
        }
    }

    std::mt19937_64 rng_;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> LoadSeeds(const std::vector<std::string>& paths) {
    std::vector<std::string> seeds;
    for (const std::string& p : paths) {
        if (std::filesystem::is_directory(p)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(p))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());  // the same order on every machine
            for (const auto& f : files) seeds.push_back(ReadFile(f));
        } else {
            seeds.push_back(ReadFile(p));
        }
    }
    return seeds;
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: fuzz_runner --target NAME [--runs N | --seconds S] [--seed N] SEED_FILE_OR_FOLDER...\n"
        "targets:");
    for (const FuzzTarget& t : FuzzTargets()) std::fprintf(stderr, " %s", t.name);
    std::fprintf(stderr, "\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string name;
    long long runs = 1000;
    double seconds = 0;
    std::uint64_t seed = 1;
    std::vector<std::string> seedPaths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--target" && hasValue) {
            name = argv[++i];
        } else if (arg == "--runs" && hasValue) {
            runs = std::stoll(argv[++i]);
        } else if (arg == "--seconds" && hasValue) {
            seconds = std::stod(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            seed = std::stoull(argv[++i]);
        } else if (arg == "--help" || arg.starts_with("--")) {
            return Usage();
        } else {
            seedPaths.push_back(arg);
        }
    }
    const FuzzTarget* target = FindFuzzTarget(name);
    std::vector<std::string> pool = LoadSeeds(seedPaths);
    if (!target || pool.empty()) return Usage();
    std::snprintf(gFindingPath, sizeof gFindingPath, "fuzz-finding-%s.json", target->name);
    CatchCrashes();

    const std::size_t seedCount = pool.size();
    constexpr std::size_t kPoolLimit = 512;
    // Inputs that keep growing would slow every later run; the pool keeps small ones only.
    constexpr std::size_t kPoolInputLimit = 8192;
    Mutator mutator(seed);
    std::mt19937_64 pick(seed ^ 0x9e3779b97f4a7c15ULL);
    long long tried = 0, read = 0;
    double slowest = 0;
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (const std::string& s : pool) {  // the seeds themselves first
        gCurrent = s;
        target->run(gCurrent);
    }
    while (seconds > 0 ? elapsed() < seconds : tried < runs) {
        const std::string& parent =
            pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(pick)];
        gCurrent = mutator.Mutate(parent, pool);
        const auto before = std::chrono::steady_clock::now();
        const bool valid = target->run(gCurrent);
        slowest = std::max(slowest,
                           std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
        ++tried;
        if (valid) ++read;
        if (valid && gCurrent.size() <= kPoolInputLimit) {
            // Keep a bounded pool: new valid inputs replace earlier finds, never the seeds.
            if (pool.size() < kPoolLimit)
                pool.push_back(gCurrent);
            else if (seedCount < kPoolLimit)
                pool[seedCount + static_cast<std::size_t>(pick() % (kPoolLimit - seedCount))] = gCurrent;
        }
    }
    std::printf("%s: %lld inputs tried, %lld read as valid records, slowest %.1f ms, %.1f s, no findings\n",
                target->name, tried, read, slowest * 1000, elapsed());
    return 0;
}
