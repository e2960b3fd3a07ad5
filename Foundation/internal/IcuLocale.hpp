#pragma once

#ifndef BEAMWISP_FOUNDATION_INTERNAL
#error "internal to the Foundation library"
#endif

#include "Foundation/Locale.hpp"

#include <unicode/locid.h>

namespace beamwisp::IcuLocale {

// The ICU locale for the identifier; ICU marks it bogus when it cannot take the identifier.
icu::Locale make(const Locale& locale);

}  // namespace beamwisp::IcuLocale
