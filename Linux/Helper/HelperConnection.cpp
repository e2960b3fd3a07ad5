/*
 * Sends one command line at a time over a Unix socket and takes the next line read as its reply.
 * send() connects if needed and keeps the answer in m_inFlight; receive() gathers bytes in
 * m_pending up to a newline, parses them and finishes the command. Time-outs, failed writes and
 * unreadable replies go through lose(), which closes the connection and also posts m_closed.
 * Answers are posted to the loop, not called directly.
 */
#include "Linux/Helper/HelperConnection.hpp"

#include "Linux/Sockets/PeerCredentials.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace beamwisp {

HelperConnection::HelperConnection(EventLoop& loop, std::filesystem::path socket, std::function<void()> closed)
    : HelperConnection(loop, std::move(socket), std::move(closed), Options{}) {}

HelperConnection::HelperConnection(EventLoop& loop, std::filesystem::path socket, std::function<void()> closed,
                                   Options options)
    : m_loop(loop),
      m_socket(std::move(socket)),
      m_closed(std::move(closed)),
      m_options(std::move(options)),
      m_timeout(loop.timer([this] { lose(); })) {
    if (!m_options.peerUser) m_options.peerUser = peerUser;
}

HelperConnection::~HelperConnection() { close(); }

void HelperConnection::send(HelperCommand command, Answer answer) {
    if (m_inFlight || (!m_fd && !connect())) {
        m_loop.post([answer = std::move(answer)] { answer(std::nullopt); });
        // m_inFlight tells the two cases apart: a busy connection is left as it is, while a failed
        // connect also posts m_closed.
        if (!m_inFlight) m_loop.post(m_closed);
        return;
    }
    m_inFlight = std::move(answer);
    m_timeout->arm(MonotonicClock::now() + m_options.replyTimeout);
    // A command is a few bytes on a connection that holds no other unread data of ours.
    const std::string line = HelperProtocol::commandLine(command);
    // A short write counts as a failure too, since the rest is not kept for later.
    if (::send(m_fd.get(), line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT) !=
        static_cast<ssize_t>(line.size())) {
        lose();
    }
}

void HelperConnection::close() {
    // The watch goes before the descriptor it watches, whose number the system may reuse once it
    // is closed.
    m_watch.reset();
    m_timeout->arm(std::nullopt);
    m_fd.reset();
    m_pending.clear();
    finish(std::nullopt);
}

bool HelperConnection::connect() {
    sockaddr_un address{};
    const std::string path = m_socket.string();
    // The terminating zero must fit too: with Linux's 108 bytes, a path may have at most 107.
    if (path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd || ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return false;
    // The peer is checked before m_fd is set, so a refused one is sent no command.
    const auto peer = m_options.peerUser(fd.get());
    if (!peer || !m_options.policy.accepts(*peer)) return false;
    m_fd = std::move(fd);
    m_watch = m_loop.watch(m_fd.get(), POLLIN, [this](short) { receive(); });
    return true;
}

void HelperConnection::receive() {
    std::array<char, 512> chunk;
    for (;;) {
        const ssize_t count = ::read(m_fd.get(), chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && errno == EAGAIN) return;
        if (count <= 0) return lose();
        m_pending.append(chunk.data(), static_cast<std::size_t>(count));
        const auto newline = m_pending.find('\n');
        if (newline == std::string::npos) {
            // Without this limit, a peer that never ends its line would make m_pending grow on and
            // on.
            if (m_pending.size() > HelperProtocol::maxLineBytes) return lose();
            continue;
        }
        const auto reply =
            m_inFlight ? HelperProtocol::parseReply(std::string_view(m_pending).substr(0, newline)) : std::nullopt;
        // A reply nobody asked for, or one that cannot be read, is not from a helper of ours.
        if (!reply) return lose();
        m_pending.erase(0, newline + 1);
        m_timeout->arm(std::nullopt);
        finish(reply);
    }
}

void HelperConnection::finish(std::optional<HelperReply> reply) {
    if (!m_inFlight) return;
    // m_inFlight is cleared before the answer runs, so that answer can send the next command.
    m_loop.post([answer = std::exchange(m_inFlight, nullptr), reply] { answer(reply); });
}

void HelperConnection::lose() {
    close();
    m_loop.post(m_closed);
}

}  // namespace beamwisp
