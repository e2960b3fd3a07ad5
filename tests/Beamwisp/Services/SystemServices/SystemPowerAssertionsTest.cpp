/*
 * Follows assertions from the engine through the provider to the services that hold them. A system
 * assertion becomes a lock at logind on the system bus, and a display assertion becomes a cookie
 * at the screen saver service on the session bus. Withdrawing the request must leave both services
 * empty, and a refusal must yield no assertion and one logged line.
 */
#include "Beamwisp/Services/SystemServices/SystemPowerAssertions.hpp"

#include "BeamwispKit/Power/AssertionEngine.hpp"
#include "support/Linux/FakeCookieInhibitor.hpp"
#include "support/Linux/FakeLogind.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

using test::FakeCookieInhibitor;
using test::FakeLogind;
using test::PrivateBus;

class SystemPowerAssertionsTest : public ::testing::Test {
protected:
    PrivateBus systemDaemon;
    PrivateBus sessionDaemon;
    FakeLogind logind{systemDaemon};
    FakeCookieInhibitor screenSaver{sessionDaemon, DesktopInhibitService::screenSaver()};
    Bus system = systemDaemon.connect();
    Bus session = sessionDaemon.connect();
    // Is given pointers to both connections, so they are declared above it and destroyed after it.
    PowerInhibitors inhibitors{&system, &session, "Beamwisp", test::patience};
    std::vector<std::string> logged;
    // The logging callback writes to `logged` through `this`, so that vector must be declared
    // before the provider and outlive it.
    std::shared_ptr<SystemPowerAssertions> provider = std::make_shared<SystemPowerAssertions>(
        inhibitors, [this](const std::string& line) { logged.push_back(line); });
};

// The engine's assertion with its details is one lock that names the program and says why, asked
// for once: logind cannot change a lock's reason, so details given after it would cost a second.
TEST_F(SystemPowerAssertionsTest, TheEnginesAssertionBecomesOneLockWithNameAndDetails) {
    AssertionEngine engine(provider);
    engine.apply(AssertionRequest{AssertionKind::system, "Beamwisp", "Session for 30 minutes"});
    ASSERT_TRUE(logind.waitUntil(
        [](const auto& list) { return list.size() == 1 && list[0].why == "Beamwisp: Session for 30 minutes"; }));
    EXPECT_EQ(logind.inhibitors()[0].who, "Beamwisp");
    // The list above shows only the locks held now. The history would also reveal a lock taken
    // first without details and then replaced.
    EXPECT_EQ(logind.history(), std::vector<std::string>{"take Beamwisp: Session for 30 minutes"});
    // A system assertion must not keep the display on, so the screen saver service has been given
    // no cookie yet.
    EXPECT_TRUE(screenSaver.cookies().empty());

    engine.apply(AssertionRequest{AssertionKind::display, "Beamwisp", "Session for 30 minutes"});
    EXPECT_TRUE(screenSaver.waitUntil([](const auto& list) { return list.size() == 1; }));

    engine.apply(std::nullopt);
    EXPECT_TRUE(logind.waitUntil([](const auto& list) { return list.empty(); }));
    EXPECT_TRUE(screenSaver.waitUntil([](const auto& list) { return list.empty(); }));
    EXPECT_TRUE(logged.empty());
}

TEST_F(SystemPowerAssertionsTest, ARefusalIsLoggedOnceAndGivesNoAssertion) {
    logind.refuseInhibit(true);
    EXPECT_EQ(provider->create(AssertionKind::system, "Beamwisp"), std::nullopt);
    ASSERT_EQ(logged.size(), 1u);
    // The line holds both the name of the D-Bus error and its text.
    EXPECT_EQ(logged[0], "Inhibit failed (org.freedesktop.DBus.Error.AccessDenied: Permission denied)");
}

// Empty details add no separator, and a colon inside the details is kept as it is.
TEST(SystemPowerAssertionsWhyTest, DetailsFollowTheNameAfterAColon) {
    EXPECT_EQ(SystemPowerAssertions::why("Beamwisp", ""), "Beamwisp");
    EXPECT_EQ(SystemPowerAssertions::why("Beamwisp", "Rule: Plugged in"), "Beamwisp: Rule: Plugged in");
}

}  // namespace
}  // namespace beamwisp
