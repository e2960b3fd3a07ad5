#pragma once

#include "Linux/Signals/CalendarStore.hpp"

#include <memory>
#include <string>

namespace beamwisp {

// The desktop's calendar store, made by the calendar module at `module` (a private module's
// path), which is loaded on the first call and stays loaded: GLib keeps the types it registered.
// Null when the module can't be loaded or lacks its entry point; the log says why.
std::unique_ptr<CalendarStore> loadCalendarStore(const std::string& module);

}  // namespace beamwisp
