#pragma once

#include "Foundation/PropertyList.hpp"

#include <optional>

namespace beamwisp {

// A stored whole number: an integer, or a double without a fraction in the 64-bit range (as
// another writer may store it). Absent for anything else: a fraction, text even when it spells a
// number, a Boolean.
std::optional<long long> wholeNumber(const PropertyListValue& value);

}  // namespace beamwisp
