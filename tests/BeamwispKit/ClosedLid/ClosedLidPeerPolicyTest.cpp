/*
 * Checks which user ids each end of the helper connection accepts. The helper's side is given a
 * set of allowed users, while the application's side expects root, and each row asks one policy
 * about one peer.
 */
#include "BeamwispKit/ClosedLid/ClosedLidPeerPolicy.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(ClosedLidPeerPolicyTest, AcceptsOnlyTheUsersItNames) {
    // uid_t is unsigned on Linux, so the cast turns -1 into the largest id. Both sides must refuse
    // it.
    constexpr uid_t alice = 1000, bob = 1001, nobody = 65534, unmapped = static_cast<uid_t>(-1);
    struct Case {
        const char* name;
        ClosedLidPeerPolicy policy;
        uid_t peer;
        bool accepted;
    };
    // An empty set is not read as "no restriction", and root has to be in the set like any other
    // user.
    const Case cases[] = {
        {"the helper trusts an allowed user", ClosedLidPeerPolicy::forClient({alice, bob}), bob, true},
        {"the helper refuses any other user", ClosedLidPeerPolicy::forClient({alice}), bob, false},
        {"root is not allowed unless named", ClosedLidPeerPolicy::forClient({alice}), ClosedLidPeerPolicy::root, false},
        {"an empty set admits nobody", ClosedLidPeerPolicy::forClient({}), alice, false},
        {"the unmapped id is no user", ClosedLidPeerPolicy::forClient({alice}), unmapped, false},
        {"the application talks to root", ClosedLidPeerPolicy::forHelper(), ClosedLidPeerPolicy::root, true},
        {"not to a user's program posing as the helper", ClosedLidPeerPolicy::forHelper(), alice, false},
        {"not to nobody", ClosedLidPeerPolicy::forHelper(), nobody, false},
        {"not to the unmapped id", ClosedLidPeerPolicy::forHelper(), unmapped, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.policy.accepts(c.peer), c.accepted);
    }
}
