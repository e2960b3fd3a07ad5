#include "Commands.hpp"
#include "ControlClient.hpp"
#include "Output.hpp"

#include "BeamwispKit/Remote/AgentHookInput.hpp"
#include "Foundation/Numbers.hpp"
#include "Foundation/UniqueFd.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace beamwisp::cli {
namespace {

// More than any hook writes; a longer input is read only this far.
constexpr std::size_t maxInputBytes = 1 << 20;
// The longest wait for the next piece of input, so a hook runner that leaves the input open
// without writing cannot hold the agent up.
constexpr int inputTimeoutMilliseconds = 2000;
// The application keeps no more of a hook's process ids.
constexpr std::size_t maxProcessIDs = 16;

std::vector<std::uint8_t> hookInput() {
    std::vector<std::uint8_t> input;
    if (::isatty(STDIN_FILENO)) return input;
    std::uint8_t buffer[16384];
    while (input.size() < maxInputBytes) {
        pollfd ready{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
        const int polled = ::poll(&ready, 1, inputTimeoutMilliseconds);
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) break;
        const ssize_t count = ::read(STDIN_FILENO, buffer, std::min(sizeof buffer, maxInputBytes - input.size()));
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        input.insert(input.end(), buffer, buffer + count);
    }
    return input;
}

// The parent id that /proc/<pid>/stat gives, after the command name in parentheses (which may
// itself hold parentheses and spaces).
std::optional<pid_t> parentOf(pid_t pid) {
    const UniqueFd file(::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) return std::nullopt;
    // The name is at most 64 bytes and the parent id comes right after it.
    char buffer[512];
    const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
    if (count <= 0) return std::nullopt;
    const std::string_view stat(buffer, static_cast<std::size_t>(count));
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return std::nullopt;
    // ") S 1234 ...": the state, then the parent id.
    const std::size_t start = stat.find(' ', nameEnd + 2);
    if (start == std::string::npos) return std::nullopt;
    const std::size_t end = stat.find(' ', start + 1);
    const std::optional<long long> parent = parseInt64(stat.substr(start + 1, end - start - 1));
    if (!parent || *parent < 0) return std::nullopt;
    return static_cast<pid_t>(*parent);
}

// The processes above this one, nearest first: the hook's shell, the agent that ran it and so on,
// by which the application tells which agent session the event belongs to.
std::vector<std::int32_t> ancestors() {
    std::vector<std::int32_t> ids;
    std::optional<pid_t> pid = ::getppid();
    while (pid && *pid > 1 && ids.size() < maxProcessIDs) {
        ids.push_back(*pid);
        pid = parentOf(*pid);
    }
    return ids;
}

std::optional<std::string> workingFolder() {
    std::string path(4096, '\0');
    if (!::getcwd(path.data(), path.size())) return std::nullopt;
    path.resize(path.find('\0'));
    return path;
}

}  // namespace

// Hooks run inside the agent: nothing here may fail it, so every outcome exits 0, and an
// application that isn't running is no news worth printing.
int agent(const CLICommand::AgentEvent& command) {
    RemoteRequest request = *CLICommand(command).request();
    if (!request.message) request.message = AgentHookInput::message(hookInput());
    request.hookPIDs = ancestors();
    request.hookCWD = workingFolder();
    const ControlReply reply = exchange(request);
    if (reply.response && !reply.response->ok) refused(*reply.response);
    return 0;
}

}  // namespace beamwisp::cli
