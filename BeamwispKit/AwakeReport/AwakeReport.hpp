#pragma once

#include "BeamwispKit/AwakeReport/SystemAssertion.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// The other processes that keep the machine from sleeping, one entry per owning process.
struct AwakeReport {
    // One owning process and the assertions held for it. Identified by ownerPID.
    struct Entry {
        std::int32_t ownerPID = 0;
        std::string ownerName;
        std::optional<std::string> purpose;  // "playing audio", ...
        bool keepsDisplayOn = false;
        std::optional<Date> since;  // the earliest creation date among the assertions
        std::vector<SystemAssertion> assertions;

        std::int32_t id() const { return ownerPID; }
        // "Player (playing audio)", or the owner's name alone without a purpose.
        std::string headline() const;

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // A process's display name, when one can be found; called once per owner, in group order.
    using Naming = std::function<std::optional<std::string>(std::int32_t pid)>;

    std::vector<Entry> entries;

    bool isEmpty() const { return entries.empty(); }
    // "Held awake by Player (playing audio)", "... by Player and Mail", "... by Player and 2 others";
    // absent for an empty report.
    std::optional<std::string> headerLine() const;

    // Keeps the sleep-blocking assertions that are neither the power manager's own nor held by or
    // for this application (ownPID), groups them by owner in order of first appearance, and lists
    // display keepers first, then by `since` with undated entries last; ties keep group order.
    static AwakeReport build(const std::vector<SystemAssertion>& assertions, std::int32_t ownPID, const Naming& name);

    friend bool operator==(const AwakeReport&, const AwakeReport&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AwakeReport::Entry> {
    std::size_t operator()(const beamwisp::AwakeReport::Entry& entry) const noexcept;
};

template <>
struct std::hash<beamwisp::AwakeReport> {
    std::size_t operator()(const beamwisp::AwakeReport& report) const noexcept;
};
