#pragma once

#include "Foundation/UniqueFd.hpp"
#include "Linux/Loop/EventLoop.hpp"
#include "Linux/Sockets/PeerCredentials.hpp"
#include "helper/HelperService.hpp"

#include <sys/socket.h>

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>

namespace beamwisp {

// Serves the helper's clients on the listening socket that systemd hands over: each accepted
// connection is one client, carrying one command line at a time and getting one reply line. A peer
// that the check refuses is closed at once; a line longer than the protocol allows or a command the
// helper does not know closes the connection without an answer, as does a client that stops
// reading its replies. Everything runs on the loop's thread.
//
// The slots are few, and only the connection that holds the lease needs one for long: any other
// connection is closed once it has sent no complete command for `quietLimit`, and with every slot
// taken a new connection takes the place of the oldest one without the lease, whoever its user.
class HelperServer {
public:
    // Whether the peer (its SO_PEERCRED credentials) may use the helper.
    using PeerCheck = std::function<bool(const ucred& peer)>;
    // How a reply goes out: send(2), or a test's stand-in.
    using Send = ssize_t (*)(int fd, const void* bytes, std::size_t length, int flags);
    // Who is at the other end of an accepted connection: its SO_PEERCRED credentials, or a test's
    // stand-in for a peer of another user.
    using PeerOf = std::function<std::optional<ucred>(int fd)>;

    static constexpr std::size_t maxClients = 16;
    // Seconds a connection without the lease may go without a complete command line.
    static constexpr double quietLimit = 10;

    // The loop and the service must outlive the server. Nothing is accepted before `start`. Dates
    // are the service's clock.
    HelperServer(EventLoop& loop, UniqueFd listener, HelperService& service, PeerCheck allowed, Send send = ::send,
                 PeerOf peerOf = peerCredentials);
    ~HelperServer();
    HelperServer(const HelperServer&) = delete;
    HelperServer& operator=(const HelperServer&) = delete;

    void start();
    std::size_t clientCount() const { return m_clients.size(); }
    // Closes every connection without the lease whose last complete command, or its arrival, lies
    // `quietLimit` or more back; the daemon calls it at each of its ticks.
    void closeQuietClients();

private:
    struct Client;
    void acceptClients();
    // Whether a slot is free, freeing the oldest one without the lease if need be.
    bool makeRoom();
    void receive(Client& client);
    // Handles the complete lines that have arrived; false when the connection was closed for one.
    bool handleLines(Client& client);
    bool reply(Client& client, const std::string& line);
    void close(Client& client);

    EventLoop& m_loop;
    UniqueFd m_listener;
    HelperService& m_service;
    PeerCheck m_allowed;
    Send m_send;
    PeerOf m_peerOf;
    std::unique_ptr<EventLoop::Watch> m_acceptWatch;
    std::list<std::unique_ptr<Client>> m_clients;
};

}  // namespace beamwisp
