#include "VorlanexUI/Flat/VorlanexComponents.hpp"

#include "VorlanexUI/Theme/VorlanexThemeColor.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <vector>

namespace vorlanex {
namespace {

using namespace VorlanexComponents;

TEST(VorlanexComponentsTest, SectionTitlesAreFullUpperCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"recent sessions", "RECENT SESSIONS"},
        {"straße", "STRASSE"},  // one letter becomes two
        {"été", "ÉTÉ"},
        {"istanbul", "ISTANBUL"},  // no Turkish dotted capital, whatever the locale
        {"", ""},
    };
    for (const auto& [title, shown] : cases) {
        SCOPED_TRACE(title);
        EXPECT_EQ(sectionTitle(QString::fromUtf8(title)), QString::fromUtf8(shown));
    }
}

TEST(VorlanexComponentsTest, PillColours) {
    const QColor accent = hexColor(0xD97706);
    const QColor secondary = hexColor(0x6B7280);
    const QColor primary = hexColor(0x111827);
    const auto tinted = pill(true, accent, secondary, primary);
    EXPECT_EQ(tinted.foreground, accent);
    EXPECT_EQ(tinted.background.rgb(), accent.rgb());
    EXPECT_NEAR(tinted.background.alphaF(), 0.12, 0.002);
    const auto plain = pill(false, accent, secondary, primary);
    EXPECT_EQ(plain.foreground, secondary);
    EXPECT_EQ(plain.background.rgb(), primary.rgb());
    EXPECT_NEAR(plain.background.alphaF(), 0.12, 0.002);
}

TEST(VorlanexComponentsTest, HaloAndCheckMarkLooks) {
    EXPECT_EQ(pulseHalo(false), (Look{0.5, 0.9}));  // the dot's size behind it
    EXPECT_EQ(pulseHalo(true), (Look{1.0, 0.0}));   // twice its size, gone
    EXPECT_EQ(checkPop(false), (Look{0.2, 0.0}));
    EXPECT_EQ(checkPop(true), (Look{1.0, 1.0}));
}

TEST(VorlanexComponentsTest, AppearDelaysStopAtTwelve) {
    const std::pair<int, double> cases[] = {{0, 0}, {5, 0.2}, {12, 0.48}, {13, 0.48}, {40, 0.48}, {-3, 0}};
    for (const auto& [index, delay] : cases) {
        SCOPED_TRACE(index);
        EXPECT_NEAR(appearDelay(index), delay, 1e-9);
    }
    EXPECT_EQ(appear(false, false), (AppearLook{0, 10}));
    EXPECT_EQ(appear(true, false), (AppearLook{1, 0}));
    EXPECT_EQ(appear(false, true), (AppearLook{1, 0}));  // reduce motion: there at once
}

TEST(VorlanexComponentsTest, RollDirection) {
    EXPECT_EQ(rollDirection(9, 10), 1);
    EXPECT_EQ(rollDirection(10, 9), -1);
    EXPECT_EQ(rollDirection(3, 3), 0);
}

// The check mark's timing runs on a recording scheduler: what is planned, and when it runs.
class CheckPopStateTest : public testing::Test {
protected:
    struct Planned {
        double seconds;
        std::function<void()> action;
    };
    std::vector<Planned> planned;
    VorlanexCheckPopState state{[this](double seconds, std::function<void()> action) {
        planned.push_back({seconds, std::move(action)});
    }};
};

TEST_F(CheckPopStateTest, TheStartingValueDoesNotPop) {
    state.setTrigger(4);  // the value the view is made with
    state.appear();
    EXPECT_FALSE(state.shown());
    EXPECT_TRUE(planned.empty());
    state.setTrigger(4);  // no change
    EXPECT_FALSE(state.shown());
}

TEST_F(CheckPopStateTest, EachChangeShowsAndAHideIsNeverCalledOff) {
    state.appear();
    QSignalSpy shown(&state, &VorlanexCheckPopState::shownChanged);
    state.setTrigger(1);
    EXPECT_TRUE(state.shown());
    ASSERT_EQ(planned.size(), 1u);
    EXPECT_DOUBLE_EQ(planned[0].seconds, 1.2);

    state.setTrigger(2);  // 0.5 s later: still shown, a second hide planned
    EXPECT_TRUE(state.shown());
    ASSERT_EQ(planned.size(), 2u);

    planned[0].action();  // the first change's hide still comes at 1.2 s
    EXPECT_FALSE(state.shown());
    planned[1].action();
    EXPECT_FALSE(state.shown());
    EXPECT_EQ(shown.count(), 2);  // shown once, hidden once

    state.setTrigger(3);
    EXPECT_TRUE(state.shown());
}

}  // namespace
}  // namespace vorlanex
