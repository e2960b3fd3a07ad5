#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace beamwisp::test {

// The built closed-lid helper started as systemd starts it: systemd-socket-activate listens on
// "helper.sock" in `folder` and runs the helper, in its own place, once the first client connects.
// The helper's output goes to "helper.log" beside it. Killed by its process id when this goes.
class SocketActivatedHelper {
public:
    SocketActivatedHelper(const std::string& program, const std::filesystem::path& folder,
                          const std::string& busAddress, std::vector<std::string> options);
    ~SocketActivatedHelper();
    SocketActivatedHelper(const SocketActivatedHelper&) = delete;
    SocketActivatedHelper& operator=(const SocketActivatedHelper&) = delete;

    const std::filesystem::path& socket() const { return m_socket; }
    // Sends SIGTERM and returns the exit status (-1 unless it exits normally within the tests' patience).
    int terminate();
    std::string log() const;

private:
    std::filesystem::path m_socket;
    std::filesystem::path m_log;
    pid_t m_pid = -1;
};

}  // namespace beamwisp::test
