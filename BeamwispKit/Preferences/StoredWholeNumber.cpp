/*
 * Takes an integer as it stands and leaves a double to exactInt64, so 10 and 10.0 both give 10.
 */
#include "BeamwispKit/Preferences/StoredWholeNumber.hpp"

#include "Foundation/Numbers.hpp"

namespace beamwisp {

std::optional<long long> wholeNumber(const PropertyListValue& value) {
    if (const long long* integer = value.asInteger()) return *integer;
    if (const double* real = value.asDouble()) return exactInt64(*real);
    return std::nullopt;
}

}  // namespace beamwisp
