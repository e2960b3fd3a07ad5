#pragma once

#include "BeamwispKit/ClosedLid/HelperProtocol.hpp"
#include "BeamwispKit/ClosedLid/LidSleepSwitching.hpp"
#include "BeamwispKit/ClosedLid/SleepGuard.hpp"
#include "Foundation/Date.hpp"
#include "Foundation/Log.hpp"
#include "helper/SleepMarker.hpp"

#include <functional>

namespace beamwisp {

// The helper's state and its answers to clients: the sleep guard decides, this carries out what
// it decides on the lid switch and the marker file, and logs it. No descriptors, no loop: the
// daemon calls it from its one thread, and tests drive it with a manual clock and a fake switch.
class HelperService {
public:
    using Clock = std::function<Date()>;

    // The switch must outlive the service.
    HelperService(LidSleepSwitching& lidSwitch, SleepMarker marker, Clock clock, Logger logger);

    // Before the first client: a marker left by an earlier run switches lid sleep back on.
    void recoverAtLaunch();
    // A new connection's client number: 1 for the first, one more for each after it. Only the
    // connection that holds the lease keeps the helper from its idle exit: one whose command was
    // refused, whose lease was taken over or ran out, or that never asked, cannot keep it running.
    long long connectClient();
    bool holdsLease(long long client) const { return m_guard.leaseHolder == client; }
    Date now() const { return m_clock(); }
    // The connection went away, or was closed for what it sent.
    void disconnect(long long client);
    HelperReply handle(long long client, HelperCommand command);
    HelperReply enable(long long client);
    HelperReply heartbeat(long long client);
    HelperReply restore(long long client);
    // Every few seconds: ends a lapsed lease and retries a failed restore. Returns whether the
    // process should exit now (idle long enough with nothing held and nothing pending).
    bool tick();
    // On SIGTERM, before the process exits whatever the outcome.
    void terminate();

    const SleepGuard& guard() const { return m_guard; }
    bool restorePending() const { return m_restorePending; }

private:
    // Carries the actions out in order; whether every switch call worked.
    bool perform(const SleepGuard::Actions& actions);
    // Makes the guard's open connections the lease holder alone, or none; after every step that
    // can give, move or end the lease.
    void countOnlyTheHolder();
    HelperSleepState outsideState();
    HelperSleepState stateAfterSuccess();

    LidSleepSwitching& m_switch;
    SleepMarker m_marker;
    Clock m_clock;
    Logger m_logger;
    SleepGuard m_guard;
    long long m_nextClientID = 0;
    bool m_restorePending = false;
};

}  // namespace beamwisp
