#include "helper/HelperServer.hpp"

#include "BeamwispKit/ClosedLid/HelperProtocol.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>

namespace beamwisp {

struct HelperServer::Client {
    UniqueFd fd;
    long long id = 0;
    Date lastHeard;       // its arrival, then its last complete command line
    std::string pending;  // bytes of the line not yet complete
    std::unique_ptr<EventLoop::Watch> watch;
};

HelperServer::HelperServer(EventLoop& loop, UniqueFd listener, HelperService& service, PeerCheck allowed, Send send,
                           PeerOf peerOf)
    : m_loop(loop),
      m_listener(std::move(listener)),
      m_service(service),
      m_allowed(std::move(allowed)),
      m_send(send),
      m_peerOf(std::move(peerOf)) {}

HelperServer::~HelperServer() {
    m_acceptWatch.reset();
    while (!m_clients.empty()) close(*m_clients.front());
}

void HelperServer::start() {
    // systemd hands the socket over blocking; accepting must never wait.
    ::fcntl(m_listener.get(), F_SETFL, ::fcntl(m_listener.get(), F_GETFL) | O_NONBLOCK);
    m_acceptWatch = m_loop.watch(m_listener.get(), POLLIN, [this](short) { acceptClients(); });
}

void HelperServer::acceptClients() {
    for (;;) {
        UniqueFd fd(::accept4(m_listener.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!fd) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;
        }
        const auto peer = m_peerOf(fd.get());
        if (!peer || !m_allowed(*peer) || !makeRoom()) continue;

        auto client = std::make_unique<Client>();
        client->fd = std::move(fd);
        client->id = m_service.connectClient();
        client->lastHeard = m_service.now();
        Client* raw = client.get();
        raw->watch = m_loop.watch(raw->fd.get(), POLLIN, [this, raw](short) { receive(*raw); });
        m_clients.push_back(std::move(client));
    }
}

bool HelperServer::makeRoom() {
    if (m_clients.size() < maxClients) return true;
    // The list is in order of arrival, so the first one without the lease is the oldest.
    for (const auto& held : m_clients) {
        if (!m_service.holdsLease(held->id)) {
            close(*held);
            return true;
        }
    }
    return false;
}

void HelperServer::closeQuietClients() {
    const Date now = m_service.now();
    for (auto it = m_clients.begin(); it != m_clients.end();) {
        Client& client = **it++;  // closing removes the client from the list
        if (!m_service.holdsLease(client.id) && now.secondsSince(client.lastHeard) >= quietLimit) close(client);
    }
}

void HelperServer::receive(Client& client) {
    std::array<char, 1024> chunk;
    for (;;) {
        const ssize_t count = ::read(client.fd.get(), chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && errno == EAGAIN) return;
        if (count <= 0) return close(client);  // the client has gone
        client.pending.append(chunk.data(), static_cast<std::size_t>(count));
        if (!handleLines(client)) return;
    }
}

bool HelperServer::handleLines(Client& client) {
    for (std::size_t newline; (newline = client.pending.find('\n')) != std::string::npos;) {
        const std::string line = client.pending.substr(0, newline);
        client.pending.erase(0, newline + 1);
        const auto command =
            line.size() <= HelperProtocol::maxLineBytes ? HelperProtocol::parseCommand(line) : std::nullopt;
        if (!command) {
            close(client);
            return false;
        }
        client.lastHeard = m_service.now();
        if (!reply(client, HelperProtocol::replyLine(m_service.handle(client.id, *command)))) return false;
    }
    if (client.pending.size() > HelperProtocol::maxLineBytes) {
        close(client);
        return false;
    }
    return true;
}

bool HelperServer::reply(Client& client, const std::string& line) {
    // A reply is a few bytes and a client waits for each before it sends the next command: one
    // that fills its socket without reading is not a client of ours.
    const ssize_t sent = m_send(client.fd.get(), line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent == static_cast<ssize_t>(line.size())) return true;
    close(client);
    return false;
}

void HelperServer::close(Client& client) {
    const long long id = client.id;
    m_clients.remove_if([&](const std::unique_ptr<Client>& held) { return held.get() == &client; });
    m_service.disconnect(id);
}

}  // namespace beamwisp
