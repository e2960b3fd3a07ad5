#pragma once

#include "Foundation/Calendar.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace beamwisp {

// The time zone the machine is set to, found the way the C library finds it:
// - TZ, when it names a zone ("Europe/Berlin", ":Europe/Berlin" or a path into the zoneinfo
//   folder); an empty TZ is UTC;
// - else the zone that <etc>/localtime links to (the part of the link after "zoneinfo/", a
//   "posix/" or "right/" folder dropped);
// - else the name in <etc>/timezone;
// - else UTC.
// `tz` is the value of the TZ variable (nothing when unset); tests pass their own folder for /etc.
TimeZone hostTimeZone(const std::optional<std::string>& tz, const std::filesystem::path& etc = "/etc");

// Makes `zone` the one that SystemUserContext reports from now on, and so the zone of the user's
// current calendar. The system zone is looked up once per process and then kept, so after the
// machine's zone changes the program hands the new one in here.
void adoptSystemTimeZone(const TimeZone& zone);

}  // namespace beamwisp
