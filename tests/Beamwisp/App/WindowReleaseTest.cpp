/*
 * Checks that the callback given to WindowRelease runs once `delay` seconds after the last shown
 * window closes, and only if a window was shown since the previous run. Time moves by hand: `at`
 * advances the clock and then reports the window state, while `releasesBy` advances it and reads
 * the count the callback keeps. Times must therefore not go backwards within a test.
 */
#include "Beamwisp/App/WindowRelease.hpp"

#include "support/Beamwisp/ManualWallClock.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace beamwisp {
namespace {

// Windows shown and closed at given seconds on a clock that moves by hand.
class WindowReleaseTest : public ::testing::Test {
protected:
    // Declared before `release`, whose constructor takes the clock.
    test::ManualWallClock clock{Date{700'000'000}};
    int releases = 0;
    WindowRelease release{clock, [this] { ++releases; }};

    // Moves the clock to `second` after the start, then tells whether a window is shown.
    void at(double second, bool anyShown) {
        // The clock moves first, so a release that falls due on the way runs before the new report
        // arrives.
        clock.advanceTo(Date{700'000'000 + second});
        release.windowsChanged(anyShown);
    }
    // The releases by `second` after the start.
    int releasesBy(double second) {
        clock.advanceTo(Date{700'000'000 + second});
        return releases;
    }
};

TEST_F(WindowReleaseTest, ReleasesOnceTheLastWindowHasStayedClosedForTheDelay) {
    at(0, true);
    at(5, false);
    EXPECT_TRUE(release.isPending());
    EXPECT_EQ(releasesBy(5 + WindowRelease::delay - 0.5), 0);
    EXPECT_EQ(releasesBy(5 + WindowRelease::delay), 1);
    EXPECT_FALSE(release.isPending());
    EXPECT_EQ(releasesBy(1000), 1) << "once for each closing";
}

TEST_F(WindowReleaseTest, AWindowShownInTheMeantimePutsTheReleaseOffUntilTheNextClosing) {
    at(0, true);
    at(5, false);
    at(20, true);
    EXPECT_FALSE(release.isPending());
    EXPECT_EQ(releasesBy(200), 0) << "a window is still shown";
    at(200, false);
    EXPECT_EQ(releasesBy(200 + WindowRelease::delay), 1);
}

TEST_F(WindowReleaseTest, NothingIsReleasedWhenNoWindowWasShownSinceTheLastRelease) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, bool>> reports;
        int releases;
    };
    // In the last row the closing at 1 has been released by the time 100 is reported as shown, so
    // the closing at 101 starts a second wait and the count ends at 2.
    const std::vector<Case> cases{
        {"windows hidden at start, none ever shown", {{0, false}, {10, false}}, 0},
        {"hidden again after the release", {{0, true}, {1, false}, {100, false}, {101, false}}, 1},
        {"shown again after the release", {{0, true}, {1, false}, {100, true}, {101, false}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ManualWallClock ownClock{Date{0}};
        int count = 0;
        WindowRelease own{ownClock, [&count] { ++count; }};
        for (const auto& [second, shown] : c.reports) {
            ownClock.advanceTo(Date{second});
            own.windowsChanged(shown);
        }
        ownClock.advanceTo(Date{1000});
        EXPECT_EQ(count, c.releases);
    }
}

TEST_F(WindowReleaseTest, AnotherHiddenWindowDoesNotPutTheReleaseOff) {
    at(0, true);
    at(5, false);
    // The wait still counts from 5, not from 20.
    at(20, false);  // a second window, hidden meanwhile
    EXPECT_EQ(releasesBy(5 + WindowRelease::delay), 1);
}

}  // namespace
}  // namespace beamwisp
