/*
 * Builds the two peer rules as sets of user ids, in which accepts() looks up the peer's.
 */
#include "BeamwispKit/ClosedLid/ClosedLidPeerPolicy.hpp"

namespace beamwisp {

ClosedLidPeerPolicy ClosedLidPeerPolicy::forClient(std::set<uid_t> allowedUsers) {
    return ClosedLidPeerPolicy(std::move(allowedUsers));
}

ClosedLidPeerPolicy ClosedLidPeerPolicy::forHelper() { return ClosedLidPeerPolicy({root}); }

}  // namespace beamwisp
