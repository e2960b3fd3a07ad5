#include "Beamwisp/Views/AgentViews/TerminalActivation.hpp"

#include "Linux/Processes/ProcessTable.hpp"
#include "support/Linux/FakeWindowManager.hpp"
#include "support/Linux/TestProcess.hpp"
#include "support/Linux/XvfbDisplay.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

// An agent running in the stand-in terminal's shell: the walk from the shell, which owns no
// window, reaches the terminal and asks the window manager for its topmost window.
TEST(TerminalActivationX11Test, TheAgentsTerminalIsBroughtForward) {
    test::XvfbDisplay display;
    test::FakeWindowManager manager(display.name());
    manager.takeRequests();
    test::TestProcess terminal({"env", "DISPLAY=" + display.name(), STAND_IN_TERMINAL});
    std::int32_t shell = 0;
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::istringstream(terminal.readyLine()) >> shell >> first >> second;
    manager.manage({first, second}, std::vector<std::uint32_t>{second, first});

    DesktopAppWindows windows(display.name());
    const ProcessTable processes;
    EXPECT_TRUE(activateTerminal(shell, processes, windows));
    const auto request = manager.nextActivationRequest(test::patience);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->window, first);
    EXPECT_EQ(request->source, 2u);
}

TEST(TerminalActivationX11Test, WithoutADisplayNothingIsActivated) {
    DesktopAppWindows windows(std::nullopt);
    EXPECT_FALSE(windows.activate(1234));
    windows.beep();
}

}  // namespace
}  // namespace beamwisp
