#pragma once

#include "Foundation/Date.hpp"

#include <optional>
#include <string>
#include <string_view>

// Small texts of the explainer's rows.
namespace beamwisp::ExplainerFormat {

// How long a hold has lasted, truncated: "just now" under a minute (and for a start in the future),
// "for 59 min", "for 2h 05m" up to 47h 59m, then "for 2 days"; absent without a start.
std::optional<std::string> age(std::optional<Date> since, Date now);

// "Keeps the display on", "Prevents all sleep", or "Prevents idle sleep" for any other type.
std::string_view typeLabel(std::string_view type);

}  // namespace beamwisp::ExplainerFormat
