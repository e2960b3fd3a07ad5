#pragma once

#include "Foundation/Date.hpp"
#include "Foundation/UserContext.hpp"

#include <functional>
#include <string>

namespace beamwisp::cli {

// Writes the end times of a status report ("15:30 today"), all at one "now".
using EndTimeText = std::function<std::string(Date)>;

// End times in the context's calendar and locale. The current date, calendar and locale are read
// on the first end time written, so a report without times reads none of them.
EndTimeText userEndTimes(const UserContext& context);

}  // namespace beamwisp::cli
