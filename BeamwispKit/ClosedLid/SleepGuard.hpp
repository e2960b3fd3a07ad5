#pragma once

#include "BeamwispKit/ClosedLid/SleepGuardAction.hpp"
#include "Foundation/Date.hpp"

#include <optional>
#include <set>
#include <vector>

namespace beamwisp {

// The helper's lease bookkeeping: whether it switched lid sleep off, which client connection
// holds the one lease and until when, which connections are open and since when none has been.
// Every step takes the current date and returns the actions for the caller to carry out, in
// order; the guard itself does nothing and assumes they succeed. The caller serialises all calls.
//
// Invariants: leaseHolder and leaseUntil are set together; owned only while a lease is held;
// idleSince empty while a connection is open.
struct SleepGuard {
    using Actions = std::vector<SleepGuardAction>;

    static constexpr double leaseLength = 30;    // seconds an enable or heartbeat keeps the lease
    static constexpr double idleExitAfter = 30;  // seconds without clients after which the helper may exit

    // The marker comes first, so it exists whenever sleep may be off, even if the helper dies
    // between the two steps.
    static Actions takeList();
    // Sleep goes back on before the marker goes, for the same reason.
    static Actions giveBackList();

    bool owned = false;
    std::optional<long long> leaseHolder;
    std::optional<Date> leaseUntil;
    std::set<long long> connections;
    std::optional<Date> idleSince;

    // At start; a marker left by an earlier run gives sleep back. Starts the idle clock.
    Actions launch(bool markerPresent, Date at);
    // Stops the idle clock; the date plays no part.
    void connect(long long id, Date at);
    // Starts the idle clock at `at` when the last connection goes; the holder's lease goes with it.
    Actions disconnect(long long id, Date at);
    // The caller's connection takes the lease, from any other holder. Ownership is taken only when
    // neither the guard nor anyone else has switched sleep off yet.
    Actions enable(long long id, bool systemAlreadyDisabled, Date at);
    // Extends the holder's lease while it runs (its end strictly later than `at`); a lapsed lease
    // is never revived, the client must enable again.
    bool heartbeat(long long id, Date at);
    // Gives the lease up when this connection holds it or nobody does.
    Actions restore(long long id);
    // Releases a lease whose end is at or before `at`, even while its holder is connected.
    Actions tick(Date at);
    Actions terminate();

    // Nothing owned, no lease, no connection, and idle for idleExitAfter seconds or more.
    bool shouldExit(Date at) const;
    // The next date at which a tick can release something.
    std::optional<Date> nextDeadline() const { return leaseUntil; }

    friend bool operator==(const SleepGuard&, const SleepGuard&) = default;

private:
    Actions releaseLease();
};

}  // namespace beamwisp
