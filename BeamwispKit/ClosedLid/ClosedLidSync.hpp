#pragma once

#include "BeamwispKit/ClosedLid/HelperCommand.hpp"
#include "Foundation/Date.hpp"

#include <optional>

namespace beamwisp {

// The application's side of the helper's lease: whether it holds the lease, when the helper last
// confirmed it, and whether the one restore owed after the application's start is still owed.
// Says which command to send next and when the next heartbeat is due; sends nothing itself.
//
// Invariant in use: leaseHeld is set exactly when lastBeat is; a lease without a beat is taken
// again with enable rather than renewed.
struct ClosedLidSync {
    static constexpr double heartbeatInterval = 10;  // seconds

    bool leaseHeld = false;
    // An earlier run may have left lid sleep off; owed until a restore succeeds or the mode first
    // wants sleep off.
    bool needsInitialRestore = true;
    std::optional<Date> lastBeat;

    // Nothing while the helper cannot be reached. May clear needsInitialRestore.
    std::optional<HelperCommand> command(bool wantsSleepDisabled, bool helperReachable, Date at);
    // The helper's answer to `command`, dated when it arrived. A failed restore changes nothing,
    // so the restore is asked for again.
    void completed(HelperCommand command, bool ok, Date at);
    // Forgets the lease; a restore still owed stays owed.
    void connectionLost();
    // lastBeat plus heartbeatInterval while sleep should be off and a lease is held.
    std::optional<Date> nextDeadline(bool wantsSleepDisabled) const;

    friend bool operator==(const ClosedLidSync&, const ClosedLidSync&) = default;

private:
    bool holdsLease() const { return leaseHeld && lastBeat; }
};

}  // namespace beamwisp
