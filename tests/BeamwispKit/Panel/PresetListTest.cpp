/*
 * Checks the user's list of preset minutes as it is cleaned, reordered and read from the defaults.
 * Cleaning keeps the user's order, and loading a stored list gives a cleaned result, while moving
 * entries changes nothing but their places. When no usable list is stored, loading falls back to
 * the registered one and leaves the store untouched.
 */
#include "BeamwispKit/Panel/PresetList.hpp"

#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/UserDefaults.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;
using Minutes = std::vector<long long>;

struct PresetSanitizeCase {
    const char* name;
    Minutes input;
    Minutes output;
};
// In the first row 0 and 10081 lie outside 1 to 10080 and the second 30 is a repeat. The eighth
// value kept is 5, so 6 is cut.
const PresetSanitizeCase kPresetSanitize[] = {
    {"the user's order, repeats dropped, eight kept",
     {30, 30, 0, 15, 10081, 60, 1, 2, 3, 4, 5, 6},
     {30, 15, 60, 1, 2, 3, 4, 5}},
    {"seven days is the largest kept", {10080, 10081, -1, 1}, {10080, 1}},
    {"a repeat after the eighth value is not counted", {1, 2, 3, 4, 5, 6, 7, 1, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8}},
    {"empty", {}, {}},
};

TEST(PresetListTest, Sanitize) {
    for (const auto& c : kPresetSanitize) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PresetList::sanitize(c.input), c.output);
    }
}

struct MoveCase {
    const char* name;
    // A set iterates in ascending order, so {3, 1} is the same as {1, 3} and moved entries stay in
    // list order.
    std::set<std::size_t> offsets;
    // Counted in the list before anything is taken out. Moving offset 0 to 3 in 15, 30, 60, 120
    // puts 15 in front of 120, which is index 2 of the result.
    std::size_t destination;
    Minutes result;
};
const MoveCase kMoves[] = {
    {"first entry down", {0}, 3, {30, 60, 15, 120}},
    {"last entry to the top", {3}, 0, {120, 15, 30, 60}},
    {"two entries to the end", {0, 2}, 4, {30, 120, 15, 60}},
    {"onto its own place", {1}, 1, {15, 30, 60, 120}},
    {"just below itself changes nothing", {1}, 2, {15, 30, 60, 120}},
    {"two entries to the top keep their order", {3, 1}, 0, {30, 120, 15, 60}},
    {"no offsets", {}, 2, {15, 30, 60, 120}},
    {"an offset outside the list is ignored", {0, 9}, 4, {30, 60, 120, 15}},
    {"a destination past the end lands at the end", {0}, 9, {30, 60, 120, 15}},
};

TEST(PresetListTest, Moved) {
    const Minutes list = {15, 30, 60, 120};
    for (const auto& c : kMoves) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PresetList::moved(list, c.offsets, c.destination), c.result);
    }
}

TEST(PresetListTest, MovedIsNotSanitized) {
    EXPECT_EQ(PresetList::moved(Minutes{0, 15, 15}, {0}, 3), (Minutes{15, 15, 0}));
}

struct PresetLoadCase {
    const char* name;
    // Absent means nothing is written before loading, which is a different case from a stored
    // empty array.
    std::optional<PropertyListValue> stored;
    Minutes loaded;
};
const std::vector<PresetLoadCase> kPresetLoad = {
    {"nothing stored reads the registered list", std::nullopt, {15, 30, 60, 120, 240, 480}},
    {"stored empty list", PropertyListValue::Array{}, {15, 30, 60, 120, 240, 480}},
    // What reads as no list is StoredMinuteList's rule; any such value falls back alike.
    {"a list that does not read", PropertyListValue::Array{45, "x"}, {15, 30, 60, 120, 240, 480}},
    {"stored list keeps the user's order", PropertyListValue::Array{500, 45, 45, 0}, {500, 45}},
};

TEST(PresetListTest, Load) {
    for (const auto& c : kPresetLoad) {
        SCOPED_TRACE(c.name);
        NotificationCenter center;
        const auto defaults = UserDefaults::inMemory(center);
        defaults->registerDefaults(BeamwispDefaults::registration());
        if (c.stored) defaults->set("beamwisp.presets", *c.stored);
        EXPECT_EQ(PresetList::load(*defaults), c.loaded);
        EXPECT_EQ(defaults->hasStoredValue("beamwisp.presets"), c.stored.has_value()) << "load must not write";
    }
}
