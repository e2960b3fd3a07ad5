/*
 * Turns the temperature and trip points of each thermal zone into a level and keeps the highest
 * one. For every zone the trip files are gathered first, then the limits are derived from them and
 * the temperature is compared from the most severe limit down. Nothing is kept between readings
 * except the root path.
 */
#include "Linux/Thermal/ThermalZoneReader.hpp"

#include "Foundation/Numbers.hpp"

#include <algorithm>
#include <fstream>
#include <string>

namespace beamwisp {

namespace {

namespace fs = std::filesystem;

constexpr double step = 10;
constexpr double belowCritical = 5;
constexpr double fixedSerious = 90;

// A sysfs temperature in millidegrees, as degrees; absent when missing or unreadable.
std::optional<double> celsius(const fs::path& file) {
    std::ifstream stream(file);
    std::string line;
    if (!stream || !std::getline(stream, line)) return std::nullopt;
    const auto millidegrees = parseInt64(line);
    if (!millidegrees) return std::nullopt;
    return static_cast<double>(*millidegrees) / 1000.0;
}

std::optional<std::string> text(const fs::path& file) {
    std::ifstream stream(file);
    std::string line;
    if (!stream || !std::getline(stream, line)) return std::nullopt;
    return line;
}

void keepLowest(std::optional<double>& slot, double value) {
    if (!slot || value < *slot) slot = value;
}

ThermalTrips trips(const fs::path& zone) {
    ThermalTrips found;
    for (int index = 0;; ++index) {
        const std::string prefix = "trip_point_" + std::to_string(index) + "_";
        const auto type = text(zone / (prefix + "type"));
        // The kernel numbers trip points from 0 without gaps, so the first missing type file ends
        // the list. An unusable temperature only skips its own index.
        if (!type) break;
        const auto temperature = celsius(zone / (prefix + "temp"));
        if (!temperature || *temperature <= 0 || *temperature > 200) continue;
        if (*type == "passive") keepLowest(found.passive, *temperature);
        if (*type == "hot") keepLowest(found.hot, *temperature);
        if (*type == "critical") keepLowest(found.critical, *temperature);
    }
    return found;
}

}  // namespace

ThermalZoneReader::ThermalZoneReader(std::filesystem::path sysRoot) : m_sysRoot(std::move(sysRoot)) {}

ThermalLevel ThermalZoneReader::level(double celsius, const ThermalTrips& trips) {
    std::optional<double> critical;
    if (trips.hot) critical = *trips.hot;
    // With hot 95 and critical 105 the limit is min(95, 100) = 95; with critical 105 alone it is
    // 100.
    if (trips.critical) critical = std::min(critical.value_or(*trips.critical), *trips.critical - belowCritical);
    std::optional<double> serious = trips.passive;
    // Critical must be settled first, since a missing passive trip is derived from it: critical
    // 100 gives serious 90. Passive 85 alone works the other way and gives critical 95 below.
    if (!serious) serious = critical ? *critical - step : fixedSerious;
    if (!critical) critical = *serious + step;
    if (celsius >= *critical) return ThermalLevel::critical;
    if (celsius >= *serious) return ThermalLevel::serious;
    if (celsius >= *serious - step) return ThermalLevel::fair;
    return ThermalLevel::nominal;
}

ThermalLevel ThermalZoneReader::read() const {
    ThermalLevel highest = ThermalLevel::nominal;
    std::error_code error;
    // With the error code, a folder that cannot be opened yields an empty iteration, and the
    // result stays nominal.
    for (const auto& entry : fs::directory_iterator(m_sysRoot / "class" / "thermal", error)) {
        if (!entry.path().filename().string().starts_with("thermal_zone")) continue;
        const auto temperature = celsius(entry.path() / "temp");
        if (!temperature) continue;
        highest = std::max(highest, level(*temperature, trips(entry.path())));
    }
    return highest;
}

}  // namespace beamwisp
