#pragma once

#include "BeamwispKit/Safety/PowerReading.hpp"

#include <filesystem>

namespace beamwisp {

// Reads the machine's power source from <root>/class/power_supply; tests pass a fixture tree
// instead of /sys.
//
// - The internal battery is the first supply, by name, of type "Battery" whose scope is not
//   "Device" (a mouse's or keyboard's battery has that scope). Without one the reading is the
//   desktop reading, whatever else is plugged in.
// - On battery: no supply of type "Mains" or "USB…" is online.
// - Percent: energy_now ÷ energy_full, else charge_now ÷ charge_full (each pair only when both
//   are whole numbers and the full value is above 0), × 100, rounded half away from zero and not
//   clamped; else the kernel's own capacity figure; else none.
class PowerSupplyReader {
public:
    explicit PowerSupplyReader(std::filesystem::path sysRoot = "/sys");
    PowerReading read() const;

private:
    std::filesystem::path m_sysRoot;
};

}  // namespace beamwisp
