// peaks-kill-soak: plays random actions with the real scripted driver, kills it with SIGKILL at a
// random moment of an action, resumes in a new process and checks that what came back is the
// state before that action or the state after it, never a mix.
//
// Each round runs two drivers on identical copies of the store with the same seed: the
// reference answers the last action in full (the state after it), the other is killed while it
// works on that action. Both get the same lines, so until the kill they are the same game.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The driver is started with this process's own environment, and POSIX leaves it to the program to
// declare the variable.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// The longest ReadLine waits for more output; after that it throws, which ends the whole soak.
constexpr int AnswerTimeoutMs = 20000;

// One `peaks-sim script` process, spoken to one line at a time.
class Driver {
public:
    // Makes two pipes, gives the child one end of each as its standard input and output, and keeps
    // the other ends for Write and the readers.
    Driver(const std::string& sim, std::vector<std::string> args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        // The actions run in the order they were added, so the pipe ends are closed in the child
        // only after they were duplicated onto 0 and 1.
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        std::vector<std::string> all{sim, "script"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // argv points into the strings of `all`, which must stay unchanged until the spawn call
        // has returned.
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&_pid, sim.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent drops the child's ends. If it kept the write end of the output pipe, a read
        // would never report that the driver has ended.
        close(in[0]);
        close(out[1]);
        _to = in[1];
        _from = out[0];
        if (rc != 0) throw std::runtime_error("cannot start " + sim);
    }
    ~Driver() { Kill(); }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    void Write(const std::string& line) {
        const std::string text = line + "\n";
        // A short write counts as a failure as well, since half a command would leave the two
        // sides out of step.
        if (::write(_to, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            throw std::runtime_error("the driver stopped reading");
    }
    Json Send(const std::string& line) {
        Write(line);
        return Json::parse(ReadLine());
    }
    // True when a whole answer line has already arrived.
    bool Answered() {
        for (;;) {
            if (_buffer.find('\n') != std::string::npos) return true;
            pollfd p{_from, POLLIN, 0};
            // A timeout of 0 keeps this from blocking. A line that has arrived only in part counts
            // as no answer, and so does a closed pipe.
            if (poll(&p, 1, 0) <= 0) return false;
            char chunk[65536];
            const ssize_t n = ::read(_from, chunk, sizeof chunk);
            if (n <= 0) return false;
            _buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // May be called repeatedly: the pid is swapped for -1, so the destructor does nothing after an
    // explicit Kill.
    void Kill() {
        if (_pid <= 0) return;
        // SIGKILL cannot be caught, so the driver gets no chance to finish or tidy up a write.
        kill(_pid, SIGKILL);
        int status = 0;
        // Waiting makes sure the process is gone before another driver opens the same store.
        waitpid(std::exchange(_pid, -1), &status, 0);
        close(_to);
        close(_from);
    }

private:
    std::string ReadLine() {
        for (;;) {
            if (auto nl = _buffer.find('\n'); nl != std::string::npos) {
                std::string line = _buffer.substr(0, nl);
                // Bytes after the newline stay in the buffer for the next call.
                _buffer.erase(0, nl + 1);
                return line;
            }
            pollfd p{_from, POLLIN, 0};
            // The timeout applies to each wait for more bytes, not to the line as a whole.
            if (poll(&p, 1, AnswerTimeoutMs) <= 0) throw std::runtime_error("the driver did not answer");
            char chunk[65536];
            const ssize_t n = ::read(_from, chunk, sizeof chunk);
            if (n <= 0) throw std::runtime_error("the driver ended");
            _buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    pid_t _pid = -1;
    int _to = -1, _from = -1;
    std::string _buffer;
};

struct Options {
    int kills = 500;
    std::uint64_t seed = 1;
    std::string sim;
    std::string levels;
    fs::path work;
    bool verbose = false;
};

void PrintUsage(std::FILE* to) {
    std::fprintf(
        to,
        "usage: peaks-kill-soak [--kills N] [--seed N] [--sim PATH] [--levels FILE] [--work DIR] [-v]\n\n"
        "Plays random actions with `peaks-sim script`, kills it with SIGKILL at a random moment\n"
        "of an action, resumes in a new process and checks that the resumed game is the state\n"
        "before or after that action (board, stock, swap card, slot, score, combo, coins, items,\n"
        "unlocked level and stars), and the state after it when the killed driver had already\n"
        "answered. Prints the kills and the mismatches; exits 1 on a mismatch.\n\n"
        "  --kills N      rounds, one kill each (default 500)\n"
        "  --seed N       seed of the soak's choices and of the drivers (default 1)\n"
        "  --sim PATH     the peaks-sim program (default: next to this program)\n"
        "  --levels FILE  level list for the drivers (default: the driver's own)\n"
        "  --work DIR     folder for the stores (default: a new temporary folder, removed)\n"
        "  -v             describe every mismatch in full\n");
}

// What a resume must bring back; null members where no level is in progress.
Json Resumable(const Json& recordState, const Json* levelState) {
    Json r{{"coins", recordState["coins"]},
           {"items", recordState["items"]},
           {"unlockedLevel", recordState["unlockedLevel"]},
           {"totalStars", recordState["totalStars"]}};
    // Without a level in progress, only the lasting values are compared.
    if (!levelState) {
        r["level"] = nullptr;
        return r;
    }
    const Json& s = *levelState;
    Json board = s["board"];
    // JSON arrays are equal only in the same order, so sorting by id keeps a different listing
    // order of the same cards from looking like a mismatch.
    std::sort(board.begin(), board.end(), [](const Json& a, const Json& b) { return a["id"] < b["id"]; });
    r["level"] =
        Json{{"level", s["level"]},     {"board", board},      {"stock", s["stock"]}, {"swap", s["swap"]},
             {"storage", s["storage"]}, {"score", s["score"]}, {"combo", s["combo"]}};
    return r;
}

// A live state as a resume would see it: a level that has ended is no level in progress.
Json ResumableOfLive(const Json& state) {
    const bool inProgress = state["result"].is_null() && !state["level"].is_null();
    return Resumable(state, inProgress ? &state : nullptr);
}

// Neighbouring ranks fit, and the ranks wrap around, so 13 and 1 fit both ways.
bool Fits(int a, int b) {
    return a - b == 1 || b - a == 1 || (a == 1 && b == 13) || (a == 13 && b == 1);
}

// Runs the rounds. The live store is carried on from one round to the next, including whatever the
// kill left in it, while the reference store is replaced each time.
class Soak {
public:
    explicit Soak(Options o) : _o(std::move(o)), _rng(_o.seed) {}

    int Run() {
        const fs::path live = _o.work / "live", reference = _o.work / "reference";
        fs::create_directories(live);
        int kills = 0, mismatches = 0, divergences = 0;
        for (int round = 0; round < _o.kills; ++round) {
            // The copy must be made before any driver of this round starts. The drivers of the
            // round before were killed at the latest when they went out of scope, so nothing is
            // writing to the live store now.
            fs::remove_all(reference);
            fs::copy(live, reference, fs::copy_options::recursive);
            const std::uint64_t seed = _o.seed + static_cast<std::uint64_t>(round);
            Driver a(_o.sim, Args(live, seed)), b(_o.sim, Args(reference, seed));
            std::vector<std::string> lines = Opening(round == 0);
            Json before;
            bool diverged = false;
            // Sends one line to both drivers and keeps the live one's answer as the latest known
            // state. Just the "state" part is compared.
            auto both = [&](const std::string& line) {
                const Json x = a.Send(line), y = b.Send(line);
                if (x["state"] != y["state"]) diverged = true;
                before = x;
            };
            for (const std::string& line : lines) both(line);
            // With nothing to resume, both drivers start the same level: Pick runs once, before
            // the line is sent.
            if (!before["ok"].get<bool>() && lines.back() == "resume")
                both("start " + std::to_string(Pick(3)));
            // Adds 0 to 6 shared actions, so that the kill falls at different depths of a game.
            for (int k = Pick(7); k > 0 && !diverged; --k) both(NextAction(before["state"]));
            // If the two games already differ, the reference cannot supply the state after the
            // action. The round is dropped without a kill, but it still makes the exit code 1.
            if (diverged) {
                ++divergences;
                std::fprintf(stderr, "round %d: the two drivers differ before the kill\n", round);
                continue;
            }
            const std::string last = NextAction(before["state"]);
            const auto started = Clock::now();
            // The reference goes first because its answer time sets the window in which the other
            // driver is killed.
            const Json after = b.Send(last);
            const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
            b.Kill();
            a.Write(last);
            // Mostly inside the action, now and then just past its answer.
            const auto span = static_cast<std::int64_t>(took.count() * 11 / 10 + 100);
            // If the reference took 5000 microseconds, the span is 5500 + 100 = 5600, and the
            // delay is drawn evenly from 0 to 5600.
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<std::int64_t>(0, span)(_rng)));
            // An answer means the action's write is done: the game must come back after it.
            const bool answered = a.Answered();
            // The check for an answer has to come before this, as Kill closes the pipe. An answer
            // that arrives between the two goes unnoticed, and then either state is accepted.
            a.Kill();
            ++kills;
            if (answered) ++_answeredBeforeKill;

            Driver v(_o.sim, Args(live, seed));
            const Json resumed = v.Send("resume");
            Json got;
            // A successful resume supplies both parts from one state: the lasting values and the
            // level in progress.
            if (resumed["ok"].get<bool>()) {
                got = Resumable(resumed["state"], &resumed["state"]);
            } else {
                // No level in progress: a fresh deal shows the owned items (the next round plays it).
                const Json dealt = v.Send("start " + std::to_string(Pick(3)));
                // The null keeps the level just dealt out of the comparison; it was started merely
                // to read the lasting values.
                got = Resumable(dealt["state"], nullptr);
            }
            const Json was = ResumableOfLive(before["state"]), now = ResumableOfLive(after["state"]);
            // If the action changed nothing that is compared, before and after are equal and
            // neither counter moves, so the two need not add up to the kills.
            if (got == was && got != now) ++_resumedBefore;
            if (got == now && got != was) ++_resumedAfter;
            // This stricter case is tested first: after an answer, even the clean state before the
            // action is a mismatch.
            if (answered && got != now) {
                ++mismatches;
                std::fprintf(stderr, "round %d: \"%s\" was answered before the kill, but not written\n",
                             round, last.c_str());
            } else if (got != was && got != now) {
                ++mismatches;
                std::fprintf(stderr,
                             "round %d: after \"%s\" the resumed game is neither before nor after it\n",
                             round, last.c_str());
                if (_o.verbose)
                    std::fprintf(stderr, "  resumed %s\n  before  %s\n  after   %s\n", got.dump().c_str(),
                                 was.dump().c_str(), now.dump().c_str());
            }
        }
        std::printf(
            "kills %d mismatches %d divergences %d (resumed before the action %d, after it %d; "
            "%d kills after the answer)\n",
            kills, mismatches, divergences, _resumedBefore, _resumedAfter, _answeredBeforeKill);
        return mismatches == 0 && divergences == 0 ? 0 : 1;
    }

private:
    std::vector<std::string> Args(const fs::path& dir, std::uint64_t seed) const {
        std::vector<std::string> args{"--seed", std::to_string(seed), "--data-dir", dir.string()};
        if (!_o.levels.empty()) args.insert(args.end(), {"--levels", _o.levels});
        return args;
    }

    std::vector<std::string> Opening(bool first) const {
        // Each opening ends with "resume", which Run looks for as the last line when deciding
        // whether to start a level.
        if (!first) return {"resume"};
        // The first round sets up a storage slot, coins and boosters, so that store, undo and
        // boost have something to work with in later actions.
        return {"set storage 1",     "set coins 100000", "set items.Undo 3",
                "set items.Joker 2", "set items.Bomb 2", "resume"};
    }

    // Returns 0 to n - 1; n must be at least 1, so callers check that a list is not empty before
    // picking from it.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_rng); }

    // A random action a player could take in this state.
    std::string NextAction(const Json& s) {
        const std::string popup = s["popup"].is_string() ? s["popup"].get<std::string>() : "";
        // An open offer is answered before anything else is considered, even when the level has a
        // result.
        if (popup == "moreCoins") return Pick(2) ? "offer watch" : "offer close";
        // After a level has ended, half of the picks start one of the first three levels, a
        // quarter replay, and a quarter go on with "next" after a win or "continue" otherwise.
        if (!s["result"].is_null() || popup == "lost" || popup == "complete") {
            const std::string result = s["result"].is_string() ? s["result"].get<std::string>() : "";
            const int r = Pick(4);
            if (r == 0) return "replay";
            if (r == 1 && result == "won") return "next";
            if (r == 1) return "continue";
            return "start " + std::to_string(Pick(3));
        }
        std::vector<int> fitting, open;
        const int swap =
            s["swap"].is_object() && s["swap"].contains("number") ? s["swap"]["number"].get<int>() : 0;
        for (const Json& c : s["board"]) {
            if (!c["open"].get<bool>()) continue;
            // Open cards are collected whether or not they fit, so some taps are ones the game may
            // refuse; those must survive a kill too.
            open.push_back(c["id"]);
            if (c["active"].get<bool>() && Fits(c["number"], swap)) fitting.push_back(c["id"]);
        }
        // One roll chooses by ranges: 2 to 44 taps a fitting card, 45 to 51 any open card, 52 to
        // 71 draws. An empty list falls through, so a roll of 30 without a fitting card taps an
        // open one, and without open cards draws.
        const int r = Pick(100);
        if (r < 2) return "start " + std::to_string(Pick(3));  // the saved level given up on the map
        if (r < 45 && !fitting.empty())
            return "tap " + std::to_string(fitting[Pick(static_cast<int>(fitting.size()))]);
        if (r < 52 && !open.empty())
            return "tap " + std::to_string(open[Pick(static_cast<int>(open.size()))]);
        if (r < 72) return "draw";
        if (r < 82) return "store";
        if (r < 92) return "undo";
        return Pick(2) ? "boost joker" : "boost bomb";
    }

    Options _o;
    std::mt19937_64 _rng;
    int _resumedBefore = 0, _resumedAfter = 0, _answeredBeforeKill = 0;
};

// Returns nothing when help was printed, which main treats as success. Bad input leaves as an
// exception, including those stoi and stoull throw for text that is not a number.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
            // Moving i forward here makes the loop skip the value, so it is not read as an option.
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return std::nullopt;
        }
        if (arg == "--kills")
            o.kills = std::stoi(value());
        else if (arg == "--seed")
            o.seed = std::stoull(value());
        else if (arg == "--sim")
            o.sim = value();
        else if (arg == "--levels")
            o.levels = value();
        else if (arg == "--work")
            o.work = value();
        else if (arg == "-v")
            o.verbose = true;
        else
            throw std::invalid_argument("unknown option '" + arg + "'");
    }
    if (o.kills < 0) throw std::invalid_argument("--kills needs a count");
    // On Linux this link names the running executable, so the default does not depend on the
    // current directory.
    if (o.sim.empty()) o.sim = (fs::read_symlink("/proc/self/exe").parent_path() / "peaks-sim").string();
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "peaks-kill-soak: %s\n\n", e.what());
        PrintUsage(stderr);
        return 2;
    }
    if (!options) return 0;
    // Ignored, the signal no longer ends the soak when a driver is gone; the write fails instead
    // and Driver::Write throws.
    signal(SIGPIPE, SIG_IGN);  // a killed driver's pipe
    const bool ownWork = options->work.empty();
    if (ownWork) {
        // mkdtemp replaces the X characters in place, so the pattern must be writable, and
        // afterwards it holds the real path.
        std::string pattern = (fs::temp_directory_path() / "peaks-soak-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("peaks-kill-soak: mkdtemp");
            return 2;
        }
        options->work = pattern;
    }
    // Stays 2 if Run throws, which tells a soak that could not be completed from one that found
    // mismatches (1).
    int rc = 2;
    try {
        rc = Soak(*options).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "peaks-kill-soak: %s\n", e.what());
    }
    // Reached after an exception too, since it was caught above. A folder given with --work is
    // kept.
    if (ownWork) fs::remove_all(options->work);
    return rc;
}
