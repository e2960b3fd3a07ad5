/*
 * Turns the small text files under class/power_supply into one PowerReading. `read` lists the
 * supplies in sorted order, picks the internal battery, then looks for an external supply that is
 * online and works out the percentage last. Each attribute is read from its file when asked for,
 * and an absent one travels as an empty optional through parsing and arithmetic. Nothing is kept
 * between calls except the root path.
 */
#include "Linux/Power/PowerSupplyReader.hpp"

#include "Foundation/Numbers.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

namespace {

namespace fs = std::filesystem;

// A sysfs attribute: one line of text; absent when the file is missing or unreadable.
std::optional<std::string> attribute(const fs::path& supply, const char* name) {
    std::ifstream file(supply / name);
    std::string line;
    if (!file || !std::getline(file, line)) return std::nullopt;
    return line;
}

std::optional<long long> number(const fs::path& supply, const char* name) {
    const auto text = attribute(supply, name);
    return text ? parseInt64(*text) : std::nullopt;
}

bool isExternalSupply(const std::string& type) { return type == "Mains" || type.starts_with("USB"); }

bool isInternalBattery(const fs::path& supply) {
    // A battery without a scope file counts as internal: an empty optional compares unequal to
    // "Device".
    return attribute(supply, "type") == "Battery" && attribute(supply, "scope") != "Device";
}

// now ÷ full × 100, rounded half away from zero; none unless both are known and full is above 0.
std::optional<long long> share(const fs::path& supply, const char* now, const char* full) {
    const auto current = number(supply, now);
    const auto maximum = number(supply, full);
    if (!current || !maximum || *maximum <= 0) return std::nullopt;
    // 1 of 8 gives 12.5 and so 13.
    return std::llround(static_cast<double>(*current) / static_cast<double>(*maximum) * 100.0);
}

std::optional<long long> percent(const fs::path& battery) {
    if (auto value = share(battery, "energy_now", "energy_full")) return value;
    if (auto value = share(battery, "charge_now", "charge_full")) return value;
    return number(battery, "capacity");
}

std::vector<fs::path> supplies(const fs::path& sysRoot) {
    std::vector<fs::path> found;
    std::error_code error;
    // When the folder cannot be opened the iterator is already at its end, so the list stays empty
    // and `read` gives the desktop reading.
    for (const auto& entry : fs::directory_iterator(sysRoot / "class" / "power_supply", error)) {
        found.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the battery picked the same each time, BAT0
    // before BAT1.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

PowerSupplyReader::PowerSupplyReader(std::filesystem::path sysRoot) : m_sysRoot(std::move(sysRoot)) {}

PowerReading PowerSupplyReader::read() const {
    const auto all = supplies(m_sysRoot);
    const auto battery = std::find_if(all.begin(), all.end(), isInternalBattery);
    if (battery == all.end()) return PowerReading::desktop();
    const bool externalOnline = std::any_of(all.begin(), all.end(), [](const fs::path& supply) {
        const auto type = attribute(supply, "type");
        return type && isExternalSupply(*type) && attribute(supply, "online") == "1";
    });
    return PowerReading{true, !externalOnline, percent(*battery)};
}

}  // namespace beamwisp
