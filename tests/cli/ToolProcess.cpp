/*
 * Starts a program with its three standard streams on pipes, then collects what it prints and how
 * it ended. The constructor spawns the child and may feed its input, wait() reads both outputs
 * until they close and then reaps the child, and the destructor kills whatever was not reaped.
 * m_status links these steps: once it holds a value the pid has been given back to the system and
 * must not be signalled or waited for again.
 */
#include "ToolProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

namespace beamwisp::test {
namespace {

struct Pipe {
    int read = -1;
    int write = -1;
};

Pipe makePipe() {
    int fds[2];
    // Close-on-exec keeps the child from inheriting the pipe ends themselves; the copies that dup2
    // makes on 0, 1 and 2 do not carry the flag and so stay open in it.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    return {fds[0], fds[1]};
}

// Setting the descriptor to -1 makes a second call harmless and marks the stream as finished for
// wait().
void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

ToolProcess::ToolProcess(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment, std::optional<std::string> input) {
    Pipe in = makePipe(), out = makePipe(), err = makePipe();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.read, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write, 1);
    posix_spawn_file_actions_adddup2(&actions, err.write, 2);
    std::vector<std::string> argumentTexts = {BEAMWISP_TOOL};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers refer into the strings, so the vector of texts must be complete first: growing
    // it afterwards could move them. The same holds for the environment below.
    for (auto& text : argumentTexts) argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<std::string> environmentTexts;
    for (const auto& [name, value] : environment) environmentTexts.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& text : environmentTexts) envp.push_back(text.data());
    envp.push_back(nullptr);
    const int spawned = ::posix_spawn(&m_pid, BEAMWISP_TOOL, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up the child's ends. If it kept a write end of its own, the read in
    // wait() would never see the end of the stream.
    closeFd(in.read);
    closeFd(out.write);
    closeFd(err.write);
    m_input = in.write;
    m_out = out.read;
    m_err = err.read;
    if (spawned != 0) {
        m_pid = -1;
        throw std::runtime_error("cannot start " BEAMWISP_TOOL);
    }
    if (input) {
        // A tool that does not read its input must not fail the writer.
        ::signal(SIGPIPE, SIG_IGN);
        std::size_t written = 0;
        while (written < input->size()) {
            const ssize_t count = ::write(m_input, input->data() + written, input->size() - written);
            if (count <= 0) break;
            written += static_cast<std::size_t>(count);
        }
        closeInput();
    }
}

ToolProcess::~ToolProcess() {
    // A child that has been reaped is left alone, since its pid may by now belong to another
    // process.
    if (m_pid > 0 && !m_status) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    closeFd(m_input);
    closeFd(m_out);
    closeFd(m_err);
}

bool ToolProcess::running() {
    if (m_status) return false;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child runs. When it returns the pid, the child is
    // reaped and its status can't be fetched again, so it is kept for wait().
    if (::waitpid(m_pid, &status, WNOHANG) == m_pid) m_status = status;
    return !m_status;
}

void ToolProcess::closeInput() { closeFd(m_input); }

ToolResult ToolProcess::wait(std::chrono::milliseconds timeout) {
    ToolResult result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (m_out >= 0 || m_err >= 0) {
        // Both streams are polled together, so a tool that fills one pipe is not blocked while the
        // other is being read. poll skips an entry whose descriptor is -1, which is how a closed
        // stream drops out.
        pollfd fds[2] = {{m_out, POLLIN, 0}, {m_err, POLLIN, 0}};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        if (::poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t count = ::read(fds[i].fd, buffer, sizeof buffer);
            std::string& text = i == 0 ? result.out : result.err;
            if (count > 0)
                text.append(buffer, static_cast<std::size_t>(count));
            else
                closeFd(i == 0 ? m_out : m_err);
        }
    }
    if (m_out >= 0 || m_err >= 0) {
        ADD_FAILURE() << "the tool did not finish in time";
        ::kill(m_pid, SIGKILL);
    }
    if (!m_status) {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_status = status;
    }
    // A tool ended by SIGKILL, signal 9, is reported as 128 + 9 = 137.
    result.exitCode = WIFEXITED(*m_status) ? WEXITSTATUS(*m_status) : 128 + WTERMSIG(*m_status);
    return result;
}

ToolResult runTool(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment,
                   const std::string& input) {
    // The string always fills the optional, so even an empty input closes the tool's standard
    // input at once.
    return ToolProcess(arguments, environment, input).wait();
}

}  // namespace beamwisp::test
