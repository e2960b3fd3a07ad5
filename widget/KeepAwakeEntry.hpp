#pragma once

#include "BeamwispKit/Widget/WidgetSnapshot.hpp"
#include "Foundation/Date.hpp"

namespace beamwisp {

// One entry of the widget's timeline: shown from `date` on. The entries of one timeline carry
// the same snapshot; only their dates differ.
struct KeepAwakeEntry {
    Date date;
    WidgetSnapshot snapshot;

    friend bool operator==(const KeepAwakeEntry&, const KeepAwakeEntry&) = default;
};

}  // namespace beamwisp
