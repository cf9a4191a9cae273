/*
 * Starts `peaks-sim` with its standard input and output joined to two pipes and trades lines with
 * it. Send writes a line, flushes it so that the child gets it at once, and parses the one line
 * that comes back as JSON. Finish and Kill both reap the child and empty the fields, so the
 * destructor's own Finish then has nothing left to do.
 */
#include "driver_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <utility>

extern char** environ;

namespace Harness {

DriverProcess::DriverProcess(std::vector<std::string> args) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The child must not keep its copy of in[1], or it would never see end of input after the
    // parent closes its end.
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::string path = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "peaks-sim").string();
    std::vector<char*> argv;
    argv.push_back(path.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + path);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
}

nlohmann::json DriverProcess::Send(const std::string& line) {
    std::fputs((line + "\n").c_str(), to_);
    std::fflush(to_);
    return nlohmann::json::parse(ReadLine());
}

// Drops the newline; at end of output it returns what was read so far, and an empty string makes
// Send's parse throw.
std::string DriverProcess::ReadLine() {
    std::string line;
    for (int c; (c = std::fgetc(from_)) != EOF && c != '\n';) line += static_cast<char>(c);
    return line;
}

// The pipes close before the wait, since a child still reading its input would otherwise block it.
// A child ended by a signal gives -1; a call after the child was reaped gives 0.
int DriverProcess::Finish() {
    ClosePipes();
    int status = 0;
    if (pid_ > 0) waitpid(std::exchange(pid_, -1), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void DriverProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(std::exchange(pid_, -1), &status, 0);
    ClosePipes();
}

void DriverProcess::ClosePipes() {
    if (to_) std::fclose(std::exchange(to_, nullptr));
    if (from_) std::fclose(std::exchange(from_, nullptr));
}

}  // namespace Harness
