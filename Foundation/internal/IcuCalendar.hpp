#pragma once

#ifndef BEAMWISP_FOUNDATION_INTERNAL
#error "internal to the Foundation library"
#endif

// The ICU objects behind the calendar values. Used only inside Foundation, so that the public
// headers stay free of ICU.

#include "Foundation/Calendar.hpp"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <memory>

namespace beamwisp::IcuCalendar {

// Milliseconds since 1970, ICU's instant; exact for whole seconds in both directions.
constexpr UDate toUDate(Date date) { return date.unixSeconds() * 1000.0; }
constexpr Date fromUDate(UDate millis) { return Date::fromUnix(millis / 1000.0); }

// The instants the calendar computes with: within 4.5e15 ms (about 142,600 years) of 1970. ICU's
// field arithmetic holds only to about 2^52 ms; beyond that a strict ICU calendar refuses a date
// and a lenient one silently clamps it to its own limits, millions of years away. The margin of
// some 40 days keeps a start of day or a zone offset of any supported date computable.
constexpr double maxSupportedMillis = 4.5e15;
// False for a date that is not a number.
constexpr bool isSupported(Date date) {
    const UDate millis = toUDate(date);
    return millis >= -maxSupportedMillis && millis <= maxSupportedMillis;
}

std::unique_ptr<icu::TimeZone> makeTimeZone(const TimeZone& timeZone);
// A lenient, proleptic Gregorian calendar in the calendar's zone with its first weekday. It reads
// nothing from the process's default locale; its time is unset (whatever ICU takes as now).
std::unique_ptr<icu::GregorianCalendar> makeCalendar(const Calendar& calendar);

}  // namespace beamwisp::IcuCalendar
