#pragma once

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "Foundation/UUID.hpp"

#include <string_view>

// What the stored forms of the automation records share.
namespace beamwisp::AutomationCoding {

// Member names that several records use.
inline constexpr std::string_view idKey = "id";
inline constexpr std::string_view bundleIDKey = "bundleID";
inline constexpr std::string_view nameKey = "name";
inline constexpr std::string_view modeKey = "mode";
inline constexpr std::string_view pathKey = "path";
// The automation records hold no dates; the JSON readers and writers still want a form.
inline constexpr JSONDateForm noDates = JSONDateForm::secondsSince2001;

// The "id" member as a UUID in either case; throws JSONDecodingError (dataCorrupted for a text
// that is no UUID).
UUID readID(const JSONObjectReader& reader);

}  // namespace beamwisp::AutomationCoding
