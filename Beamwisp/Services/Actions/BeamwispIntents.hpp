#pragma once

#include "BeamwispKit/Remote/StatusReport.hpp"
#include "BeamwispKit/Sessions/AwakeDuration.hpp"
#include "Foundation/Date.hpp"

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

class Calendar;
class KeepAwakeModel;
struct LiveSettings;

// The keep-awake state as the status action returns it.
struct BeamwispStatusEntity {
    bool isAwake = false;
    std::optional<Date> endDate;
    std::vector<std::string> reasons;  // the holders' labels, in the state's order
    bool keepsDisplayOn = false;

    static BeamwispStatusEntity from(const StatusReport& report);
    // "Awake" or "Sleep Allowed".
    std::string title() const;
    // The reasons joined with ", ", or "No reasons".
    std::string subtitle() const;

    friend bool operator==(const BeamwispStatusEntity&, const BeamwispStatusEntity&) = default;
};

// The actions' one failure: the model did not become available in time.
class BeamwispIntentError : public std::exception {
public:
    enum class Case { notReady };
    explicit BeamwispIntentError(Case which) : m_case(which) {}
    Case which() const { return m_case; }
    const char* what() const noexcept override { return "Beamwisp didn't finish starting. Try again."; }

private:
    Case m_case;
};

// The six actions offered to the desktop, each run on the main thread once the model exists.
// None fails then: numbers out of range are clamped or fall back as each says.

// Minutes of 1 or more win (at most DurationParser::maxMinutes, a week); else an end time strictly
// after now (at most AwakeDuration::latestEnd, a week ahead); else the default duration. An absent
// display choice keeps the running session's, else the setting's.
struct StartKeepingAwakeIntent {
    std::optional<long long> minutes;
    std::optional<Date> until;
    std::optional<bool> keepDisplayOn;

    AwakeDuration duration(Date now, const LiveSettings& settings) const;
    void perform(KeepAwakeModel& model, Date now) const;
};

// Stops the manual session ("Stopped"); with `everything`, also suspends automatic reasons until
// the next calendar day begins.
struct StopKeepingAwakeIntent {
    bool everything = false;

    void perform(KeepAwakeModel& model, Date now, const Calendar& calendar) const;
};

// Starts a session of the default duration when none runs, else stops it; true when one runs after.
struct ToggleKeepingAwakeIntent {
    bool perform(KeepAwakeModel& model) const;
};

// Lengthens (or, negative, shortens) the manual session; clamped to a week either way
// (DurationParser::maxMinutes).
struct AdjustKeepAwakeTimeIntent {
    long long minutes = 15;

    void perform(KeepAwakeModel& model) const;
};

struct SetAutomaticRulesIntent {
    bool on = true;

    void perform(KeepAwakeModel& model) const;
};

struct GetKeepAwakeStatusIntent {
    BeamwispStatusEntity perform(const KeepAwakeModel& model) const;
};

}  // namespace beamwisp
