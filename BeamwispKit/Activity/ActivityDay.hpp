#pragma once

#include "BeamwispKit/KeepAwake/HolderKind.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <functional>
#include <map>

namespace beamwisp {

// The awake time of one calendar day by holder kind. Compared and hashed over both fields.
struct ActivityDay {
    Date day;                              // the start of the day
    std::map<HolderKind, double> seconds;  // kinds without time are absent

    // A day is identified by its start.
    Date id() const { return day; }
    // All kinds together; 0 for no time at all.
    double total() const;

    friend bool operator==(const ActivityDay&, const ActivityDay&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::ActivityDay> {
    std::size_t operator()(const beamwisp::ActivityDay& day) const noexcept;
};
