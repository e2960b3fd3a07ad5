#pragma once

#include "BeamwispKit/KeepAwake/Holder.hpp"
#include "BeamwispKit/KeepAwake/KeepAwakeEvent.hpp"
#include "BeamwispKit/KeepAwake/KeepAwakeState.hpp"
#include "BeamwispKit/Power/AssertionRequest.hpp"
#include "BeamwispKit/Safety/SafetyReason.hpp"
#include "BeamwispKit/Sessions/AwakeDuration.hpp"
#include "BeamwispKit/Sessions/AwakeSession.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// Owns the holders and the few flags that decide what they amount to, and derives the
// keep-awake state, the wanted power assertion and the next moment anything can change. It has
// no clock: every operation takes the current date. A plain value, used from one thread.
//
// Placement: a holder whose id is already listed replaces the first one with that id in place;
// otherwise a manual holder goes to the front and any other to the end.
// Active at a date: unexpired, and either manual or automatic while automatic mode is on and
// no suspension is in force.
class KeepAwakeController {
public:
    // The name of every power assertion the system holds.
    static constexpr std::string_view assertionName = "Beamwisp";

    const std::vector<Holder>& holders() const { return m_holders; }
    // While present, automatic holders are suspended until that date.
    std::optional<Date> automaticSuspendedUntil() const { return m_automaticSuspendedUntil; }
    // The last ending was the user's, so session-end actions must not run for it.
    bool endActionsSuppressed() const { return m_endActionsSuppressed; }
    bool automaticEnabled() const { return m_automaticEnabled; }
    const std::optional<SafetyReason>& safetyPause() const { return m_safetyPause; }
    // Oldest first, at most maxEvents.
    const std::deque<KeepAwakeEvent>& events() const { return m_events; }
    std::size_t maxEvents() const { return m_maxEvents; }
    // Takes effect at the next logged event.
    void setMaxEvents(std::size_t maxEvents) { m_maxEvents = maxEvents; }

    // The first holder whose id is "manual".
    std::optional<Holder> manual() const;
    // A suspension is recorded, whatever its date.
    bool automaticSuspended() const { return m_automaticSuspendedUntil.has_value(); }
    // A suspension is in force: the date is before its end.
    bool isAutomaticSuspended(Date at) const;
    // In list order.
    std::vector<Holder> activeHolders(Date at) const;
    // idle without active holders (a safety pause alone pauses nothing), else paused or awake.
    KeepAwakeState state(Date at) const;
    // Unexpired automatic holders while automatic mode is on and the suspension is in force.
    std::vector<Holder> suspendedAutomaticHolders(Date at) const;
    // Unexpired automatic holders while automatic mode is off.
    std::vector<Holder> ignoredAutomaticHolders(Date at) const;
    // Only an awake state wants an assertion: display when a holder wants the display and the
    // caller has not yielded it, else system.
    std::optional<AssertionRequest> desiredAssertion(Date at, bool displayYielded) const;
    // Labels in list order joined with "; ".
    static std::string assertionDetails(const std::vector<Holder>& holders);
    // The start of the next calendar day in the calendar's zone (a day may last 23 or 25 hours);
    // absent when the calendar cannot compute it.
    static std::optional<Date> nextMidnight(Date after, const Calendar& calendar);
    // The earliest date after `after` at which the state or a label can change: expiries of
    // active holders, the end of the suspension, and the midnight at which an until session's
    // label changes its day word.
    std::optional<Date> nextDeadline(Date after, const Calendar& calendar) const;

    // Silent when the id is already listed (the holder replaces it); logs holderAdded otherwise.
    void setHolder(Holder holder, Date at);
    // Removes every holder with the id and logs holderRemoved; a user's removal suppresses the
    // end actions. An unknown id changes nothing.
    void removeHolder(std::string_view id, bool userInitiated, Date at);
    // Starts at `at`, replacing a running session in place, and ends a suspension. The duration
    // is held to a week (AwakeDuration::bounded), whoever asks.
    void startManual(const AwakeDuration& duration, bool keepDisplayOn, Date at);
    // Puts back a saved session with its own start, unless it is timed and has no time left.
    void restoreManual(const AwakeSession& session, Date at);
    // Logs "reason: label"; false without a manual session.
    bool stopManual(Date at, std::string_view reason);
    // Ends the session `minutes` from now; false below 1 minute or without a manual session.
    bool stopManual(long long inMinutes, Date at);
    // Turns the session into one until `end`, held to AwakeDuration::latestEnd(at); false unless
    // `end` is later than `at` and a manual session exists.
    bool setManualEnd(Date end, Date at);
    // Moves the end by the minutes from the later of the end and now, at most to a week ahead;
    // false for 0 or fewer minutes, without a manual session, or for a session without end.
    bool extendManual(long long byMinutes, Date at);
    void setManualDisplay(bool on, Date at);
    // Stops the manual session and suspends automatic holders until the next midnight (12 hours
    // when the calendar cannot say).
    void stopEverything(Date at, const Calendar& calendar);
    // Whether `until` is later than the end of a suspension begun at `at`, so that no suspension
    // begun before could have it (a stored date is not to be trusted).
    static bool suspensionEndsTooFarAhead(Date until, Date at, const Calendar& calendar);
    // Brings back a saved suspension when it ends later than `at` and not too far ahead; logs
    // nothing.
    void restoreAutomaticSuspension(Date until, Date at, const Calendar& calendar);
    void resumeAutomatic(Date at);
    void setAutomaticEnabled(bool on, Date at);
    void suppressEndActions() { m_endActionsSuppressed = true; }
    // The flag's value before the call; clears it.
    bool takeEndActionsSuppressed();
    // Logs paused with the reason's title, or resumed when the pause ends; silent when unchanged.
    void setSafetyPause(const std::optional<SafetyReason>& reason, Date at);
    // Makes the holders whose ids begin with one of the prefixes equal to `desired`, touching no
    // other holder: those no longer desired are removed (holderRemoved, not the user's doing),
    // changed ones are replaced in place without an event, and new ones are placed and logged as
    // holderAdded. Desired holders with other ids are ignored. True when the holders changed.
    bool sync(std::span<const std::string_view> prefixes, const std::vector<Holder>& desired, Date at);
    // Lets time pass: ends a finished suspension, refreshes the manual label, and removes and
    // logs the holders that lapsed at `at` (the expiry itself counts). Returns them in list order.
    std::vector<Holder> tick(Date at, const Calendar& calendar, const Locale& locale);

private:
    bool automaticCounts(Date at) const { return m_automaticEnabled && !isAutomaticSuspended(at); }
    std::vector<Holder> unexpiredAutomaticHolders(Date at) const;
    // Holder::findManual of the list.
    const Holder* manualHolder() const;
    Holder* manualHolder();
    // The first holder with the id.
    std::vector<Holder>::iterator findHolder(std::string_view id);
    // By the placement rule above.
    void place(Holder holder);
    // The placement of a holder whose id is not listed; returns where it went.
    std::size_t placeNew(Holder holder);
    // Places a holder whose id is not listed and logs holderAdded; returns where it went.
    std::size_t addHolder(Holder holder, Date at);
    // Every holder with the id.
    void removeAll(std::string_view id);
    // Drops the oldest events beyond maxEvents.
    void appendEvent(KeepAwakeEvent::Kind kind, std::string detail, Date at);
    void relabelManual(Date at, const Calendar& calendar, const Locale& locale);

    std::vector<Holder> m_holders;
    std::optional<Date> m_automaticSuspendedUntil;
    bool m_endActionsSuppressed = false;
    bool m_automaticEnabled = true;
    std::optional<SafetyReason> m_safetyPause;
    std::deque<KeepAwakeEvent> m_events;
    std::size_t m_maxEvents = 500;
};

}  // namespace beamwisp
