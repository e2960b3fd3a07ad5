/*
 * Checks LogindLidSwitch against a fake logind on a private bus, in both directions: taking and
 * dropping its own lid switch lock, and reading whether lid sleep is off already. A second
 * connection plays another program, whose locks must count in the reading while the switch's own
 * must not. A lock lasts as long as its descriptor is open, and logind learns of a closing in its
 * own time, so tests wait for its list to empty instead of looking once.
 */
#include "Linux/Power/LogindLidSwitch.hpp"

#include "support/Linux/FakeLogind.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

namespace beamwisp {
namespace {

using test::FakeLogind;
using test::PrivateBus;
using Inhibitor = FakeLogind::Inhibitor;

// Passed to logind as the holder's name; the tests' foreign lock uses a different one.
constexpr const char* kWho = "org.example.Test.helper";

class LogindLidSwitchTest : public ::testing::Test {
protected:
    PrivateBus systemDaemon;
    FakeLogind logind{systemDaemon};
    Bus system = systemDaemon.connect();
    Bus other = systemDaemon.connect();

    // For waitUntil(): true once logind has noticed that every lock is closed.
    static bool none(const std::vector<Inhibitor>& list) { return list.empty(); }

    // A lock as another program takes it.
    UniqueFd inhibit(const char* what, const char* who, const char* mode) {
        // The descriptor in the reply is the lock itself: the caller holds the lock for as long as
        // it keeps the returned UniqueFd.
        auto request = other.newMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                           "org.freedesktop.login1.Manager", "Inhibit");
        request->append("ssss", what, who, "test", mode);
        auto reply = other.call(*request, test::patience);
        // Thrown because ASSERT cannot be used in a function with a result; gtest turns the
        // exception into a failed test.
        if (!reply) throw std::runtime_error(reply.error().description());
        return std::move(*reply->readFd());
    }
};

TEST_F(LogindLidSwitchTest, HoldsOneLidSwitchBlockWhileSleepIsOff) {
    LogindLidSwitch lidSwitch(system, kWho, test::patience);
    ASSERT_TRUE(lidSwitch.setSleepDisabled(true));
    ASSERT_TRUE(lidSwitch.setSleepDisabled(true));  // already off: no second lock

    const auto held = logind.inhibitors();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].what, "handle-lid-switch");
    EXPECT_EQ(held[0].mode, "block");
    EXPECT_EQ(held[0].who, kWho);
    EXPECT_EQ(held[0].pid, static_cast<std::uint32_t>(::getpid()));
    // Its own lock is no one else's switch-off.
    EXPECT_EQ(lidSwitch.sleepDisabled(), false);

    EXPECT_TRUE(lidSwitch.setSleepDisabled(false));
    EXPECT_TRUE(logind.waitUntil(none));
    // Letting go when nothing is held is a success, so callers need not ask holds() first.
    EXPECT_TRUE(lidSwitch.setSleepDisabled(false));
    EXPECT_FALSE(lidSwitch.holds());
}

// A failed attempt must not leave the switch believing that it holds a lock.
TEST_F(LogindLidSwitchTest, ARefusedLockLeavesSleepOn) {
    LogindLidSwitch lidSwitch(system, kWho, test::patience);
    logind.refuseInhibit(true);
    EXPECT_FALSE(lidSwitch.setSleepDisabled(true));
    EXPECT_FALSE(lidSwitch.holds());
}

// One state of logind and the reading expected from it. The three actions are logind's settings
// for battery, external power and docked; an empty externalPower means it has no action of its own
// and the battery one applies.
struct ReadingCase {
    const char* name;
    const char* battery;
    const char* externalPower;
    const char* docked;
    bool onExternalPower;
    bool isDocked;
    // Another program's lock, if any: what and mode.
    const char* otherWhat;
    const char* otherMode;
    bool disabled;
};

// The docked action decides first, then the one for external power, then battery, and only
// "ignore" counts as off. With ignore, ignore, suspend while docked on external power, the docked
// "suspend" wins and the reading is false. Apart from that, another program's lock turns it true
// if its mode is block and its colon-separated list has exactly handle-lid-switch.
TEST_F(LogindLidSwitchTest, ReadsWhetherLidSleepIsOffAlready) {
    const ReadingCase cases[] = {
        {"logind's defaults", "suspend", "", "ignore", false, false, nullptr, nullptr, false},
        {"the lid ignored on battery", "ignore", "", "suspend", false, false, nullptr, nullptr, true},
        {"on external power, its own action", "suspend", "ignore", "suspend", true, false, nullptr, nullptr, true},
        {"on external power without an action of its own", "ignore", "", "suspend", true, false, nullptr, nullptr,
         true},
        {"on external power that suspends", "ignore", "suspend", "ignore", true, false, nullptr, nullptr, false},
        {"docked goes before external power", "ignore", "ignore", "suspend", true, true, nullptr, nullptr, false},
        {"docked and ignored", "suspend", "", "ignore", false, true, nullptr, nullptr, true},
        {"another program blocks the lid switch", "suspend", "", "ignore", false, false, "sleep:handle-lid-switch",
         "block", true},
        {"another program only delays it", "suspend", "", "ignore", false, false, "handle-lid-switch", "delay", false},
        {"a keep-awake lock is not about the lid", "suspend", "", "ignore", false, false, "idle", "block", false},
        {"a lock on a switch of a similar name", "suspend", "", "ignore", false, false, "handle-lid-switches", "block",
         false},
    };
    // One switch reads every row, so an answer remembered from an earlier row would fail a later
    // one.
    LogindLidSwitch lidSwitch(system, kWho, test::patience);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logind.setLidSwitchActions(c.battery, c.externalPower, c.docked);
        logind.setOnExternalPower(c.onExternalPower);
        logind.setDocked(c.isDocked);
        UniqueFd lock;
        if (c.otherWhat) lock = inhibit(c.otherWhat, "Other", c.otherMode);
        EXPECT_EQ(lidSwitch.sleepDisabled(), c.disabled);
        // Dropped and seen to be gone before the next row, or this lock would still count there.
        lock.reset();
        ASSERT_TRUE(logind.waitUntil(none));
    }
}

// Without logind the reading is nullopt, not false: the state is unknown. Turning sleep off fails,
// while turning it back on succeeds because nothing is held.
TEST(LogindLidSwitchWithoutLogindTest, ReadsNothingAndTakesNothing) {
    PrivateBus systemDaemon;
    Bus system = systemDaemon.connect();
    LogindLidSwitch lidSwitch(system, kWho, std::chrono::milliseconds(500));
    EXPECT_EQ(lidSwitch.sleepDisabled(), std::nullopt);
    EXPECT_FALSE(lidSwitch.setSleepDisabled(true));
    EXPECT_TRUE(lidSwitch.setSleepDisabled(false));
}

}  // namespace
}  // namespace beamwisp
