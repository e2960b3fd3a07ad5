/*
 * Checks how number keys reach the duration chips in the panel. The chip list comes from the
 * presets with the indefinite chip at its end. One lookup goes from a chip's index to its key, the
 * other from a typed key to the chip at that place. A key with no chip, or an index with no key,
 * gives an absent result rather than a nearby one.
 */
#include "BeamwispKit/Panel/PanelKeys.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace beamwisp;

namespace {

AwakeDuration keyMinutes(long long minutes) { return AwakeDuration::minutes(minutes); }
const AwakeDuration forever = AwakeDuration::indefinitely();

}  // namespace

TEST(PanelKeysTest, ChipOrderIsThePresetsThenIndefinitely) {
    const std::vector<long long> presets{15, 30, 60};
    EXPECT_EQ(PanelKeys::chipOrder(presets),
              (std::vector<AwakeDuration>{keyMinutes(15), keyMinutes(30), keyMinutes(60), forever}));
    // Presets are used as given: no sorting, no removal of repeats or unusable counts.
    const std::vector<long long> unusual{60, 0, -5, 60};
    EXPECT_EQ(PanelKeys::chipOrder(unusual),
              (std::vector<AwakeDuration>{keyMinutes(60), keyMinutes(0), keyMinutes(-5), keyMinutes(60), forever}));
    EXPECT_EQ(PanelKeys::chipOrder({}), std::vector<AwakeDuration>{forever});
}

TEST(PanelKeysTest, KeysOneToSevenForTheFirstSevenIndices) {
    // Indices count from zero and keys from one, so index 6 has key "7" and index 7 has none. The
    // extremes catch careless arithmetic: adding one to the maximum overflows, and the minimum cut
    // to 32 bits is 0, which would wrongly give "1".
    const std::pair<long long, std::optional<std::string>> cases[] = {
        {0, "1"},
        {3, "4"},
        {6, "7"},
        {7, std::nullopt},
        {-1, std::nullopt},
        {std::numeric_limits<long long>::min(), std::nullopt},
        {std::numeric_limits<long long>::max(), std::nullopt},
    };
    for (const auto& [index, key] : cases) {
        SCOPED_TRACE(index);
        EXPECT_EQ(PanelKeys::key(index), key);
    }
    EXPECT_EQ(PanelKeys::maxNumberKeys, 7);
}

namespace {

struct PanelKeyCase {
    const char* name;
    const char* key;
    std::optional<AwakeDuration> chip;
};

}  // namespace

TEST(PanelKeysTest, DurationForKeyWithFourChips) {
    const std::vector<AwakeDuration> chips{keyMinutes(15), keyMinutes(30), keyMinutes(60), forever};
    const PanelKeyCase cases[] = {
        {"first chip", "1", keyMinutes(15)},
        {"last chip", "4", forever},
        {"beyond the chips", "5", std::nullopt},
        {"zero", "0", std::nullopt},
        {"beyond the number keys", "8", std::nullopt},
        {"not a digit", "+", std::nullopt},
        {"two characters", "12", std::nullopt},
        {"signed", "+1", std::nullopt},
        {"padded", " 1", std::nullopt},
        {"empty", "", std::nullopt},
        // Only the keyboard's ASCII digits are number keys.
        {"Arabic-Indic three", "\u0663", std::nullopt},
        {"full-width one", "\uFF11", std::nullopt},
        {"keycap one is one character but not a number", "1\uFE0F\u20E3", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PanelKeys::duration(c.key, chips), c.chip);
    }
}

TEST(PanelKeysTest, SevenIsTheLastNumberKey) {
    // Eight presets and the indefinite chip make nine chips, so a chip does sit at index 7. Key
    // "8" must still give nothing, because the limit here is the number of keys and not the length
    // of the list.
    const std::vector<long long> presets{5, 10, 15, 20, 25, 30, 35, 40};
    const std::vector<AwakeDuration> chips = PanelKeys::chipOrder(presets);
    EXPECT_EQ(PanelKeys::duration("7", chips), keyMinutes(35));
    EXPECT_EQ(PanelKeys::duration("8", chips), std::nullopt);
    EXPECT_EQ(PanelKeys::duration("1", {}), std::nullopt);
}
