/*
 * Starts a program with the write end of a pipe as its descriptor 3 and blocks until one line has
 * come through it. The constructor thus returns only with a running program that has said it is
 * ready, and keeps that line for the test. The destructor asks the program to end with SIGTERM and
 * waits for it, so no zombie is left.
 */
#include "support/Linux/TestProcess.hpp"
#include "support/Patience.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace beamwisp::test {

namespace {

std::string readLine(int fd, const std::string& program) {
    std::string line;
    char c = 0;
    // The limit stops a program that keeps writing without a newline.
    while (line.size() < 4096) {
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, patienceMilliseconds) <= 0) throw std::runtime_error(program + " did not start");
        // A read of 0 bytes means that no write end is open any more. That can show only because
        // the constructor closes its own write end before it reads.
        if (::read(fd, &c, 1) != 1) throw std::runtime_error(program + " exited at start");
        if (c == '\n') return line;
        line += c;
    }
    throw std::runtime_error(program + " said nothing readable");
}

}  // namespace

TestProcess::TestProcess(std::vector<std::string> argv) {
    int pipe[2];
    // Close-on-exec keeps both pipe ends from leaking into the program; the copy made as
    // descriptor 3 does not inherit the flag and stays open there.
    if (::pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> words;
    for (auto& word : argv) words.push_back(word.data());
    // posix_spawnp finds the end of the argument list by this null pointer.
    words.push_back(nullptr);
    const int spawned = posix_spawnp(&m_pid, words[0], &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        throw std::runtime_error("cannot start " + argv[0]);
    }
    // The destructor does not run when the constructor throws, so the child has to be killed and
    // reaped here.
    try {
        m_readyLine = readLine(pipe[0], argv[0]);
    } catch (...) {
        ::close(pipe[0]);
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        throw;
    }
    ::close(pipe[0]);
}

TestProcess::~TestProcess() {
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
}

}  // namespace beamwisp::test
