#include "BeamwispKit/Preferences/StoredWholeNumber.hpp"

#include <cmath>

namespace beamwisp {

std::optional<long long> wholeNumber(const PropertyListValue& value) {
    if (const long long* integer = value.asInteger()) return *integer;
    const double* real = value.asDouble();
    if (real && std::isfinite(*real) && std::trunc(*real) == *real && std::abs(*real) < 0x1p62) {
        return static_cast<long long>(*real);
    }
    return std::nullopt;
}

}  // namespace beamwisp
