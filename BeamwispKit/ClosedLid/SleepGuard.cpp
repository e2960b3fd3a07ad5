#include "BeamwispKit/ClosedLid/SleepGuard.hpp"

namespace beamwisp {

SleepGuard::Actions SleepGuard::takeList() {
    return {SleepGuardAction::writeMarker(), SleepGuardAction::setSleepDisabled(true)};
}

SleepGuard::Actions SleepGuard::giveBackList() {
    return {SleepGuardAction::setSleepDisabled(false), SleepGuardAction::removeMarker()};
}

SleepGuard::Actions SleepGuard::launch(bool markerPresent, Date at) {
    idleSince = at;
    // The guard starts unowned either way: the marker only says an earlier run may have left
    // sleep off.
    return markerPresent ? giveBackList() : Actions{};
}

void SleepGuard::connect(long long id, Date) {
    connections.insert(id);
    idleSince.reset();
}

SleepGuard::Actions SleepGuard::disconnect(long long id, Date at) {
    connections.erase(id);
    if (connections.empty() && !idleSince) idleSince = at;
    return leaseHolder == id ? releaseLease() : Actions{};
}

SleepGuard::Actions SleepGuard::enable(long long id, bool systemAlreadyDisabled, Date at) {
    leaseHolder = id;
    leaseUntil = at.adding(leaseLength);
    // Sleep switched off by someone else stays theirs: releasing this lease switches nothing on.
    if (systemAlreadyDisabled || owned) return {};
    owned = true;
    return takeList();
}

bool SleepGuard::heartbeat(long long id, Date at) {
    if (leaseHolder != id || !leaseUntil || *leaseUntil <= at) return false;
    leaseUntil = at.adding(leaseLength);
    return true;
}

SleepGuard::Actions SleepGuard::restore(long long id) {
    if (leaseHolder && *leaseHolder != id) return {};
    return releaseLease();
}

SleepGuard::Actions SleepGuard::tick(Date at) {
    if (!leaseUntil || *leaseUntil > at) return {};
    return releaseLease();
}

SleepGuard::Actions SleepGuard::terminate() { return releaseLease(); }

bool SleepGuard::shouldExit(Date at) const {
    return !owned && !leaseHolder && connections.empty() && idleSince && at.secondsSince(*idleSince) >= idleExitAfter;
}

SleepGuard::Actions SleepGuard::releaseLease() {
    leaseHolder.reset();
    leaseUntil.reset();
    // A lease given back with nobody connected leaves nothing to wait for: the helper may exit at once.
    if (connections.empty() && !idleSince) idleSince = Date::distantPast();
    if (!owned) return {};
    owned = false;
    return giveBackList();
}

}  // namespace beamwisp
