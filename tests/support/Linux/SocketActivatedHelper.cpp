/*
 * Spawns systemd-socket-activate with the helper's command line and waits for the socket file to
 * appear before the constructor returns. The process id kept in m_pid stands for the child that
 * still has to be reaped: terminate() ends it gently and gives back its status, while the
 * destructor kills whatever is left. Output is collected in a file, which log() reads afresh on
 * each call.
 */
#include "support/Linux/SocketActivatedHelper.hpp"

#include "support/Patience.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace beamwisp::test {

using namespace std::chrono_literals;

SocketActivatedHelper::SocketActivatedHelper(const std::string& program, const std::filesystem::path& folder,
                                             const std::string& busAddress, std::vector<std::string> options)
    : m_socket(folder / "helper.sock"),
      m_log(folder / "helper.log") {
    std::vector<std::string> argv = {
        "systemd-socket-activate", "-l", m_socket.string(), "-E", "DBUS_SYSTEM_BUS_ADDRESS=" + busAddress, program};
    argv.insert(argv.end(), options.begin(), options.end());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, m_log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Standard error copies descriptor 1, so this has to come after the log has been opened there;
    // both streams then share one file offset.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> words;
    // The pointers lead into the strings of argv, which must stay unchanged until the spawn call
    // has returned.
    for (auto& word : argv) words.push_back(word.data());
    words.push_back(nullptr);
    const int spawned = posix_spawnp(&m_pid, words[0], &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start systemd-socket-activate");
    turnUntil([this] { return std::filesystem::exists(m_socket); }, [] { std::this_thread::sleep_for(10ms); });
}

SocketActivatedHelper::~SocketActivatedHelper() {
    if (m_pid < 0) return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
}

int SocketActivatedHelper::terminate() {
    ::kill(m_pid, SIGTERM);
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child still runs, so the loop can give up in time.
    // On giving up, m_pid is kept and the destructor still kills and reaps the child.
    if (!turnUntil([&] { return ::waitpid(m_pid, &status, WNOHANG) == m_pid; },
                   [] { std::this_thread::sleep_for(10ms); }))
        return -1;
    // Once reaped, the process id may be given to another process, so the destructor must not
    // signal it.
    m_pid = -1;
    // An exit with code 3 gives 3; a death by the signal itself gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string SocketActivatedHelper::log() const {
    std::ifstream file(m_log);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace beamwisp::test
