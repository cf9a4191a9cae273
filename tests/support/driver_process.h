#pragma once
#include <sys/types.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Harness {

// `peaks-sim` (built next to the test programs) as a child process talking through two pipes,
// one line at a time.
class DriverProcess {
public:
    explicit DriverProcess(std::vector<std::string> args);
    ~DriverProcess() { Finish(); }
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    // Writes one line; its answer.
    nlohmann::json Send(const std::string& line);
    std::string ReadLine();
    // Closes the input; the exit status of the process.
    int Finish();
    // Ends it with SIGKILL, as the system kills an app.
    void Kill();

private:
    void ClosePipes();

    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

}  // namespace Harness
