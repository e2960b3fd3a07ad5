/*
 * Carries one request to the application over a Unix stream socket and sorts what happens into a
 * ControlReply. The request is encoded and measured before a socket is opened, so a line that
 * can't be encoded or is too long causes no connection. After that the steps run in order (create,
 * connect, send, receive, decode), and the first that fails returns at once with the outcome that
 * fits it. Each exchange opens a connection of its own, which closes when its UniqueFd goes out of
 * scope.
 */
#include "ControlClient.hpp"

#include "BeamwispKit/Remote/RemoteCoding.hpp"
#include "BeamwispKit/Remote/RemoteSocket.hpp"
#include "Foundation/UniqueFd.hpp"
#include "Foundation/UserContext.hpp"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace beamwisp::cli {
namespace {

// Set on the socket for both directions. It bounds each blocking call by itself, so an answer that
// comes in several pieces can take longer in all.
constexpr timeval timeout{.tv_sec = 2, .tv_usec = 0};

ControlReply reply(ControlReply::Outcome outcome, std::string problem = {}) {
    return ControlReply{.outcome = outcome, .response = std::nullopt, .problem = std::move(problem)};
}

ControlReply unreachable(const char* step, int error) {
    return reply(ControlReply::Outcome::unreachable, *RemoteServerState::failed(step, error).problem());
}

bool sendAll(int fd, const std::string& line) {
    std::size_t sent = 0;
    // One send may take only part of the line, so each turn goes on from the first unsent byte:
    // when 100 of 250 bytes went out, the next call offers the other 150.
    while (sent < line.size()) {
        // No SIGPIPE when the application has already closed its end.
        const ssize_t count = ::send(fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

// Everything up to and including the first line feed, or all that came before the peer closed,
// the time-out passed or the limit was reached; a cut line then fails to decode.
std::string receiveLine(int fd) {
    std::string data;
    char buffer[4096];
    while (data.size() < RemoteSocket::maxMessageBytes) {
        const ssize_t count =
            ::recv(fd, buffer, std::min(sizeof buffer, RemoteSocket::maxMessageBytes - data.size()), 0);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        const std::string_view piece(buffer, static_cast<std::size_t>(count));
        // One connection carries one answer, so whatever follows the line feed in this piece is
        // dropped: of "ok\nxy" the first three bytes are kept.
        if (const std::size_t newline = piece.find('\n'); newline != std::string_view::npos) {
            data.append(piece.substr(0, newline + 1));
            break;
        }
        data.append(piece);
    }
    return data;
}

}  // namespace

std::string ControlReply::unansweredText() const {
    switch (outcome) {
    case Outcome::notRunning: return "Beamwisp isn't running.";
    case Outcome::unreachable: return problem;
    case Outcome::noAnswer:
    case Outcome::answered: break;
    }
    return "Beamwisp didn't answer.";
}

ControlReply exchange(const RemoteRequest& request) {
    const auto path = RemoteSocket::path(std::getenv("XDG_DATA_HOME"), SystemUserContext::currentHomeFolder());
    if (!path) return reply(ControlReply::Outcome::unreachable, *path.error().problem());
    const std::optional<std::string> line = RemoteCoding::line(request);
    if (!line) return reply(ControlReply::Outcome::noAnswer);
    // The application would refuse it in the same words; it need not be asked.
    if (line->size() > RemoteSocket::maxMessageBytes) {
        return ControlReply{.outcome = ControlReply::Outcome::answered,
                            .response = RemoteResponse::failure(RemoteSocket::requestTooLong),
                            .problem = {}};
    }

    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket) return unreachable("create", errno);
    // The send time-out also bounds a connect that waits for room in the listener's queue.
    ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    ::setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    // Zero-filling supplies the null byte after the path, which the memcpy below copies without
    // one.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path->data(), path->size());
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Saved at once, before another call can change errno.
        const int error = errno;
        if (error == ENOENT || error == ECONNREFUSED) return reply(ControlReply::Outcome::notRunning);
        // A connect that runs into the send time-out gives EAGAIN: somebody listens, but the queue
        // stayed full. That must not count as notRunning, the one outcome on which the session
        // command launches the application.
        if (error == EAGAIN || error == EINTR) return reply(ControlReply::Outcome::noAnswer);
        return unreachable("connect to", error);
    }
    if (!sendAll(socket.get(), *line)) return reply(ControlReply::Outcome::noAnswer);
    std::optional<RemoteResponse> response = RemoteCoding::decode<RemoteResponse>(receiveLine(socket.get()));
    if (!response) return reply(ControlReply::Outcome::noAnswer);
    return ControlReply{.outcome = ControlReply::Outcome::answered, .response = std::move(response), .problem = {}};
}

}  // namespace beamwisp::cli
