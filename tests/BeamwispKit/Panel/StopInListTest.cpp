/*
 * Checks the list of stop-in minutes on its way between typed text, stored values and a clean
 * list. Both parsing and loading sanitize what they read; if nothing is left, parsing gives no
 * list and loading gives the default. Formatting does not sanitize.
 */
#include "BeamwispKit/Panel/StopInList.hpp"

#include "BeamwispKit/Panel/PanelDefaults.hpp"
#include "Foundation/UserDefaults.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;
using Minutes = std::vector<long long>;

struct StopInSanitizeCase {
    const char* name;
    Minutes input;
    Minutes output;
};
// In the first row 0 and 20000 are out of range and one 15 is a repeat, leaving 5, 15, 30, 45, 60.
// Sorting must come before the cut to four: cutting in input order would keep 60 and lose 5.
const StopInSanitizeCase kStopInSanitize[] = {
    {"ascending, unique, the smallest four", {60, 15, 15, 0, 20000, 30, 45, 5}, {5, 15, 30, 45}},
    {"seven days is the largest kept", {10080, 10081, -1, 1}, {1, 10080}},
    {"nothing usable", {0, -15, 10081}, {}},
    {"empty", {}, {}},
};

TEST(StopInListTest, Sanitize) {
    for (const auto& c : kStopInSanitize) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StopInList::sanitize(c.input), c.output);
    }
}

struct StopInParseCase {
    const char* name;
    const char* text;
    std::optional<Minutes> minutes;
};
// Commas and semicolons separate pieces but a space does not, so "2h 30m" is one piece of 150
// minutes. A bare number counts as minutes, which makes "15" and "15m" repeats.
const StopInParseCase kParse[] = {
    {"mixed separators and an empty piece", "15m; 1h, ,2h 30m", Minutes{15, 60, 150}},
    {"sanitized: sorted, repeats dropped", "1h;15;15m", Minutes{15, 60}},
    {"tabs around a piece", "\t45\t", Minutes{45}},
    {"empty text", "", std::nullopt},
    {"separators only", ", ;", std::nullopt},
    {"one bad piece spoils the list", "15, soon", std::nullopt},
    {"nothing survives sanitizing", "20000", std::nullopt},
};

TEST(StopInListTest, Parse) {
    for (const auto& c : kParse) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StopInList::parse(c.text), c.minutes);
    }
}

TEST(StopInListTest, FormatIsReadBackByParse) {
    // Reading back gives the same list only because this one is already ascending, without repeats
    // and no longer than four.
    const Minutes minutes = {15, 60, 90, 1440};
    EXPECT_EQ(StopInList::format(minutes), "15m, 1h, 1h 30m, 24h");
    EXPECT_EQ(StopInList::parse(StopInList::format(minutes)), minutes);
    EXPECT_EQ(StopInList::format(Minutes{}), "");
    // Values below zero are written as 0m instead of being dropped, so the text keeps one piece
    // for each entry.
    EXPECT_EQ(StopInList::format(Minutes{0, -5, 59}), "0m, 0m, 59m");
}

struct StopInLoadCase {
    const char* name;
    std::optional<PropertyListValue> stored;
    Minutes loaded;
};
const std::vector<StopInLoadCase> kStopInLoad = {
    {"nothing stored reads the registered list", std::nullopt, {15, 30, 60}},
    {"stored empty list", PropertyListValue::Array{}, {15, 30, 60}},
    // What reads as no list is StoredMinuteList's rule; any such value falls back alike.
    {"a list that does not read", PropertyListValue::Array{45, "x", 90}, {15, 30, 60}},
    {"stored list is sanitized", PropertyListValue::Array{500, 45, 45}, {45, 500}},
    {"only unusable values", PropertyListValue::Array{0, 20000}, {15, 30, 60}},
};

TEST(StopInListTest, Load) {
    for (const auto& c : kStopInLoad) {
        SCOPED_TRACE(c.name);
        NotificationCenter center;
        const auto defaults = UserDefaults::inMemory(center);
        defaults->registerDefaults(PanelDefaults::registration());
        if (c.stored) defaults->set("beamwisp.panel.stopIn", *c.stored);
        EXPECT_EQ(StopInList::load(*defaults), c.loaded);
        EXPECT_EQ(defaults->hasStoredValue("beamwisp.panel.stopIn"), c.stored.has_value()) << "load must not write";
    }
}

TEST(StopInListTest, LoadWithoutRegistrationReadsTheDefault) {
    // Nothing is registered here, so the default list has to come from loading itself.
    NotificationCenter center;
    const auto defaults = UserDefaults::inMemory(center);
    EXPECT_EQ(StopInList::load(*defaults), (Minutes{15, 30, 60}));
    EXPECT_FALSE(defaults->hasStoredValue("beamwisp.panel.stopIn"));
}
