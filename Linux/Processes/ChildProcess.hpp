#pragma once

#include "Foundation/POSIXError.hpp"
#include "Foundation/UniqueFd.hpp"

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <tl/expected.hpp>
#include <vector>

namespace beamwisp {

// A program this process starts, in a process group (or session) of its own (so a signal reaches
// whatever it starts in turn), with its input from /dev/null and every signal at its default disposition and
// unblocked. It is known by a pidfd, so it is never mistaken for a later process with its id; it
// stays unreaped, and its group signalable, until reap() finds it has exited.
class ChildProcess {
public:
    struct Launch {
        std::string executable;                // an absolute path; no search of PATH
        std::vector<std::string> arguments;    // after the program's own name, which is the executable
        std::vector<std::string> environment;  // "NAME=value" entries, the whole environment
        std::string workingFolder;             // empty: this process's own
        // True: standard output and standard error both go into one pipe, read through output().
        // False: both go to /dev/null.
        bool captureOutput = false;
        // With captureOutput: standard error goes to /dev/null instead of the pipe.
        bool discardErrors = false;
        // True: the program starts a session of its own (and so a process group), without a
        // controlling terminal, so an interactive shell cannot take the terminal of ours.
        bool newSession = false;
    };

    static tl::expected<ChildProcess, POSIXError> spawn(const Launch& launch);

    // `base` ("NAME=value" entries, as environ) with each of `overrides` set over it: a name that
    // is there already has its value replaced in place, a new one is added at the end.
    static std::vector<std::string> environment(const char* const* base,
                                                const std::map<std::string, std::string>& overrides);

    ChildProcess(ChildProcess&&) noexcept = default;
    ChildProcess& operator=(ChildProcess&&) noexcept = default;
    ~ChildProcess();

    pid_t pid() const { return m_pid; }
    // Readable once the program has exited.
    int pidfd() const { return m_pidfd.get(); }
    // The reading end of the output pipe, non-blocking; -1 without capture.
    int output() const { return m_output.get(); }
    // Closes the reading end: the program's next write gets a broken pipe.
    void closeOutput() { m_output.reset(); }

    // Sends `signal` to the program's process group, unless the program has been reaped.
    tl::expected<void, POSIXError> signalGroup(int signal);
    // The program's status once it has exited (reaped by this call), else nothing: its exit code,
    // or the number of the signal that ended it.
    std::optional<int> reap();
    bool isReaped() const { return m_status.has_value(); }

private:
    ChildProcess(pid_t pid, UniqueFd pidfd, UniqueFd output)
        : m_pid(pid),
          m_pidfd(std::move(pidfd)),
          m_output(std::move(output)) {}

    pid_t m_pid = -1;
    UniqueFd m_pidfd;
    UniqueFd m_output;
    std::optional<int> m_status;
};

}  // namespace beamwisp
