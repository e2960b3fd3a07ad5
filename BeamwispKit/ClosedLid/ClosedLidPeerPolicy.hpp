#pragma once

#include <set>
#include <sys/types.h>
#include <utility>

namespace beamwisp {

// Which peer one side of the closed-lid connection talks to, judged by the user id that the
// kernel reports for the other end of the local socket (SO_PEERCRED), which the peer cannot forge.
class ClosedLidPeerPolicy {
public:
    static constexpr uid_t root = 0;

    // The helper's rule for its clients: only the allowed users. An empty set admits nobody.
    static ClosedLidPeerPolicy forClient(std::set<uid_t> allowedUsers);
    // The application's rule for the helper: only root, so that no user's program can pose as it.
    static ClosedLidPeerPolicy forHelper();

    bool accepts(uid_t peerUser) const { return m_allowedUsers.contains(peerUser); }
    const std::set<uid_t>& allowedUsers() const { return m_allowedUsers; }

    friend bool operator==(const ClosedLidPeerPolicy&, const ClosedLidPeerPolicy&) = default;

private:
    explicit ClosedLidPeerPolicy(std::set<uid_t> allowedUsers) : m_allowedUsers(std::move(allowedUsers)) {}

    std::set<uid_t> m_allowedUsers;
};

}  // namespace beamwisp
