/*
 * Tracks the helper's lease as a small state machine: command() picks what to send, and the caller
 * hands the answer to completed(), which moves the state on. Until then command() may give the
 * same enable, heartbeat or restore again. A lease confirmed at second 100 is due for a heartbeat
 * at 110, the date nextDeadline() gives.
 */
#include "BeamwispKit/ClosedLid/ClosedLidSync.hpp"

namespace beamwisp {

std::optional<HelperCommand> ClosedLidSync::command(bool wantsSleepDisabled, bool helperReachable, Date at) {
    if (!helperReachable) return std::nullopt;
    if (wantsSleepDisabled) {
        // From here on this run's own lease decides; the owed restore would only undo it.
        needsInitialRestore = false;
        if (!holdsLease()) return HelperCommand::enable;
        if (at.secondsSince(*lastBeat) >= heartbeatInterval) return HelperCommand::heartbeat;
        return std::nullopt;
    }
    if (leaseHeld || needsInitialRestore) return HelperCommand::restore;
    return std::nullopt;
}

void ClosedLidSync::completed(HelperCommand command, bool ok, Date at) {
    switch (command) {
    case HelperCommand::enable:
    case HelperCommand::heartbeat:
        // A refused heartbeat drops the lease, so the next command() asks for enable instead of
        // another heartbeat.
        leaseHeld = ok;
        lastBeat = ok ? std::optional(at) : std::nullopt;
        return;
    case HelperCommand::restore:
        if (!ok) return;
        leaseHeld = false;
        needsInitialRestore = false;
        lastBeat.reset();
        return;
    }
}

void ClosedLidSync::connectionLost() {
    leaseHeld = false;
    lastBeat.reset();
}

std::optional<Date> ClosedLidSync::nextDeadline(bool wantsSleepDisabled) const {
    if (!wantsSleepDisabled || !holdsLease()) return std::nullopt;
    return lastBeat->adding(heartbeatInterval);
}

}  // namespace beamwisp
