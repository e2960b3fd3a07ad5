#include "Foundation/Locale.hpp"

#include "internal/IcuLocale.hpp"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

namespace beamwisp {

icu::Locale IcuLocale::make(const Locale& locale) { return icu::Locale(locale.identifier().c_str()); }

int Locale::firstWeekday() const {
    UErrorCode status = U_ZERO_ERROR;
    // The Gregorian calendar takes its week data from the locale's region (or the likely region).
    const icu::GregorianCalendar calendar(icu::TimeZone::getGMT()->clone(), IcuLocale::make(*this), status);
    if (U_FAILURE(status)) return 1;
    const UCalendarDaysOfWeek day = calendar.getFirstDayOfWeek(status);
    return U_SUCCESS(status) ? static_cast<int>(day) : 1;
}

}  // namespace beamwisp
