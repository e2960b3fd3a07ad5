/*
 * Serves a Unix stream socket on a background thread, one client at a time: accept, read a line,
 * store it, ask the answer callback, write the result. The mutex guards the stored lines, which
 * tests read from their own thread. A pipe that carries no data ends the thread when its write end
 * closes.
 */
#include "ControlServer.hpp"

#include "support/Patience.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace beamwisp::test {

ControlServer::ControlServer(const std::filesystem::path& socket, Answer answer) : m_answer(std::move(answer)) {
    std::filesystem::create_directories(socket.parent_path());
    m_listener.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socket.string();
    // The path needs room for its terminating null too, so a path exactly as long as sun_path is
    // refused.
    if (path.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long: " + path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (!m_listener || ::bind(m_listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener.get(), 16) != 0)
        throw std::runtime_error("cannot listen on " + path);
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    m_wakeRead.reset(wake[0]);
    m_wakeWrite.reset(wake[1]);
    // Started last, since serve() uses both descriptors at once. The socket already listens, so a
    // client may connect before the thread first polls.
    m_thread = std::thread([this] { serve(); });
}

ControlServer::ControlServer(const std::filesystem::path& socket, const std::string& answerLine)
    : ControlServer(socket, [answerLine](const std::string&) { return answerLine + "\n"; }) {}

ControlServer::~ControlServer() {
    // Closing the write end makes poll report a hangup on the read end. It must come before the
    // join, which would otherwise wait forever.
    m_wakeWrite.reset();
    m_thread.join();
}

std::vector<std::string> ControlServer::lines() const {
    const std::lock_guard lock(m_mutex);
    return m_lines;
}

void ControlServer::serve() {
    for (;;) {
        pollfd fds[2] = {{m_listener.get(), POLLIN, 0}, {m_wakeRead.get(), POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents) return;
        if (fds[0].revents) respond(UniqueFd(::accept4(m_listener.get(), nullptr, nullptr, SOCK_CLOEXEC)));
    }
}

void ControlServer::respond(UniqueFd client) {
    if (!client) return;
    std::string line;
    char c = 0;
    // A client that sends no full line is given up on after the tests' limit, so the server never
    // hangs.
    while (line.size() < (1 << 20)) {
        pollfd ready{client.get(), POLLIN, 0};
        // The limit applies to each byte, not the whole line. A partial or empty line is still
        // stored and answered.
        if (::poll(&ready, 1, patienceMilliseconds) <= 0 || ::read(client.get(), &c, 1) != 1) break;
        line += c;
        if (c == '\n') break;
    }
    {
        // The lock is dropped before the callback runs, so a callback may call lines() without
        // deadlock.
        const std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
    }
    const std::optional<std::string> answer = m_answer(line);
    if (!answer) {
        const std::lock_guard lock(m_mutex);
        m_silent.push_back(std::move(client));
        return;
    }
    std::size_t written = 0;
    while (written < answer->size()) {
        // The client may stop reading a long answer and close: no SIGPIPE for that.
        const ssize_t count = ::send(client.get(), answer->data() + written, answer->size() - written, MSG_NOSIGNAL);
        if (count <= 0) break;
        written += static_cast<std::size_t>(count);
    }
}

}  // namespace beamwisp::test
