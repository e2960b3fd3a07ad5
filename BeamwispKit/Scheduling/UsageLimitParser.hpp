#pragma once

#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <optional>
#include <string_view>

// Finds when an agent's usage limit resets, in the message the agent stopped with.
namespace beamwisp::UsageLimitParser {

// The next moment strictly after `now` at which the clock shows the time named after "reset",
// "resets" or "resetting" ("at" optional) in a message that mentions "limit": "3pm", "3:45 PM",
// "17:30" (a bare hour without am/pm or minutes names no time). A zone name in parentheses
// anywhere in the message, "(Europe/Berlin)", "(UTC)" or "(GMT)", is the clock's zone when it is
// known; otherwise the calendar's zone is. Absent when the message names no such time.
std::optional<Date> resetDate(std::string_view message, Date now, const Calendar& calendar);

}  // namespace beamwisp::UsageLimitParser
