/*
 * Checks which onboarding action, if any, a key press leads to. Each case pairs a page of a
 * three-page pager with a described key press, and decide() is called on plain values, so no
 * window or event is needed. An expected nullopt means the monitor does not act on the key. Most
 * cases start from a press that would act and change one condition, so the result can be traced to
 * that condition.
 */
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingKeyMonitor.hpp"

#include <gtest/gtest.h>

namespace vorlanex {
namespace {

using Action = VorlanexOnboardingPager::Action;
using Focus = VorlanexOnboardingKeyPress::Focus;

// The window and popup flags keep the struct's own defaults here. The cases that need other values
// change them on the returned copy.
VorlanexOnboardingKeyPress press(int key, Qt::KeyboardModifiers modifiers = {}, Focus focus = Focus::other) {
    VorlanexOnboardingKeyPress press;
    press.key = key;
    press.modifiers = modifiers;
    press.focus = focus;
    return press;
}

TEST(VorlanexOnboardingKeyMonitorTest, DecidesByKeyPageFocusAndModifiers) {
    struct Case {
        const char* name;
        int page;
        bool escapeDismisses;
        VorlanexOnboardingKeyPress press;
        std::optional<Action> expected;
    };
    // Right on the middle page would give next, so a nullopt can only come from the window flag.
    const VorlanexOnboardingKeyPress otherWindow = [] {
        auto p = press(Qt::Key_Right);
        p.ownWindow = false;
        return p;
    }();
    const VorlanexOnboardingKeyPress inactive = [] {
        auto p = press(Qt::Key_Right);
        p.windowIsActive = false;
        return p;
    }();
    // Escape would dismiss here, as the case allows it, so a nullopt can only come from the open
    // popup.
    const VorlanexOnboardingKeyPress popup = [] {
        auto p = press(Qt::Key_Escape);
        p.modalPopupOpen = true;
        return p;
    }();
    // Return gives nothing, although the pager maps it to next on this page. Shift, Control, Alt
    // and Meta each cancel the action, but the keypad modifier only tells where the key sits and
    // is ignored. A focused text input keeps both arrows and Escape for itself, an arrow control
    // such as a slider only the arrows.
    const Case cases[] = {
        {"right in the middle", 1, true, press(Qt::Key_Right), Action::next},
        {"left in the middle", 1, true, press(Qt::Key_Left), Action::back},
        {"left on the first page", 0, true, press(Qt::Key_Left), std::nullopt},
        {"right on the last page", 2, true, press(Qt::Key_Right), std::nullopt},
        {"escape", 0, true, press(Qt::Key_Escape), Action::dismiss},
        {"escape that doesn't dismiss", 1, false, press(Qt::Key_Escape), std::nullopt},
        {"return", 1, true, press(Qt::Key_Return), std::nullopt},
        {"another key", 1, true, press(Qt::Key_Space), std::nullopt},
        {"shift", 1, true, press(Qt::Key_Right, Qt::ShiftModifier), std::nullopt},
        {"control", 1, true, press(Qt::Key_Left, Qt::ControlModifier), std::nullopt},
        {"alt", 1, true, press(Qt::Key_Escape, Qt::AltModifier), std::nullopt},
        {"super", 1, true, press(Qt::Key_Right, Qt::MetaModifier), std::nullopt},
        {"keypad arrow", 1, true, press(Qt::Key_Right, Qt::KeypadModifier), Action::next},
        {"text input, arrow", 1, true, press(Qt::Key_Left, {}, Focus::text), std::nullopt},
        {"text input, escape", 1, true, press(Qt::Key_Escape, {}, Focus::text), std::nullopt},
        {"slider, arrow", 1, true, press(Qt::Key_Right, {}, Focus::arrowControl), std::nullopt},
        {"slider, escape", 1, true, press(Qt::Key_Escape, {}, Focus::arrowControl), Action::dismiss},
        {"another window", 1, true, otherWindow, std::nullopt},
        {"inactive window", 1, true, inactive, std::nullopt},
        {"modal popup", 1, true, popup, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Page 0 is the first and page 2 the last of three. Where the pager has no action, as for
        // Left on page 0, the result is nullopt.
        EXPECT_EQ(VorlanexOnboardingKeyMonitor::decide({3, c.page}, c.escapeDismisses, c.press), c.expected);
    }
}

}  // namespace
}  // namespace vorlanex
