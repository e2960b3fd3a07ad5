#include "Linux/Desktop/X11AppWindows.hpp"

#include "support/Linux/FakeWindowManager.hpp"
#include "support/Linux/TestProcess.hpp"
#include "support/Linux/XvfbDisplay.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

// The stand-in terminal on the test's display, and what it says of itself.
struct StandInTerminal {
    explicit StandInTerminal(const std::string& display) : process({"env", "DISPLAY=" + display, STAND_IN_TERMINAL}) {
        std::istringstream words(process.readyLine());
        words >> shell >> first >> second;
    }
    test::TestProcess process;
    std::int32_t shell = 0;
    std::uint32_t first = 0;
    std::uint32_t second = 0;
};

class X11AppWindowsTest : public ::testing::Test {
protected:
    test::XvfbDisplay display;
    test::FakeWindowManager manager{display.name()};
    StandInTerminal terminal{display.name()};
    std::unique_ptr<X11AppWindows> windows = X11AppWindows::open(display.name());
};

TEST_F(X11AppWindowsTest, TheTopmostManagedWindowOfTheProcessIsActivatedAsByAPager) {
    ASSERT_TRUE(windows);
    manager.takeRequests();
    const auto other = manager.makeWindow(9999);
    // The second window is above the first, and another process's window above both.
    manager.manage({terminal.first, other, terminal.second},
                   std::vector<std::uint32_t>{terminal.first, terminal.second, other});
    const std::int32_t pid = static_cast<std::int32_t>(terminal.process.pid());
    EXPECT_EQ(windows->topmostWindow(pid), terminal.second);
    ASSERT_TRUE(windows->activate(pid));
    const auto request = manager.nextActivationRequest(test::patience);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->window, terminal.second);
    EXPECT_EQ(request->source, 2u);

    // Restacked, the first is the one; without a stacking order, the last managed one.
    manager.manage({terminal.first, other, terminal.second},
                   std::vector<std::uint32_t>{terminal.second, terminal.first});
    EXPECT_EQ(windows->topmostWindow(pid), terminal.first);
    manager.manage({terminal.second, terminal.first, other}, std::nullopt);
    EXPECT_EQ(windows->topmostWindow(pid), terminal.first);
}

TEST_F(X11AppWindowsTest, AProcessWithoutManagedWindowsIsNotActivatedAndTheBellRings) {
    ASSERT_TRUE(windows);
    manager.takeRequests();
    const std::int32_t pid = static_cast<std::int32_t>(terminal.process.pid());
    // Its windows exist but the window manager manages none of them; the shell owns none at all.
    manager.manage({manager.makeWindow(9999)}, std::vector<std::uint32_t>{});
    EXPECT_FALSE(windows->activate(pid));
    EXPECT_FALSE(windows->activate(terminal.shell));
    EXPECT_FALSE(windows->activate(0));
    EXPECT_TRUE(windows->beep());
    // Managed, it is activated, and its request is the first that came: the refusals sent none.
    manager.manage({terminal.first}, std::vector<std::uint32_t>{terminal.first});
    ASSERT_TRUE(windows->activate(pid));
    const auto request = manager.nextActivationRequest(test::patience);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->window, terminal.first);
}

TEST(X11AppWindowsOpenTest, NoDisplayNoWindows) { EXPECT_FALSE(X11AppWindows::open(":4095")); }

}  // namespace
}  // namespace beamwisp
