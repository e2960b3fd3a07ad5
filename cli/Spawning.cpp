/*
 * Starts child processes through posix_spawnp and collects them with waitpid: the pid from spawn
 * goes to waitFor, and an ended child stays a zombie until then.
 */
#include "Spawning.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace beamwisp::cli {

tl::expected<pid_t, int> spawn(const std::vector<std::string>& arguments, const sigset_t& signalMask,
                               ChildOutput output) {
    std::vector<char*> argv;
    // The pointers borrow the strings in `arguments`, which outlive the spawn call below.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setsigmask(&attributes, &signalMask);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output == ChildOutput::discarded) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        // File actions run in the order added, so standard error copies the descriptor already
        // opened on /dev/null.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    pid_t child = -1;
    // posix_spawnp returns the error number itself, so errno is not read.
    const int error = ::posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return tl::unexpected(error);
    return child;
}

int waitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        // A signal that interrupts the wait only restarts it.
        if (errno != EINTR) return -1;
    }
    return status;
}

}  // namespace beamwisp::cli
