#pragma once

#include "support/Patience.hpp"

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp::test {

// What the tool printed and how it ended: its exit code, or 128 plus the signal that ended it.
struct ToolResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The built beamwisp program, started with exactly the environment given (nothing of the test's
// own leaks in). It is killed and reaped by its pid if it is still running when this goes.
class ToolProcess {
public:
    // `input` is written to the tool's standard input, which is then closed; without it the input
    // stays open until closeInput().
    ToolProcess(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment,
                std::optional<std::string> input = std::string());
    // Another program than the tool, started the same way.
    ToolProcess(const std::string& program, const std::vector<std::string>& arguments,
                const std::map<std::string, std::string>& environment, std::optional<std::string> input);
    ~ToolProcess();
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    pid_t pid() const { return m_pid; }
    bool running();
    // Sends `signal` while it runs.
    void signal(int signal);
    void closeInput();
    // Collects the output until the tool ends; a tool still running after `timeout` is killed and
    // the test fails.
    ToolResult wait(std::chrono::milliseconds timeout = patience);

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_out = -1;
    int m_err = -1;
    std::optional<int> m_status;
};

// Runs the tool to its end.
ToolResult runTool(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment,
                   const std::string& input = std::string());

}  // namespace beamwisp::test
