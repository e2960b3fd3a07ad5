#include "Linux/Processes/ChildProcess.hpp"

#include "Linux/Processes/ProcessDescriptor.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace beamwisp {

namespace {

// waitid's id type for a pidfd (Linux 5.4), which glibc 2.36's headers do not name.
constexpr auto pidfdIdType = static_cast<idtype_t>(3);

// posix_spawn's attribute and file-action objects, released whatever happens.
struct SpawnSetup {
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
    SpawnSetup() {
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    list.reserve(texts.size() + 1);
    for (auto& text : texts) list.push_back(text.data());
    list.push_back(nullptr);
    return list;
}

// The program starts with nothing of ours: the program blocks SIGTERM and SIGINT for its own
// signalfd, and a blocked or ignored SIGTERM would make the time-out's signal useless.
// A new session is a new process group too, and its leader may not be moved into another group.
int setUpAttributes(posix_spawnattr_t& attributes, bool newSession) {
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    int result = posix_spawnattr_setsigmask(&attributes, &none);
    if (result == 0) result = posix_spawnattr_setsigdefault(&attributes, &all);
    if (result == 0) result = posix_spawnattr_setpgroup(&attributes, 0);
    const short grouping = newSession ? POSIX_SPAWN_SETSID : POSIX_SPAWN_SETPGROUP;
    if (result == 0)
        result = posix_spawnattr_setflags(
            &attributes, static_cast<short>(grouping | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));
    return result;
}

}  // namespace

tl::expected<ChildProcess, POSIXError> ChildProcess::spawn(const Launch& launch) {
    SpawnSetup setup;
    int result = setUpAttributes(setup.attributes, launch.newSession);
    UniqueFd readEnd;
    UniqueFd writeEnd;
    if (launch.captureOutput) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return tl::unexpected(POSIXError(errno));
        readEnd.reset(ends[0]);
        writeEnd.reset(ends[1]);
    }
    if (result == 0) result = posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
    if (launch.captureOutput) {
        // dup2 leaves the copies open in the program; the pipe's own ends close on exec.
        if (result == 0) result = posix_spawn_file_actions_adddup2(&setup.actions, writeEnd.get(), 1);
        if (result == 0) {
            result = launch.discardErrors
                         ? posix_spawn_file_actions_addopen(&setup.actions, 2, "/dev/null", O_WRONLY, 0)
                         : posix_spawn_file_actions_adddup2(&setup.actions, writeEnd.get(), 2);
        }
    } else {
        if (result == 0) result = posix_spawn_file_actions_addopen(&setup.actions, 1, "/dev/null", O_WRONLY, 0);
        if (result == 0) result = posix_spawn_file_actions_adddup2(&setup.actions, 1, 2);
    }
    if (result == 0 && !launch.workingFolder.empty())
        result = posix_spawn_file_actions_addchdir_np(&setup.actions, launch.workingFolder.c_str());
    if (result != 0) return tl::unexpected(POSIXError(result));

    std::vector<std::string> argv{launch.executable};
    argv.insert(argv.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<std::string> environment = launch.environment;
    const auto argvPointers = pointers(argv);
    const auto environmentPointers = pointers(environment);
    pid_t pid = -1;
    result = ::posix_spawn(&pid, launch.executable.c_str(), &setup.actions, &setup.attributes, argvPointers.data(),
                           environmentPointers.data());
    if (result != 0) return tl::unexpected(POSIXError(result));

    UniqueFd pidfd(pidfdOpen(pid));
    if (!pidfd) {
        // Without a pidfd nothing could follow it: end it rather than leave it running untracked.
        const int error = errno;
        ::kill(-pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return tl::unexpected(POSIXError(error));
    }
    writeEnd.reset();
    if (readEnd) ::fcntl(readEnd.get(), F_SETFL, ::fcntl(readEnd.get(), F_GETFL) | O_NONBLOCK);
    return ChildProcess(pid, std::move(pidfd), std::move(readEnd));
}

std::vector<std::string> ChildProcess::environment(const char* const* base,
                                                   const std::map<std::string, std::string>& overrides) {
    std::vector<std::string> entries;
    std::map<std::string, bool> placed;
    for (const auto& [name, value] : overrides) placed[name] = false;
    for (auto entry = base; entry && *entry; ++entry) {
        const std::string_view text(*entry);
        const std::string name(text.substr(0, text.find('=')));
        const auto override = overrides.find(name);
        if (override == overrides.end()) {
            entries.emplace_back(text);
        } else if (!placed[name]) {
            // A second entry of the same name (environ may hold one) goes: the program sees one.
            entries.push_back(name + "=" + override->second);
            placed[name] = true;
        }
    }
    for (const auto& [name, value] : overrides)
        if (!placed[name]) entries.push_back(name + "=" + value);
    return entries;
}

ChildProcess::~ChildProcess() = default;

tl::expected<void, POSIXError> ChildProcess::signalGroup(int signal) {
    if (m_status || m_pid <= 0) return tl::unexpected(POSIXError(ESRCH));
    // While the leader is unreaped its id is taken, so the group's id names no other group.
    if (::kill(-m_pid, signal) != 0) return tl::unexpected(POSIXError(errno));
    return {};
}

std::optional<int> ChildProcess::reap() {
    if (m_status) return m_status;
    if (!m_pidfd) return std::nullopt;
    siginfo_t info{};
    if (::waitid(pidfdIdType, static_cast<id_t>(m_pidfd.get()), &info, WEXITED | WNOHANG) != 0 || info.si_pid == 0)
        return std::nullopt;
    m_status = info.si_status;
    return m_status;
}

}  // namespace beamwisp
