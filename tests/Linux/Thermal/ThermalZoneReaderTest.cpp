#include "Linux/Thermal/ThermalZoneReader.hpp"

#include "support/FixtureTree.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

struct LevelCase {
    const char* name;
    double celsius;
    ThermalTrips trips;
    ThermalLevel expected;
};

using enum ThermalLevel;
constexpr ThermalTrips allTrips{95.0, 100.0, 105.0};
constexpr ThermalTrips criticalOnly{std::nullopt, std::nullopt, 103.0};
constexpr ThermalTrips noTrips{};

const LevelCase kLevels[] = {
    // Passive 95, hot 100, critical 105: fair from 85, serious from 95, critical from 100.
    {"well below passive", 84.9, allTrips, nominal},
    {"10 below passive", 85, allTrips, fair},
    {"at passive, throttling", 95, allTrips, serious},
    {"at hot", 100, allTrips, critical},
    // Without a hot trip, 5 below the kernel's shutdown is already critical.
    {"critical only, 5 below it", 98, criticalOnly, critical},
    {"critical only, just under that", 97.9, criticalOnly, serious},
    {"critical only, serious 15 below it", 88, criticalOnly, serious},
    {"critical only, fair 25 below it", 78, criticalOnly, fair},
    {"hot above critical - 5: the lower wins", 99, {std::nullopt, 110.0, 104.0}, critical},
    // Only a passive trip: critical is 10 above it.
    {"passive only, 10 above it", 80, {70.0, std::nullopt, std::nullopt}, critical},
    {"passive only, at it", 70, {70.0, std::nullopt, std::nullopt}, serious},
    {"passive only, 10 below it", 60, {70.0, std::nullopt, std::nullopt}, fair},
    // No trips at all: fixed limits at 80, 90 and 100.
    {"no trips, 79.9", 79.9, noTrips, nominal},
    {"no trips, 80", 80, noTrips, fair},
    {"no trips, 90", 90, noTrips, serious},
    {"no trips, 100", 100, noTrips, critical},
    {"below freezing", -5, noTrips, nominal},
};

TEST(ThermalZoneReaderTest, MapsATemperatureByTheZonesTrips) {
    for (const auto& c : kLevels) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ThermalZoneReader::level(c.celsius, c.trips), c.expected);
    }
}

struct TreeCase {
    const char* tree;
    ThermalLevel expected;
};

constexpr TreeCase kTrees[] = {
    {"thermal-laptop-cool", nominal},
    // The firmware left the package sensor's passive trips at 0: they are ignored, and its 93 °C
    // meets the fixed limits.
    {"thermal-laptop-busy", serious},
    // The hottest zone by its own limits wins, not the one with the highest temperature.
    {"thermal-small-zone-near-its-limit", critical},
    // A device that is switched off has no temperature; its trips alone mean nothing.
    {"thermal-switched-off-device", nominal},
    {"thermal-none", nominal},
};

TEST(ThermalZoneReaderTest, ReadsTheHighestLevelOfAnyZone) {
    for (const auto& c : kTrees) {
        SCOPED_TRACE(c.tree);
        EXPECT_EQ(ThermalZoneReader(test::sysfsFixture(c.tree)).read(), c.expected);
    }
}

TEST(ThermalZoneReaderTest, AMachineWithoutTheThermalClassReadsNominal) {
    EXPECT_EQ(ThermalZoneReader("/nonexistent-sysfs-root").read(), nominal);
}

}  // namespace
}  // namespace beamwisp
