/*
 * Checks how a list of minute counts is read from the defaults and which counts may be stored.
 * Reading is all or nothing: one element of another type makes the whole list read as empty. Range
 * is a separate question, so zero and negative counts pass the read and are turned down by the
 * storable check.
 */
#include "BeamwispKit/Preferences/StoredMinuteList.hpp"

#include "Foundation/UserDefaults.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace beamwisp;
using Minutes = std::vector<long long>;

namespace {

struct MinuteListReadCase {
    const char* name;
    // nullopt leaves the key unset, which is a different state from a stored empty list though
    // both read the same.
    std::optional<PropertyListValue> stored;
    Minutes read;
};

}  // namespace

TEST(StoredMinuteListTest, ReadTakesOnlyAListOfIntegers) {
    const MinuteListReadCase cases[] = {
        {"nothing stored", std::nullopt, {}},
        {"an empty list", PropertyListValue::Array{}, {}},
        // Read as stored: the lists sanitize them, each by its own rule.
        {"integers as stored, unusable ones too", PropertyListValue::Array{500, 45, 45, 0, -5}, {500, 45, 45, 0, -5}},
        {"a list of texts", PropertyListValue::Array{"15", "30"}, {}},
        {"one text among integers", PropertyListValue::Array{45, "x", 90}, {}},
        {"one Boolean among integers", PropertyListValue::Array{45, true}, {}},
        {"one double among integers", PropertyListValue::Array{45, 90.0}, {}},
        {"an integer, not a list", 45, {}},
        {"a text, not a list", "15, 30", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NotificationCenter center;
        const auto defaults = UserDefaults::inMemory(center);
        if (c.stored) defaults->set("beamwisp.test.minutes", *c.stored);
        EXPECT_EQ(StoredMinuteList::read(*defaults, "beamwisp.test.minutes"), c.read);
    }
}

TEST(StoredMinuteListTest, StorableCountsAreOneMinuteToSevenDays) {
    // The upper bound is 7 * 24 * 60 = 10080 minutes, and both ends are included.
    for (const long long minutes : {1LL, 60LL, 10080LL}) EXPECT_TRUE(StoredMinuteList::isStorable(minutes)) << minutes;
    for (const long long minutes : {0LL, -1LL, 10081LL}) EXPECT_FALSE(StoredMinuteList::isStorable(minutes)) << minutes;
}
