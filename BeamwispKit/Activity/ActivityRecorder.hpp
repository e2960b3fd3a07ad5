#pragma once

#include "BeamwispKit/Activity/ActivityRecord.hpp"
#include "BeamwispKit/KeepAwake/Holder.hpp"
#include "BeamwispKit/KeepAwake/HolderKind.hpp"
#include "BeamwispKit/KeepAwake/KeepAwakeState.hpp"
#include "BeamwispKit/Safety/SafetyReason.hpp"
#include "Foundation/Date.hpp"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace beamwisp {

// Turns the keep-awake state, observed again and again, into activity records: a started record
// for each holder that appears, an ended record for each that goes, a paused record when a safety
// pause begins or its reason changes, a resumed record when it ends with holders left, and spans
// of awake time attributed to one holder kind. It has no clock: every operation is given the date.
struct ActivityRecorder {
    // The awake time being timed: since `start`, attributed to `kind`.
    struct OpenSpan {
        HolderKind kind;
        Date start;
        friend bool operator==(const OpenSpan&, const OpenSpan&) = default;
    };

    // The longest a span stays open before an observation closes it and opens the next.
    double checkpointInterval = 900;
    std::map<std::string, Holder> known;  // the holders of the last observed state, by id
    std::optional<SafetyReason> pause;    // the pause reason last recorded
    std::optional<OpenSpan> openSpan;

    // The first kind of HolderKind::activityPriority that one of the holders has, whatever their
    // order; absent for no holders.
    static std::optional<HolderKind> primaryKind(std::span<const Holder> holders);

    // The records the change from what the recorder remembers to `state` makes, in this order:
    // started (in the state's holder order), ended (by the remembered holders' starts), paused or
    // resumed, and the span closed at `date`. Not sorted by date: a span carries its earlier start.
    std::vector<ActivityRecord> observe(const KeepAwakeState& state, Date date);
    // The open span as a record running up to `date`; absent when none is open or `date` is not
    // later than its start. Changes nothing.
    std::optional<ActivityRecord> liveSpan(Date date) const;
    // Closes the open span at `date` and opens the next of the same kind there. Empty, with no span
    // left open, when none was open or it lasted under a second.
    std::vector<ActivityRecord> flush(Date date);

    friend bool operator==(const ActivityRecorder&, const ActivityRecorder&) = default;

private:
    // The open span's record when it lasted a second or more; no span is open afterwards.
    std::optional<ActivityRecord> closeSpan(Date date);
};

}  // namespace beamwisp
