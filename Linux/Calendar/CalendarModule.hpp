#pragma once

// The entry point of the calendar module, which holds the desktop's calendar store with the
// libraries it needs: libecal and Evolution Data Server's client stack (GIO, libsoup, NSS,
// SQLite, libxml2 and more, some thirty in all). The program loads it when a rule or the rule
// editor first reads a calendar, so a program without calendar rules never maps them. The
// module and the program come from one build and share the C++ runtime.

namespace beamwisp {
class CalendarStore;
}

extern "C" {
// A new store, owned by the caller.
typedef beamwisp::CalendarStore* (*BeamwispCalendarStoreMake)();
}

#define BEAMWISP_CALENDAR_STORE_MAKE "beamwisp_calendar_store_make"
