#pragma once

#include "BeamwispKit/Remote/RemoteRequest.hpp"
#include "BeamwispKit/Remote/RemoteResponse.hpp"
#include "BeamwispKit/Remote/RemoteServerState.hpp"
#include "Foundation/UniqueFd.hpp"
#include "Linux/Loop/EventLoop.hpp"

#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>

namespace beamwisp {

// The control socket: one request line in, one response line out, per connection, for the same
// user's processes only. Everything runs on the loop's thread without blocking: a slow client
// waits on its own descriptor and never holds up the others, and the handler runs on that
// thread one request at a time.
class RemoteControlServer {
public:
    using Handler = std::function<RemoteResponse(const RemoteRequest&)>;
    // The user a connected peer runs as; absent when the system cannot tell.
    using PeerUser = std::function<std::optional<uid_t>(int fd)>;

    struct Options {
        std::size_t maxClients = 8;
        // To send the first byte, then for the whole request from its first byte, then for the
        // whole answer: bytes that trickle in or out never renew it.
        std::chrono::milliseconds timeout{2000};
        uid_t user = ::geteuid();  // the only user served
        PeerUser peerUser;         // SO_PEERCRED unless a test says otherwise
    };

    // The loop must outlive the server.
    RemoteControlServer(EventLoop& loop, Handler handler);
    RemoteControlServer(EventLoop& loop, Handler handler, Options options);
    // Stops listening: the socket is closed and its file removed.
    ~RemoteControlServer();
    RemoteControlServer(const RemoteControlServer&) = delete;
    RemoteControlServer& operator=(const RemoteControlServer&) = delete;

    // Listens on `socketPath` (in `folder`, made 0700); running when it listens already.
    RemoteServerState startListening(const std::string& folder, const std::string& socketPath);
    void stop();
    bool isListening() const { return static_cast<bool>(m_listener); }
    std::size_t clientCount() const { return m_clients.size(); }

    // Whether another program answers on the socket at `path`, asked without blocking.
    static bool isServedElsewhere(const std::string& path);

    static constexpr const char* unreadableRequest =
        "Beamwisp couldn't read that request. Is the beamwisp tool up to date?";
    // The answer when the response cannot be written (a date the wire's form cannot hold).
    static constexpr const char* unwritableResponse = "Beamwisp couldn't write its answer to that request.";

private:
    struct Client;
    void acceptClients();
    void serve(UniqueFd fd);
    void receive(Client& client);
    void respond(Client& client);
    RemoteResponse answer(const std::string& received);
    void send(Client& client);
    void close(Client& client);
    void armTimeout(Client& client);

    EventLoop& m_loop;
    Handler m_handler;
    Options m_options;
    UniqueFd m_listener;
    std::string m_socketPath;
    std::unique_ptr<EventLoop::Watch> m_acceptWatch;
    std::list<std::unique_ptr<Client>> m_clients;
};

}  // namespace beamwisp
