#include "Linux/Power/PowerSupplyReader.hpp"

#include "support/FixtureTree.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

struct SupplyCase {
    const char* tree;
    PowerReading expected;
};

constexpr SupplyCase kReadings[] = {
    {"desktop-with-mains", PowerReading::desktop()},
    {"no-supplies", PowerReading::desktop()},
    {"laptop-on-mains", {true, false, 50}},
    {"laptop-on-battery-one-third", {true, true, 33}},
    // 62.5 rounds away from zero, not to even, and the energy pair wins over the kernel's capacity.
    {"laptop-five-eighths", {true, true, 63}},
    {"battery-above-full", {true, false, 104}},
    // A full value of 0 makes the pair useless; the kernel's own figure stands in.
    {"battery-full-value-zero", {true, true, 77}},
    {"battery-without-figures", {true, true, std::nullopt}},
    // A mouse's battery is no reason to think the computer runs on one.
    {"peripheral-battery-only", PowerReading::desktop()},
    {"laptop-on-usb-c", {true, false, 80}},
    {"two-batteries", {true, true, 90}},
};

TEST(PowerSupplyReaderTest, ReadsEachTree) {
    for (const auto& c : kReadings) {
        SCOPED_TRACE(c.tree);
        EXPECT_EQ(PowerSupplyReader(test::sysfsFixture(c.tree)).read(), c.expected);
    }
}

TEST(PowerSupplyReaderTest, AMachineWithoutThePowerSupplyClassReadsAsADesktop) {
    EXPECT_EQ(PowerSupplyReader("/nonexistent-sysfs-root").read(), PowerReading::desktop());
}

}  // namespace
}  // namespace beamwisp
