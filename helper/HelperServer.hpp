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
// reading its replies. Everything runs on the loop's thread.
class HelperServer {
public:
    // Whether the peer (its SO_PEERCRED credentials) may use the helper.
    using PeerCheck = std::function<bool(const ucred& peer)>;

    static constexpr std::size_t maxClients = 16;

    // The loop and the service must outlive the server. Nothing is accepted before `start`.
    HelperServer(EventLoop& loop, UniqueFd listener, HelperService& service, PeerCheck allowed);
    ~HelperServer();
    HelperServer(const HelperServer&) = delete;
    HelperServer& operator=(const HelperServer&) = delete;

    void start();
    std::size_t clientCount() const { return m_clients.size(); }

private:
    struct Client;
    void acceptClients();
    void receive(Client& client);
    // Handles the complete lines that have arrived; false when the connection was closed for one.
    bool handleLines(Client& client);
    bool reply(Client& client, const std::string& line);
    void close(Client& client);

    EventLoop& m_loop;
    UniqueFd m_listener;
    HelperService& m_service;
    PeerCheck m_allowed;
    std::unique_ptr<EventLoop::Watch> m_acceptWatch;
    std::list<std::unique_ptr<Client>> m_clients;
};

}  // namespace beamwisp
