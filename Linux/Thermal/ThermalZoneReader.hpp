#pragma once

#include "BeamwispKit/Safety/ThermalLevel.hpp"

#include <filesystem>
#include <optional>

namespace beamwisp {

// The temperature limits of one thermal zone, in degrees Celsius: the lowest of each kind of trip
// point the kernel lists for it. A trip point at or below 0 °C, or above 200 °C, is one the
// firmware left unset and is ignored.
struct ThermalTrips {
    std::optional<double> passive;   // the kernel starts throttling here
    std::optional<double> hot;       // the last warning before the critical trip
    std::optional<double> critical;  // the kernel shuts the machine down here

    friend bool operator==(const ThermalTrips&, const ThermalTrips&) = default;
};

// Reads the machine's thermal state from <root>/class/thermal/thermal_zone*; tests pass a fixture
// tree instead of /sys. There is no thermal event on Linux, so nothing here watches: the owner
// reads while it needs the answer (ThermalStateWatcher).
//
// Each zone is mapped on its own limits, and the reading is the highest level of any zone:
//
// | level    | from (°C)                                                          |
// |----------|--------------------------------------------------------------------|
// | critical | the hot trip or 5 below the critical trip, whichever is lower;     |
// |          | without either, 10 above serious                                   |
// | serious  | the passive trip; without one, 10 below critical                   |
// | fair     | 10 below serious                                                   |
// | nominal  | below fair                                                         |
//
// A zone without any of the three trips uses fixed limits: fair from 80, serious from 90 and
// critical from 100 °C. A temperature exactly at a limit is the higher level. A zone whose
// temperature cannot be read (a device that is switched off) counts for nothing; a machine without
// readable zones reads nominal.
class ThermalZoneReader {
public:
    explicit ThermalZoneReader(std::filesystem::path sysRoot = "/sys");
    ThermalLevel read() const;

    // The level of one zone at `celsius`, by its trips.
    static ThermalLevel level(double celsius, const ThermalTrips& trips);

private:
    std::filesystem::path m_sysRoot;
};

}  // namespace beamwisp
