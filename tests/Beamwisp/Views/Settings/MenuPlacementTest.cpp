#include "Beamwisp/Views/Settings/MenuPlacement.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

// A menu 220 wide with a submenu 230 wide, opened from a button whose trailing edge is the anchor.
TEST(MenuPlacementTest, TheMenuMovesOnlyAsFarAsLetsItsSubmenuOpenBesideIt) {
    struct Case {
        const char* name;
        double anchor, windowWidth, leadingEdge;
    };
    const Case cases[] = {
        {"room on the leading side: at the anchor", 628, 660, 408},
        {"room on the trailing side: at the anchor", 240, 800, 20},
        // The rule editor's sheet: at the anchor, the submenu has room on neither side.
        {"moved trailing, just enough for the submenu before it", 428, 460, 229},
        {"moved leading, just enough for the submenu after it", 260, 460, 11},
        {"no room for both side by side: at the anchor", 388, 420, 168},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MenuPlacement::leadingEdge(c.anchor, 220, 230, c.windowWidth), c.leadingEdge);
    }
}

}  // namespace
}  // namespace beamwisp
