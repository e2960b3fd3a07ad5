/*
 * Works out from a list of holders, a suspension date, an automatic-mode flag and a safety pause
 * whether the machine is to be kept awake at a given date. Reads build on one another:
 * activeHolders filters the list, state judges what is left, and desiredAssertion turns that into
 * a request. Expired holders stay listed until tick takes them out, so reads filter by date
 * themselves. Changes edit the list first and then log through appendEvent.
 */
#include "BeamwispKit/KeepAwake/KeepAwakeController.hpp"

#include "BeamwispKit/Support/Joining.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace beamwisp {

namespace {

using Kind = KeepAwakeEvent::Kind;

// How long stopEverything suspends automatic holders when the calendar cannot name midnight.
constexpr double suspensionFallback = 12 * 3600;

// Shared by stopEverything and suspensionEndsTooFarAhead, so a restored date is measured against
// the same limit that a new suspension gets. Stopping at 22:00 suspends for 2 hours up to
// midnight; with the fallback it would last until 10:00.
Date suspensionEnd(Date at, const Calendar& calendar) {
    return KeepAwakeController::nextMidnight(at, calendar).value_or(at.adding(suspensionFallback));
}

}  // namespace

// Reading

std::optional<Holder> KeepAwakeController::manual() const {
    const Holder* found = manualHolder();
    if (!found) return std::nullopt;
    return *found;
}

// The end itself is outside the suspension, which matches tick clearing a date that is at or
// before its own. Between the end and that tick the date is still stored but has no effect.
bool KeepAwakeController::isAutomaticSuspended(Date at) const {
    return m_automaticSuspendedUntil && at < *m_automaticSuspendedUntil;
}

std::vector<Holder> KeepAwakeController::activeHolders(Date at) const {
    const bool automaticCount = automaticCounts(at);
    std::vector<Holder> active;
    std::copy_if(m_holders.begin(), m_holders.end(), std::back_inserter(active), [&](const Holder& holder) {
        return !holder.isExpired(at) && (!holder.kind.isAutomatic() || automaticCount);
    });
    return active;
}

KeepAwakeState KeepAwakeController::state(Date at) const {
    std::vector<Holder> active = activeHolders(at);
    if (active.empty()) return KeepAwakeState::idle();
    if (m_safetyPause) return KeepAwakeState::paused(*m_safetyPause, std::move(active));
    // Must be worked out before the list is moved into the state: within one call the move could
    // empty the list before it is searched.
    const bool keepsDisplayOn =
        std::any_of(active.begin(), active.end(), [](const Holder& holder) { return holder.wantsDisplay; });
    return KeepAwakeState::awake(std::move(active), keepsDisplayOn);
}

// Looks at neither automatic mode nor the suspension; the two callers add those conditions. One
// needs the mode on and the other needs it off, so at most one of their lists has entries at a
// time.
std::vector<Holder> KeepAwakeController::unexpiredAutomaticHolders(Date at) const {
    std::vector<Holder> automatic;
    std::copy_if(m_holders.begin(), m_holders.end(), std::back_inserter(automatic),
                 [at](const Holder& holder) { return holder.kind.isAutomatic() && !holder.isExpired(at); });
    return automatic;
}

std::vector<Holder> KeepAwakeController::suspendedAutomaticHolders(Date at) const {
    if (!m_automaticEnabled || !isAutomaticSuspended(at)) return {};
    return unexpiredAutomaticHolders(at);
}

std::vector<Holder> KeepAwakeController::ignoredAutomaticHolders(Date at) const {
    if (m_automaticEnabled) return {};
    return unexpiredAutomaticHolders(at);
}

std::optional<AssertionRequest> KeepAwakeController::desiredAssertion(Date at, bool displayYielded) const {
    const KeepAwakeState current = state(at);
    if (!current.isAwake()) return std::nullopt;
    // With a holder that wants the display and displayYielded true, the request falls back to
    // system, so the machine stays awake while the display is let go.
    const AssertionKind kind =
        current.keepsDisplayOn() && !displayYielded ? AssertionKind::display : AssertionKind::system;
    return AssertionRequest{kind, std::string(assertionName), assertionDetails(current.holders())};
}

std::string KeepAwakeController::assertionDetails(const std::vector<Holder>& holders) {
    // The return type is spelled out because a lambda would otherwise deduce std::string and copy
    // each label.
    return joined(holders, "; ", [](const Holder& holder) -> const std::string& { return holder.label; });
}

// Changing

void KeepAwakeController::setHolder(Holder holder, Date at) {
    // A replacement keeps its place in the list, and handling it here meets addHolder's condition
    // that the id is not listed yet.
    if (const auto found = findHolder(holder.id); found != m_holders.end()) {
        *found = std::move(holder);
        return;
    }
    addHolder(std::move(holder), at);
}

std::size_t KeepAwakeController::addHolder(Holder holder, Date at) {
    // Copied first, because the holder is moved into the list before the event is logged.
    std::string label = holder.label;
    const std::size_t placed = placeNew(std::move(holder));
    appendEvent(Kind::holderAdded, std::move(label), at);
    return placed;
}

void KeepAwakeController::removeHolder(std::string_view id, bool userInitiated, Date at) {
    const auto found = findHolder(id);
    if (found == m_holders.end()) return;
    // Taken before removeAll destroys the holder that found points to.
    std::string label = found->label;
    removeAll(id);
    // Only ever raised here: a removal that is not the user's leaves an earlier suppression
    // standing until takeEndActionsSuppressed clears it.
    if (userInitiated) m_endActionsSuppressed = true;
    appendEvent(Kind::holderRemoved, std::move(label), at);
}

void KeepAwakeController::startManual(const AwakeDuration& duration, bool keepDisplayOn, Date at) {
    // Read before place, after which a manual holder is listed either way; it decides between
    // logging changed and started.
    const bool running = manualHolder() != nullptr;
    Holder holder = Holder::manual(AwakeSession{at, duration.bounded(at), keepDisplayOn}, at);
    std::string label = holder.label;
    place(std::move(holder));
    m_automaticSuspendedUntil.reset();
    appendEvent(running ? Kind::changed : Kind::started, std::move(label), at);
}

void KeepAwakeController::restoreManual(const AwakeSession& session, Date at) {
    // An absent value lets the session through, since it has no end to run out. Unlike
    // startManual, a restore leaves a running suspension alone.
    const std::optional<double> remaining = session.remaining(at);
    if (remaining && *remaining == 0) return;
    Holder holder = Holder::manual(session, at);
    std::string detail = "Restored: " + holder.label;
    place(std::move(holder));
    appendEvent(Kind::started, std::move(detail), at);
}

bool KeepAwakeController::stopManual(Date at, std::string_view reason) {
    const Holder* found = manualHolder();
    if (!found) return false;
    std::string detail = std::string(reason) + ": " + found->label;
    removeAll(Holder::manualID);
    m_endActionsSuppressed = true;
    appendEvent(Kind::stopped, std::move(detail), at);
    return true;
}

// Goes through setManualEnd, so the log shows changed rather than stopped, and the end actions are
// not suppressed. The count becomes a double before the multiplication, so a huge one cannot
// overflow the integer.
bool KeepAwakeController::stopManual(long long inMinutes, Date at) {
    if (inMinutes < 1) return false;
    return setManualEnd(at.adding(static_cast<double>(inMinutes) * secondsPerMinute), at);
}

bool KeepAwakeController::setManualEnd(Date end, Date at) {
    if (end <= at) return false;
    const Holder* found = manualHolder();
    if (!found) return false;
    // Start and display wish carry over from the running session; only the duration is new. They
    // are read before place overwrites the holder that found points to.
    const AwakeDuration until = AwakeDuration::until(end).bounded(at);
    Holder holder = Holder::manual(AwakeSession{found->start, until, found->wantsDisplay}, at);
    std::string label = holder.label;
    place(std::move(holder));
    appendEvent(Kind::changed, std::move(label), at);
    return true;
}

bool KeepAwakeController::extendManual(long long byMinutes, Date at) {
    if (byMinutes <= 0) return false;
    const Holder* found = manualHolder();
    if (!found || !found->expiry) return false;
    // An end that has already passed is extended from now.
    const Date from = std::max(*found->expiry, at);
    // At 10:00, 30 more minutes turn an end of 10:20 into 10:50, and an end of 09:50 into 10:30.
    return setManualEnd(from.adding(static_cast<double>(byMinutes) * secondsPerMinute), at);
}

// Edits the holder in place, so its label and expiry stay as they were.
void KeepAwakeController::setManualDisplay(bool on, Date at) {
    Holder* found = manualHolder();
    if (!found || found->wantsDisplay == on) return;
    found->wantsDisplay = on;
    appendEvent(Kind::displayChanged, on ? "Display kept on" : "Display may sleep", at);
}

// Suspends and logs even without a manual session. Automatic holders stay in the list, so those
// still unexpired count again once the suspension ends.
void KeepAwakeController::stopEverything(Date at, const Calendar& calendar) {
    removeAll(Holder::manualID);
    m_endActionsSuppressed = true;
    m_automaticSuspendedUntil = suspensionEnd(at, calendar);
    appendEvent(Kind::stoppedEverything, "Stopped everything", at);
}

bool KeepAwakeController::suspensionEndsTooFarAhead(Date until, Date at, const Calendar& calendar) {
    return until > suspensionEnd(at, calendar);
}

void KeepAwakeController::restoreAutomaticSuspension(Date until, Date at, const Calendar& calendar) {
    // A refused date leaves the current suspension as it is. One equal to the limit is accepted,
    // as stopEverything at this moment would record the same date.
    if (until > at && !suspensionEndsTooFarAhead(until, at, calendar)) m_automaticSuspendedUntil = until;
}

void KeepAwakeController::resumeAutomatic(Date at) {
    // Tests for a recorded date, not for one in force, so an end already passed but not yet
    // cleared by tick is cleared and logged too.
    if (!m_automaticSuspendedUntil) return;
    m_automaticSuspendedUntil.reset();
    appendEvent(Kind::resumed, "Automatic holders resumed", at);
}

void KeepAwakeController::setAutomaticEnabled(bool on, Date at) {
    if (on == m_automaticEnabled) return;
    m_automaticEnabled = on;
    // Leaving automatic mode can end the awake state by discounting the automatic holders; the
    // flag keeps the end actions from running for that.
    m_endActionsSuppressed = true;
    if (on) m_automaticSuspendedUntil.reset();
    appendEvent(Kind::changed, on ? "Automatic mode" : "Manual mode", at);
}

// Reading uses the flag up: a second call gives false unless something has raised it in between.
bool KeepAwakeController::takeEndActionsSuppressed() { return std::exchange(m_endActionsSuppressed, false); }

// Leaves the holders untouched, so ending the pause lets state report awake again from the same
// list. Going from one reason to another logs paused again.
void KeepAwakeController::setSafetyPause(const std::optional<SafetyReason>& reason, Date at) {
    if (reason == m_safetyPause) return;
    m_safetyPause = reason;
    if (reason) {
        appendEvent(Kind::paused, std::string(reason->title()), at);
    } else {
        appendEvent(Kind::resumed, "Safety pause ended", at);
    }
}

// Holder list and event log

const Holder* KeepAwakeController::manualHolder() const { return Holder::findManual(m_holders); }

Holder* KeepAwakeController::manualHolder() {
    // The list is this object's own and not const here, so the holder found in it may change.
    return const_cast<Holder*>(std::as_const(*this).manualHolder());
}

std::vector<Holder>::iterator KeepAwakeController::findHolder(std::string_view id) {
    return std::find_if(m_holders.begin(), m_holders.end(), [id](const Holder& holder) { return holder.id == id; });
}

// Logs nothing; each caller writes the event that fits its own change.
void KeepAwakeController::place(Holder holder) {
    if (const auto found = findHolder(holder.id); found != m_holders.end()) {
        *found = std::move(holder);
    } else {
        placeNew(std::move(holder));
    }
}

std::size_t KeepAwakeController::placeNew(Holder holder) {
    if (holder.kind == HolderKind::manual) {
        // Inserting at the front moves every other holder up by one and can invalidate iterators,
        // which is why sync checks a remembered place before using it.
        m_holders.insert(m_holders.begin(), std::move(holder));
        return 0;
    }
    m_holders.push_back(std::move(holder));
    return m_holders.size() - 1;
}

void KeepAwakeController::removeAll(std::string_view id) {
    std::erase_if(m_holders, [id](const Holder& holder) { return holder.id == id; });
}

// Trims after adding, so with a limit of 500 the 501st event pushes out the oldest, and with a
// limit of 0 the new event goes as well.
void KeepAwakeController::appendEvent(Kind kind, std::string detail, Date at) {
    m_events.push_back(KeepAwakeEvent{at, kind, std::move(detail)});
    while (m_events.size() > m_maxEvents) m_events.pop_front();
}

}  // namespace beamwisp
