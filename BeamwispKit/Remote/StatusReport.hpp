#pragma once

#include "BeamwispKit/KeepAwake/KeepAwakeState.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// The keep-awake state as outside clients see it (the control socket's answers, the status
// command): a plain value with no link back to the controller.
struct StatusReport {
    // One holder of the state; its start and duration are not carried.
    struct Item {
        std::string id;
        std::string kind;  // the HolderKind's raw text; read back as free text
        std::string label;
        std::optional<Date> expiry;
        bool wantsDisplay = false;

        friend bool operator==(const Item&, const Item&) = default;
    };

    // The status command's exit code when the application does not answer.
    static constexpr std::int32_t notRunningExitCode = 2;

    std::string state;  // "awake", "paused" or "idle"; read back as free text
    bool awake = false;
    bool keepsDisplayOn = false;
    std::optional<std::string> pausedReason;  // the pause title, while paused
    std::optional<Date> endDate;              // the latest expiry, when every holder expires
    std::optional<Date> sessionEnd;           // the first manual holder's expiry
    std::vector<Item> holders;                // in the state's order
    // Awake, but the system refused the power assertion or dropped it: the computer may sleep.
    // Written only when true; a missing key reads as false.
    bool assertionFailed = false;

    static StatusReport from(const KeepAwakeState& state);

    // 0 when `awake` and the assertion is in force, else 1; reads the flags, not `state`, so a
    // decoded report may disagree.
    std::int32_t exitCode() const { return awake && !assertionFailed ? 0 : 1; }

    // The first line by `state` ("Awake until 15:30 today", "Couldn't Keep Awake" when the
    // assertion failed, the pause title, "Sleep allowed"),
    // then "  · label (until 15:30 today)" per holder; lines joined by "\n", none at the end. The
    // labels and the pause title come from elsewhere (folder, process and program names, leases):
    // their control characters are written as escapes, so that none reaches a terminal or breaks
    // a line.
    std::string text(Date now, const Calendar& calendar, const Locale& locale) const;
    // The same lines with each end time written by `endTime` ("15:30 today"), which a report
    // without times never calls.
    std::string text(const std::function<std::string(Date)>& endTime) const;

    // Absent optionals are left out; dates take the enclosing document's form.
    OrderedJSON toJSON(JSONDateForm dateForm) const;
    // Requires "state", "awake", "keepsDisplayOn" and "holders" (and each item's "id", "kind",
    // "label" and "wantsDisplay") with their JSON types; null optionals read as absent, other
    // keys are ignored. Throws JSONDecodingError.
    static StatusReport fromJSON(const OrderedJSON& json, JSONDateForm dateForm);

    friend bool operator==(const StatusReport&, const StatusReport&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::StatusReport::Item> {
    std::size_t operator()(const beamwisp::StatusReport::Item& item) const noexcept;
};

template <>
struct std::hash<beamwisp::StatusReport> {
    std::size_t operator()(const beamwisp::StatusReport& report) const noexcept;
};
