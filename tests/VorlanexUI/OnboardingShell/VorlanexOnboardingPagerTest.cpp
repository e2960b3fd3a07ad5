/*
 * Checks the pager, a plain value made of a page count, a page and the direction of the last move,
 * and the motion derived from that direction. Creation and go() clamp the page into range, while
 * next() and back() report whether they moved. A call that does not change the page must leave the
 * direction alone too, because the direction decides from which side a page slides in. Several
 * tests compare whole pagers for that reason.
 */
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingPager.hpp"
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingMotion.hpp"

#include <gtest/gtest.h>

namespace vorlanex {
namespace {

using Pager = VorlanexOnboardingPager;
using Action = Pager::Action;
using Direction = Pager::Direction;
using Key = Pager::Key;

// The count is raised to at least 1 before the page is clamped to 0 up to count - 1. No pages with
// page 5 thus gives one page and index 0, and page 9 of 3 gives 2.
TEST(VorlanexOnboardingPagerTest, CreationClampsCountAndPage) {
    struct Case {
        const char* name;
        int count, page, expectedCount, expectedPage;
    };
    for (const auto& c : {Case{"no pages", 0, 5, 1, 0}, Case{"before the first", 3, -2, 3, 0},
                          Case{"past the last", 3, 9, 3, 2}, Case{"negative count", -4, 1, 1, 0}}) {
        SCOPED_TRACE(c.name);
        const Pager pager(c.count, c.page);
        EXPECT_EQ(pager.pageCount, c.expectedCount);
        EXPECT_EQ(pager.page, c.expectedPage);
        EXPECT_EQ(pager.direction, Direction::forward);
    }
}

TEST(VorlanexOnboardingPagerTest, ClampUsesAtLeastOnePage) {
    struct Case {
        const char* name;
        int index, count, expected;
    };
    for (const auto& c : {Case{"no pages", 7, 0, 0}, Case{"negative index", -1, 4, 0}, Case{"last index", 3, 4, 3},
                          Case{"past the end", 4, 4, 3}}) {
        SCOPED_TRACE(c.name);
        // A count of 0 is taken as 1, so index 7 becomes 0 instead of the upper bound falling to
        // -1.
        EXPECT_EQ(Pager::clamp(c.index, c.count), c.expected);
    }
}

TEST(VorlanexOnboardingPagerTest, OnePageIsFirstAndLastAndDoesNotMove) {
    Pager pager(1, 0);
    EXPECT_TRUE(pager.isFirst());
    EXPECT_TRUE(pager.isLast());
    EXPECT_FALSE(pager.canGoBack());
    EXPECT_FALSE(pager.canGoForward());
    EXPECT_FALSE(pager.next());
    EXPECT_FALSE(pager.back());
    // Comparing with a new pager also covers the direction, which the two refused steps must not
    // touch.
    EXPECT_EQ(pager, Pager(1, 0));
    // The position is counted from one, the page index from zero.
    EXPECT_EQ(pager.position(), std::make_pair(1, 1));
}

TEST(VorlanexOnboardingPagerTest, StepsKeepTheDirectionAtTheEnds) {
    Pager pager(3, 1);
    EXPECT_TRUE(pager.back());
    EXPECT_EQ(pager.page, 0);
    EXPECT_EQ(pager.direction, Direction::backward);
    EXPECT_FALSE(pager.back());
    EXPECT_EQ(pager.direction, Direction::backward);

    pager = Pager(3, 2);
    // Set by hand, since a new pager starts out forward: otherwise a direction that was kept would
    // look the same as one set by next().
    pager.direction = Direction::backward;
    EXPECT_FALSE(pager.next());  // on the last page: nothing changes, the direction included
    EXPECT_EQ(pager.page, 2);
    EXPECT_EQ(pager.direction, Direction::backward);
    EXPECT_EQ(pager.position(), std::make_pair(3, 3));
}

TEST(VorlanexOnboardingPagerTest, GoClampsAndSetsTheDirectionOnlyOnAChange) {
    Pager pager(3, 0);
    // 10 is clamped to 2 first, and the direction comes from comparing that with the old page 0.
    pager.go(10);
    EXPECT_EQ(pager.page, 2);
    EXPECT_EQ(pager.direction, Direction::forward);
    pager.go(0);
    EXPECT_EQ(pager.page, 0);
    EXPECT_EQ(pager.direction, Direction::backward);
    pager.go(-5);  // clamps to where it is
    EXPECT_EQ(pager.direction, Direction::backward);
    pager.go(2);
    pager.direction = Direction::backward;
    pager.go(2);  // already there: the direction stays
    Pager expected(3, 2);
    expected.direction = Direction::backward;
    EXPECT_EQ(pager, expected);
}

// Return and Right agree until the last page, where Return finishes and Right does nothing. With a
// single page that is already the case on page 0. Escape dismisses on each of them.
TEST(VorlanexOnboardingPagerTest, KeyMappingByPosition) {
    struct Case {
        const char* name;
        int count, page;
        Action left, right, enter, escape;
    };
    for (const auto& c : {
             Case{"first", 3, 0, Action::none, Action::next, Action::next, Action::dismiss},
             Case{"middle", 3, 1, Action::back, Action::next, Action::next, Action::dismiss},
             Case{"last", 3, 2, Action::back, Action::none, Action::finish, Action::dismiss},
             Case{"only", 1, 0, Action::none, Action::none, Action::finish, Action::dismiss},
         }) {
        SCOPED_TRACE(c.name);
        const Pager pager(c.count, c.page);
        EXPECT_EQ(pager.action(Key::leftArrow), c.left);
        EXPECT_EQ(pager.action(Key::rightArrow), c.right);
        EXPECT_EQ(pager.action(Key::returnKey), c.enter);
        EXPECT_EQ(pager.action(Key::escape), c.escape);
        for (const Key key : Pager::allKeys) {
            // A true second argument switches off monitoring for every key. With false only Return
            // is held back, although action() has an answer for it: in the shell, Return presses
            // the footer's button, and acting on it here too would handle one press twice.
            EXPECT_EQ(pager.monitoredAction(key, true), Action::none);
            EXPECT_EQ(pager.monitoredAction(key, false), key == Key::returnKey ? Action::none : pager.action(key));
        }
    }
}

// The number of pending permissions counts only if the first argument is true, that is, on the
// page that shows them.
TEST(VorlanexOnboardingPagerTest, ContinueIsPlainOnlyWhilePermissionsArePending) {
    EXPECT_TRUE(Pager::continueIsPrimary(true, 0));
    EXPECT_FALSE(Pager::continueIsPrimary(true, 2));
    EXPECT_TRUE(Pager::continueIsPrimary(false, 2));
}

// A new page comes in from 24 on the side the move goes towards, so the sign flips with the
// direction. Reduced motion removes the offset and swaps the spring for a short ease.
TEST(VorlanexOnboardingMotionTest, OffsetAndCurveFollowReduceMotion) {
    EXPECT_EQ(VorlanexOnboardingMotion::insertionOffset(Direction::forward, false), 24);
    EXPECT_EQ(VorlanexOnboardingMotion::insertionOffset(Direction::backward, false), -24);
    EXPECT_EQ(VorlanexOnboardingMotion::insertionOffset(Direction::forward, true), 0);
    EXPECT_EQ(VorlanexOnboardingMotion::insertionOffset(Direction::backward, true), 0);
    EXPECT_EQ(VorlanexOnboardingMotion::curve(false), SoftMotionCurve(SoftSpring{0.3, 0.85}));
    EXPECT_EQ(VorlanexOnboardingMotion::curve(true), SoftMotionCurve(SoftEaseInOut{0.15}));
}

}  // namespace
}  // namespace vorlanex
