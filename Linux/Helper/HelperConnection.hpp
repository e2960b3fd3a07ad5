#pragma once

#include "BeamwispKit/ClosedLid/ClosedLidPeerPolicy.hpp"
#include "Foundation/UniqueFd.hpp"
#include "Linux/Helper/HelperLink.hpp"
#include "Linux/Loop/EventLoop.hpp"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace beamwisp {

// The application's one connection to the closed-lid helper's socket, driven by an EventLoop
// (Qt's, in the application). It connects when the first command is sent and talks only to a
// peer whose SO_PEERCRED user the policy accepts (root), so no user's program can pose as the
// helper. One command at a time: every command sent ends in exactly one answer, a reply or a
// failure, delivered on a later turn of the loop, also when the connection closes while the
// command is in flight, whoever closes it, and also when this object goes first.
class HelperConnection final : public HelperLink {
public:
    // The user of the peer at the other end of `fd`; absent when the system cannot tell.
    using PeerUser = std::function<std::optional<uid_t>(int fd)>;

    struct Options {
        ClosedLidPeerPolicy policy = ClosedLidPeerPolicy::forHelper();
        // A helper that keeps a command unanswered this long is taken as gone.
        std::chrono::milliseconds replyTimeout{10000};
        PeerUser peerUser;  // SO_PEERCRED unless a test says otherwise
    };

    // `closed` runs (on a later turn) whenever a connection that was open ends without `close` being
    // called: the helper went away, refused, or sent what no helper sends. The loop must outlive this.
    HelperConnection(EventLoop& loop, std::filesystem::path socket, std::function<void()> closed);
    HelperConnection(EventLoop& loop, std::filesystem::path socket, std::function<void()> closed, Options options);
    ~HelperConnection() override;
    HelperConnection(const HelperConnection&) = delete;
    HelperConnection& operator=(const HelperConnection&) = delete;

    bool isOpen() const { return static_cast<bool>(m_fd); }
    bool isBusy() const { return static_cast<bool>(m_inFlight); }
    // Connects first when no connection is open. A command sent while another is in flight fails.
    void send(HelperCommand command, Answer answer) override;
    // Closes the connection, which makes the helper restore what it held for it; a command in flight
    // fails. `closed` does not run: the caller knows.
    void close() override;

private:
    bool connect();
    void receive();
    void finish(std::optional<HelperReply> reply);
    void lose();

    EventLoop& m_loop;
    std::filesystem::path m_socket;
    std::function<void()> m_closed;
    Options m_options;
    UniqueFd m_fd;
    std::string m_pending;
    Answer m_inFlight;
    std::unique_ptr<EventLoop::Watch> m_watch;
    std::unique_ptr<EventLoop::Timer> m_timeout;
};

}  // namespace beamwisp
