#pragma once

#include "Foundation/UniqueFd.hpp"
#include "Linux/Loop/EventLoop.hpp"
#include "helper/HelperService.hpp"

#include <sys/socket.h>

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>

namespace beamwisp {

// Serves the helper's clients on the listening socket that systemd hands over: each accepted
// connection is one client, carrying one command line at a time and getting one reply line. A peer
// that the check refuses is closed at once; a line longer than the protocol allows or a command the
// helper does not know closes the connection without an answer, as does a client that stops
// reading its replies or sends no complete command within `silentLimit`. Everything runs on the
// loop's thread.
//
// The slots are few, so idle connections cannot hold them: with every slot taken, a new connection
// takes the place of its own user's oldest connection that neither holds nor asks for a lease, and
// is refused only when that user has none.
class HelperServer {
public:
    // Whether the peer (its SO_PEERCRED credentials) may use the helper.
    using PeerCheck = std::function<bool(const ucred& peer)>;
    // How a reply goes out: send(2), or a test's stand-in.
    using Send = ssize_t (*)(int fd, const void* bytes, std::size_t length, int flags);

    static constexpr std::size_t maxClients = 16;
    // Seconds a connection has for its first complete command line.
    static constexpr double silentLimit = 10;

    // The loop and the service must outlive the server. Nothing is accepted before `start`. Dates
    // are the service's clock.
    HelperServer(EventLoop& loop, UniqueFd listener, HelperService& service, PeerCheck allowed, Send send = ::send);
    ~HelperServer();
    HelperServer(const HelperServer&) = delete;
    HelperServer& operator=(const HelperServer&) = delete;

    void start();
    std::size_t clientCount() const { return m_clients.size(); }
    // Closes every connection that has sent no complete command within `silentLimit` of its
    // arrival; the daemon calls it at each of its ticks.
    void closeSilentClients();

private:
    struct Client;
    void acceptClients();
    // Whether a slot is free for a peer of `uid`, freeing that user's oldest idle one if need be.
    bool makeRoom(uid_t uid);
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
    std::unique_ptr<EventLoop::Watch> m_acceptWatch;
    std::list<std::unique_ptr<Client>> m_clients;
};

}  // namespace beamwisp
