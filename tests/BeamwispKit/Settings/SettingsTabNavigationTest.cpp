/*
 * Checks how a settings tab is picked by a relative step and by a typed digit, each through a
 * table of cases run against one static function. Steps are held at the first and last tab and
 * don't wrap, while a character that names no tab gives no value. Tabs count from zero in both,
 * and with no tabs a step still gives 0.
 */
#include "BeamwispKit/Settings/SettingsTabNavigation.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace beamwisp;

namespace {

struct StepCase {
    const char* name;
    long long from;
    long long by;
    long long count;
    long long tab;
};

struct DigitCase {
    const char* name;
    const char* character;
    long long count;
    std::optional<long long> tab;
};

}  // namespace

TEST(SettingsTabNavigationTest, StepsStayWithinTheTabs) {
    // Its negation still fits a long long, but huge + huge and -huge + -huge do not, so step can't
    // just add and then limit the sum.
    constexpr long long huge = std::numeric_limits<long long>::max();
    const StepCase cases[] = {
        {"one to the right", 2, 1, 6, 3},
        {"one to the left", 2, -1, 6, 1},
        {"right from the last tab stays", 5, 1, 6, 5},
        {"left from the first tab does not wrap", 0, -1, 6, 0},
        {"five to the left from the second", 1, -5, 6, 0},
        {"no tabs", 3, 1, 0, 0},
        {"a negative count", 3, 1, -2, 0},
        {"one tab", 0, 4, 1, 0},
        {"a step that would overflow", huge, huge, 6, 5},
        {"a step that would underflow", -huge, -huge, 6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SettingsTabNavigation::step(c.from, c.by, c.count), c.tab);
    }
}

TEST(SettingsTabNavigationTest, DigitsOfAnyScriptSelectATab) {
    // A digit n gives n - 1 when n lies from 1 to count: 9 gives 8 with twelve tabs and nothing
    // with five. The rows for "0" and "12" use twelve tabs so that too few tabs can't be the
    // reason they are refused.
    const DigitCase cases[] = {
        {"1 is the first tab", "1", 6, 0},
        {"6 is the last of six", "6", 6, 5},
        {"7 with six tabs", "7", 6, std::nullopt},
        {"9 with five tabs", "9", 5, std::nullopt},
        {"9 with twelve tabs", "9", 12, 8},
        {"0 never selects", "0", 12, std::nullopt},
        {"Arabic-Indic three", "\u0663", 6, 2},
        {"Devanagari two", "\u0968", 6, 1},
        {"fullwidth four", "\uFF14", 6, 3},
        {"a circled two is a whole number", "\u2461", 6, 1},
        {"one half is no whole number", "\u00BD", 6, std::nullopt},
        {"a letter", "a", 6, std::nullopt},
        {"two digits are two characters", "12", 12, std::nullopt},
        {"empty", "", 6, std::nullopt},
        {"a digit with a combining mark is no digit key", "3\u0301", 6, std::nullopt},
        {"no tabs", "1", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SettingsTabNavigation::index(c.character, c.count), c.tab);
    }
}
