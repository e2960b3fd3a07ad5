/*
 * Finds the machine's zone by trying sources in order, where a source that yields no known zone
 * gives way to the next and UTC ends the chain. The helpers return nothing instead of throwing on
 * a missing link or file. Adopting a zone is separate and changes ICU's process-wide default.
 */
#include "Foundation/HostTimeZone.hpp"

#include "internal/IcuCalendar.hpp"
#include "internal/IcuText.hpp"

#include <fstream>
#include <system_error>

namespace beamwisp {

namespace {

// "/usr/share/zoneinfo/Europe/Berlin" names Europe/Berlin.
std::optional<TimeZone> fromZoneFile(std::string_view path) {
    // Only the part after the last "zoneinfo/" (9 characters) counts, so a relative link works
    // too: "../usr/share/zoneinfo/posix/Europe/Berlin" leaves "posix/Europe/Berlin", then
    // "Europe/Berlin".
    const auto folder = path.rfind("zoneinfo/");
    if (folder == std::string_view::npos) return std::nullopt;
    std::string name(path.substr(folder + 9));
    for (const char* variant : {"posix/", "right/"}) {
        if (name.starts_with(variant)) name.erase(0, std::char_traits<char>::length(variant));
    }
    return TimeZone::named(name);
}

std::optional<TimeZone> fromLink(const std::filesystem::path& localtime) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(localtime, error).string();
    if (error) return std::nullopt;
    return fromZoneFile(target);
}

std::optional<TimeZone> fromFile(const std::filesystem::path& timezone) {
    std::ifstream file(timezone);
    std::string line;
    if (!file || !std::getline(file, line)) return std::nullopt;
    return TimeZone::named(line);
}

}  // namespace

TimeZone hostTimeZone(const std::optional<std::string>& tz, const std::filesystem::path& etc) {
    if (tz) {
        if (tz->empty()) return TimeZone::utc();  // as the C library reads an empty TZ
        const std::string_view name = tz->front() == ':' ? std::string_view(*tz).substr(1) : std::string_view(*tz);
        // A TZ value that names no zone is not an error: the search goes on with the link.
        if (auto zone = name.starts_with('/') ? fromZoneFile(name) : TimeZone::named(name)) return *zone;
    }
    if (auto zone = fromLink(etc / "localtime")) return *zone;
    if (auto zone = fromFile(etc / "timezone")) return *zone;
    return TimeZone::utc();
}

void adoptSystemTimeZone(const TimeZone& zone) {
    // adoptDefault takes ownership of the new zone, so it must not be deleted here.
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(IcuText::unicode(zone.identifier())));
}

}  // namespace beamwisp
