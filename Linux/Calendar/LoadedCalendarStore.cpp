/*
 * Loads the calendar module and calls its factory by its C name; a failed load or lookup is logged
 * and gives null.
 */
#include "Linux/Calendar/LoadedCalendarStore.hpp"

#include "Foundation/Log.hpp"
#include "Linux/Calendar/CalendarModule.hpp"

#include <dlfcn.h>

namespace beamwisp {

std::unique_ptr<CalendarStore> loadCalendarStore(const std::string& module) {
    const Logger log("calendar");
    // RTLD_NOW resolves the functions up front, so an unresolved one fails here and not in a later
    // call.
    void* const loaded = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!loaded) {
        log.error("The calendar module couldn't be loaded: {}", {LogValue::publicText(::dlerror())});
        return nullptr;
    }
    const auto make = reinterpret_cast<BeamwispCalendarStoreMake>(::dlsym(loaded, BEAMWISP_CALENDAR_STORE_MAKE));
    if (!make) {
        log.error("The calendar module {} lacks its entry point", {LogValue::publicText(module)});
        return nullptr;
    }
    return std::unique_ptr<CalendarStore>(make());
}

}  // namespace beamwisp
