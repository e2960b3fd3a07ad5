/*
 * Exports the store's factory under an unmangled name; the caller deletes the result.
 */
#include "Linux/Calendar/CalendarModule.hpp"

#include "Linux/Calendar/EdsCalendarStore.hpp"

extern "C" __attribute__((visibility("default"))) beamwisp::CalendarStore* beamwisp_calendar_store_make() {
    return new beamwisp::EdsCalendarStore();
}
