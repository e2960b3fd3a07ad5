#include "Beamwisp/Views/Panel/PanelScroll.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace beamwisp {
namespace {

// A viewport of 300 over 1000 of content: offsets run from 0 to 700.
TEST(PanelScrollTest, KeysMoveByALineAPageOrToAnEndAndNoFurther) {
    struct Case {
        const char* name;
        int key;
        int modifiers;
        double offset;
        std::optional<double> to;
    };
    const Case cases[] = {
        {"down a line", Qt::Key_Down, Qt::NoModifier, 100, 140},
        {"up a line", Qt::Key_Up, Qt::NoModifier, 100, 60},
        {"up a line, no further than the top", Qt::Key_Up, Qt::NoModifier, 10, 0},
        {"down a page keeps a line in view", Qt::Key_PageDown, Qt::NoModifier, 100, 360},
        {"down a page, no further than the end", Qt::Key_PageDown, Qt::NoModifier, 600, 700},
        {"up a page", Qt::Key_PageUp, Qt::NoModifier, 400, 140},
        {"home", Qt::Key_Home, Qt::NoModifier, 400, 0},
        {"end", Qt::Key_End, Qt::NoModifier, 0, 700},
        {"the keypad's arrows", Qt::Key_Down, Qt::KeypadModifier, 0, 40},
        // Left to whatever else takes them.
        {"with a modifier", Qt::Key_Down, Qt::ShiftModifier, 100, std::nullopt},
        {"another key", Qt::Key_Space, Qt::NoModifier, 100, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PanelScroll::forKey(c.key, c.modifiers, c.offset, 300, 1000), c.to);
    }
    // While everything shows, no key scrolls.
    EXPECT_EQ(PanelScroll::forKey(Qt::Key_End, Qt::NoModifier, 0, 300, 300), std::nullopt);
    // A viewport shorter than a line still pages by one.
    EXPECT_EQ(PanelScroll::forKey(Qt::Key_PageDown, Qt::NoModifier, 0, 30, 1000), 40);
    // What the view calls: none is undefined to it.
    PanelScroll scroll;
    EXPECT_EQ(scroll.offsetForKey(Qt::Key_End, Qt::NoModifier, 0, 300, 1000), QVariant(700.0));
    EXPECT_FALSE(scroll.offsetForKey(Qt::Key_Space, Qt::NoModifier, 0, 300, 1000).isValid());
}

// The span of the control that takes the focus comes into view, the offset moving as little as it
// must.
TEST(PanelScrollTest, TheFocusedSpanComesIntoView) {
    struct Case {
        const char* name;
        double top, bottom, offset, to;
    };
    const Case cases[] = {
        {"in view: stays", 150, 180, 100, 100},
        {"below: its bottom at the viewport's", 500, 530, 100, 230},
        {"above: its top at the viewport's", 40, 70, 100, 40},
        {"taller than the viewport: its top", 200, 800, 0, 200},
        {"at the end: no further than the content", 990, 1000, 0, 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PanelScroll::revealing(c.top, c.bottom, c.offset, 300, 1000), c.to);
    }
}

}  // namespace
}  // namespace beamwisp
