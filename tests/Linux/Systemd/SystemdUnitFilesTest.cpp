/*
 * Checks the calls made to systemd for one socket unit, using a fake systemd on a private bus. The
 * fake is told which unit file state to report or which error to return, and it records the calls
 * it receives in order. The tests compare that record and the returned status or error with what
 * is expected. Results carry either a value or a D-Bus error, so a failure reaches the caller with
 * its original name and message.
 */
#include "Linux/Systemd/SystemdUnitFiles.hpp"

#include "support/Linux/FakeSystemd.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace beamwisp {
namespace {

using test::FakeSystemd;
using test::PrivateBus;

constexpr const char* kUnit = "org.example.Test.helper.socket";

class SystemdUnitFilesTest : public ::testing::Test {
protected:
    PrivateBus systemDaemon;
    FakeSystemd systemd{systemDaemon};
    Bus system = systemDaemon.connect();
    SystemdUnitFiles units{system, test::patience};
};

struct StatusCase {
    const char* name;
    // No value means that the fake has no such unit file, which is a status of its own and not an
    // error.
    std::optional<std::string> state;
    UnitFileStatus status;
};

TEST_F(SystemdUnitFilesTest, MapsTheUnitFileState) {
    const StatusCase cases[] = {
        {"enabled", "enabled", UnitFileStatus::enabled},
        {"enabled for this boot", "enabled-runtime", UnitFileStatus::enabled},
        {"installed, not enabled", "disabled", UnitFileStatus::notRegistered},
        {"masked", "masked", UnitFileStatus::other},
        {"static", "static", UnitFileStatus::other},
        {"no such unit file", std::nullopt, UnitFileStatus::notFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        systemd.setUnitState(c.state);
        const auto status = units.status(kUnit);
        // The result is checked before it is dereferenced in the next step, and a failure prints
        // the bus error.
        ASSERT_TRUE(status) << status.error().description();
        EXPECT_EQ(*status, c.status);
    }
}

// Enabling goes from file to running unit: enable, reload, start. Disabling goes the other way,
// stopping the unit before its file is disabled.
TEST_F(SystemdUnitFilesTest, EnablesReloadsAndStartsThenStopsAndDisables) {
    ASSERT_TRUE(units.enable(kUnit));
    ASSERT_TRUE(units.disable(kUnit));
    EXPECT_EQ(systemd.calls(), (std::vector<std::string>{
                                   std::string("EnableUnitFiles ") + kUnit,
                                   "Reload",
                                   std::string("StartUnit ") + kUnit,
                                   std::string("StopUnit ") + kUnit,
                                   std::string("DisableUnitFiles ") + kUnit,
                               }));
}

TEST_F(SystemdUnitFilesTest, ARefusedAuthorisationComesBackWithItsMessage) {
    const DBusError refused{"org.freedesktop.DBus.Error.AccessDenied", "Access denied"};
    // The refusal holds for both calls below. Enable ends at EnableUnitFiles, without Reload or
    // StartUnit, and disable ends at StopUnit, so the unit stays enabled.
    systemd.refuse(refused);
    const auto enabled = units.enable(kUnit);
    ASSERT_FALSE(enabled);
    EXPECT_EQ(enabled.error(), refused);
    const auto disabled = units.disable(kUnit);
    ASSERT_FALSE(disabled);
    EXPECT_EQ(disabled.error().message, "Access denied");
    // Nothing after the refused step was asked.
    EXPECT_EQ(systemd.calls(),
              (std::vector<std::string>{std::string("EnableUnitFiles ") + kUnit, std::string("StopUnit ") + kUnit}));
}

TEST(SystemdUnitFilesWithoutSystemdTest, StatusIsAnError) {
    PrivateBus systemDaemon;
    Bus system = systemDaemon.connect();
    // Nobody answers for systemd on this bus, so status must give an error rather than notFound;
    // the short timeout bounds the wait.
    SystemdUnitFiles units(system, std::chrono::milliseconds(500));
    EXPECT_FALSE(units.status(kUnit));
}

}  // namespace
}  // namespace beamwisp
