#pragma once

#include "BeamwispKit/Widget/WidgetSnapshot.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace beamwisp {

// What the widget shows for a snapshot at one date of its timeline: the texts, how the wisp is
// lit, the button and the description read out. How each of these looks is the widget's own.
// Compared and hashed over all fields.
struct WidgetDisplay {
    // How brightly the wisp is lit; never stored or sent.
    enum class Intensity { off, soft, bright, warn };

    std::string title;
    std::optional<std::string> detail;  // the line under the title
    std::optional<Date> countdownEnd;   // when present, a countdown to it takes the detail's place
    Intensity beam = Intensity::off;
    bool filled = false;                     // the wisp is drawn filled while awake, outlined otherwise
    std::optional<bool> toggleTarget;        // what the button asks for; absent with no button
    std::optional<std::string> toggleTitle;  // the button's caption; absent with no button
    std::string accessibilityLabel;          // read out for the whole widget

    // The display of the snapshot as projected to `date`, so an entry at or after the end of a
    // timed session already shows what follows it.
    static WidgetDisplay make(const WidgetSnapshot& snapshot, Date date);

    friend bool operator==(const WidgetDisplay&, const WidgetDisplay&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::WidgetDisplay> {
    std::size_t operator()(const beamwisp::WidgetDisplay& display) const noexcept;
};
