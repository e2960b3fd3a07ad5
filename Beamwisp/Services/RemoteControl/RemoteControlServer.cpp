#include "Beamwisp/Services/RemoteControl/RemoteControlServer.hpp"

#include "BeamwispKit/Remote/RemoteCoding.hpp"
#include "BeamwispKit/Remote/RemoteSocket.hpp"
#include "Foundation/POSIXError.hpp"
#include "Foundation/PrivateFolder.hpp"
#include "Linux/Sockets/PeerCredentials.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace beamwisp {

namespace {

constexpr int backlog = 16;
constexpr std::size_t chunkBytes = 4096;

std::optional<sockaddr_un> socketAddress(const std::string& path) {
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

}  // namespace

struct RemoteControlServer::Client {
    UniqueFd fd;
    std::string request;
    std::string response;
    std::size_t written = 0;
    std::unique_ptr<EventLoop::Watch> watch;
    std::unique_ptr<EventLoop::Timer> timeout;
};

RemoteControlServer::RemoteControlServer(EventLoop& loop, Handler handler)
    : RemoteControlServer(loop, std::move(handler), Options{}) {}

RemoteControlServer::RemoteControlServer(EventLoop& loop, Handler handler, Options options)
    : m_loop(loop),
      m_handler(std::move(handler)),
      m_options(std::move(options)) {
    if (!m_options.peerUser) m_options.peerUser = peerUser;
}

RemoteControlServer::~RemoteControlServer() { stop(); }

bool RemoteControlServer::isServedElsewhere(const std::string& path) {
    const auto address = socketAddress(path);
    struct stat status {};
    if (!address || ::lstat(path.c_str(), &status) != 0) return false;
    const UniqueFd probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!probe) return false;
    // Non-blocking, so a live server whose backlog is full answers EAGAIN instead of holding us up.
    const int result = ::connect(probe.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
    return result == 0 || errno == EAGAIN || errno == EINPROGRESS;
}

RemoteServerState RemoteControlServer::startListening(const std::string& folder, const std::string& socketPath) {
    if (isListening()) return RemoteServerState::running();
    try {
        PrivateFolder::ensure(folder);
    } catch (const POSIXError& error) {
        return RemoteServerState::failed("mkdir", error.code().value());
    }

    const auto address = socketAddress(socketPath);
    if (!address || socketPath.size() > RemoteSocket::maxPathBytes) return RemoteServerState::pathTooLong();
    if (isServedElsewhere(socketPath)) return RemoteServerState::servedElsewhere();

    // A socket left by a run that ended is replaced; anything else at the path is not ours to remove.
    struct stat status {};
    if (::lstat(socketPath.c_str(), &status) == 0) {
        if (!S_ISSOCK(status.st_mode)) return RemoteServerState::failed("bind", EEXIST);
        ::unlink(socketPath.c_str());
    }

    UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listener) return RemoteServerState::failed("create", errno);
    if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        return RemoteServerState::failed("bind", errno);
    }
    ::chmod(socketPath.c_str(), 0600);
    if (::listen(listener.get(), backlog) != 0) {
        const int error = errno;
        ::unlink(socketPath.c_str());
        return RemoteServerState::failed("listen on", error);
    }
    m_listener = std::move(listener);
    m_socketPath = socketPath;
    m_acceptWatch = m_loop.watch(m_listener.get(), POLLIN, [this](short) { acceptClients(); });
    return RemoteServerState::running();
}

void RemoteControlServer::stop() {
    m_clients.clear();
    m_acceptWatch.reset();
    if (m_listener) {
        m_listener.reset();
        ::unlink(m_socketPath.c_str());
    }
}

void RemoteControlServer::acceptClients() {
    for (;;) {
        UniqueFd fd(::accept4(m_listener.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!fd) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // drained (EAGAIN), or nothing more to take now
        }
        // Another user's process, or one more than the slots allow, is closed without an answer.
        if (m_options.peerUser(fd.get()) != m_options.user) continue;
        if (m_clients.size() >= m_options.maxClients) continue;
        serve(std::move(fd));
    }
}

void RemoteControlServer::serve(UniqueFd fd) {
    auto client = std::make_unique<Client>();
    client->fd = std::move(fd);
    Client* raw = client.get();
    raw->watch = m_loop.watch(raw->fd.get(), POLLIN, [this, raw](short) { receive(*raw); });
    // A client that sends nothing or takes too long is answered with what arrived; one that stops
    // reading is dropped.
    raw->timeout = m_loop.timer([this, raw] {
        if (raw->response.empty()) {
            respond(*raw);
        } else {
            close(*raw);
        }
    });
    m_clients.push_back(std::move(client));
    armTimeout(*raw);
}

void RemoteControlServer::armTimeout(Client& client) { client.timeout->arm(MonotonicClock::now() + m_options.timeout); }

void RemoteControlServer::receive(Client& client) {
    std::array<char, chunkBytes> chunk;
    for (;;) {
        const ssize_t count = ::read(client.fd.get(), chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && errno == EAGAIN) return;
        if (count <= 0) return respond(client);  // end of stream or an error: what arrived is all
        const std::string_view piece(chunk.data(), static_cast<std::size_t>(count));
        // The time runs from the first byte and is not renewed by later ones, so a client that
        // trickles bytes cannot keep its slot.
        if (client.request.empty()) armTimeout(client);
        client.request.append(piece);
        if (piece.find('\n') != std::string_view::npos || client.request.size() >= RemoteSocket::maxMessageBytes) {
            return respond(client);
        }
    }
}

void RemoteControlServer::respond(Client& client) {
    const RemoteResponse response = answer(client.request);
    // The client always hears back: a response the coder refuses becomes a failure it can write.
    auto line = RemoteCoding::line(response);
    if (!line) line = RemoteCoding::line(RemoteResponse::failure(unwritableResponse));
    if (!line) return close(client);
    client.response = *line;
    armTimeout(client);
    client.watch = m_loop.watch(client.fd.get(), POLLOUT, [this, &client](short) { send(client); });
    send(client);
}

// A line over the limit is refused whole, even when its end came in the same read.
RemoteResponse RemoteControlServer::answer(const std::string& received) {
    const std::size_t newline = received.find('\n');
    const std::size_t lineBytes = newline == std::string::npos ? received.size() : newline + 1;
    const bool cut = newline == std::string::npos && received.size() >= RemoteSocket::maxMessageBytes;
    if (cut || lineBytes > RemoteSocket::maxMessageBytes) return RemoteResponse::failure(RemoteSocket::requestTooLong);
    const auto request = RemoteCoding::decode<RemoteRequest>(received);
    return request ? m_handler(*request) : RemoteResponse::failure(unreadableRequest);
}

void RemoteControlServer::send(Client& client) {
    while (client.written < client.response.size()) {
        const ssize_t count = ::send(client.fd.get(), client.response.data() + client.written,
                                     client.response.size() - client.written, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && errno == EAGAIN) return;
        if (count <= 0) return close(client);
        client.written += static_cast<std::size_t>(count);
    }
    close(client);
}

void RemoteControlServer::close(Client& client) {
    m_clients.remove_if([&](const std::unique_ptr<Client>& held) { return held.get() == &client; });
}

}  // namespace beamwisp
