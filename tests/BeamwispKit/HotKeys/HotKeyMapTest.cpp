/*
 * Checks that HotKeyMap binds a spec to at most one target, whether it is filled by the
 * constructor, by set or from stored text, and how it answers owner, rejection and suggestion.
 * Tests that build a map by hand fill it through set and then ask for a spec or the stored string.
 * The table of texts is read with fromStoredString and written back, so its expected column shows
 * which entries survive.
 */
#include "BeamwispKit/HotKeys/HotKeyMap.hpp"

#include "HotKeyTestSupport.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;
using beamwisp::test::kCommand;
using beamwisp::test::kControl;
using beamwisp::test::kShift;

namespace {
constexpr HotKeySpec kToggleSpec = HotKeySpec::suggestedToggle;  // ⌃⌥⌘A, "11:0"
constexpr HotKeySpec kPanelSpec{35, kControl | kCommand};        // ⌃⌘P, "9:35"
constexpr HotKeySpec kCommandQ{12, kCommand};
// Shift without another modifier makes a spec invalid, so the map must not keep it.
constexpr HotKeySpec kShiftOnly{0, kShift};
}  // namespace

TEST(HotKeyMapTest, FromBindingsDropsInvalidSpecsAndGivesASharedSpecToToggle) {
    // Both targets ask for the same spec; the panel ends up unbound, so one shortcut never stands
    // for two actions.
    const HotKeyMap shared({{HotKeyTarget::toggle, kToggleSpec}, {HotKeyTarget::openPanel, kToggleSpec}});
    EXPECT_EQ(shared.spec(HotKeyTarget::toggle), kToggleSpec);
    EXPECT_EQ(shared.spec(HotKeyTarget::openPanel), std::nullopt);

    const HotKeyMap invalid({{HotKeyTarget::toggle, kShiftOnly}, {HotKeyTarget::openPanel, kPanelSpec}});
    EXPECT_EQ(invalid.spec(HotKeyTarget::toggle), std::nullopt);
    EXPECT_EQ(invalid.spec(HotKeyTarget::openPanel), kPanelSpec);
}

TEST(HotKeyMapTest, StoredStringIsSortedByRawText) {
    HotKeyMap map;
    EXPECT_EQ(map.storedString(), "");
    map.set(kToggleSpec, HotKeyTarget::toggle);
    map.set(kPanelSpec, HotKeyTarget::openPanel);
    // Toggle was set first, yet openPanel comes first in the text, so equal maps give the same
    // string whatever the order of the calls.
    EXPECT_EQ(map.storedString(), "openPanel=9:35;toggle=11:0");
}

// The last field is the text written after reading, so an empty string means that no binding was
// kept.
struct MapReadCase {
    const char* name;
    std::optional<std::string_view> text;
    const char* normalised;
};
// Leading equals signs go before the split: "=toggle=11:0" gives toggle and 11:0. In
// "toggle==11:0" the first sign splits and "=11:0" is left as the spec, which does not parse, so
// the entry is dropped.
const MapReadCase kReads[] = {
    {"absent text", std::nullopt, ""},
    {"both targets", "toggle=11:0;openPanel=9:35", "openPanel=9:35;toggle=11:0"},
    {"one spec on both targets stays with toggle", "toggle=11:0;openPanel=11:0", "toggle=11:0"},
    {"shift alone", "toggle=4:0", ""},
    {"key code without a name", "toggle=9:53", ""},
    {"spec missing its key code", "toggle=11", ""},
    {"doubled colon", "toggle=11::0", "toggle=11:0"},
    {"empty entries", ";toggle=11:0;", "toggle=11:0"},
    {"raw text is case-sensitive", "Toggle=11:0", ""},
    {"a bad entry does not spoil the rest", "toggle=x;openPanel=9:35", "openPanel=9:35"},
    {"a later entry replaces an earlier one", "toggle=11:0;toggle=9:35", "toggle=9:35"},
    {"leading equals signs are dropped", "=toggle=11:0", "toggle=11:0"},
    {"only the first equals sign splits", "toggle==11:0", ""},
    {"entry without a spec", "toggle=", ""},
    {"unreadable text", "\xFF;;==:", ""},
};

TEST(HotKeyMapTest, FromStoredString) {
    for (const auto& c : kReads) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HotKeyMap::fromStoredString(c.text).storedString(), c.normalised);
    }
}

TEST(HotKeyMapTest, ReadingTheStoredTextGivesAnEqualMap) {
    HotKeyMap map;
    map.set(kToggleSpec, HotKeyTarget::toggle);
    map.set(kPanelSpec, HotKeyTarget::openPanel);
    EXPECT_EQ(HotKeyMap::fromStoredString(map.storedString()), map);
    // Equal maps must have equal hashes, or a hashed container could not find one by the other.
    EXPECT_EQ(std::hash<HotKeyMap>{}(HotKeyMap::fromStoredString(map.storedString())), std::hash<HotKeyMap>{}(map));
}

TEST(HotKeyMapTest, SetMovesASpecFromTheOtherTarget) {
    HotKeyMap map;
    map.set(kToggleSpec, HotKeyTarget::toggle);
    // The second call takes the spec away from toggle instead of failing or leaving it on both
    // targets.
    map.set(kToggleSpec, HotKeyTarget::openPanel);
    EXPECT_EQ(map.spec(HotKeyTarget::toggle), std::nullopt);
    EXPECT_EQ(map.spec(HotKeyTarget::openPanel), kToggleSpec);
}

TEST(HotKeyMapTest, SetIgnoresInvalidSpecsAndUnbindsOnAbsent) {
    HotKeyMap map;
    map.set(kToggleSpec, HotKeyTarget::toggle);
    // An invalid spec is no request to unbind: the earlier binding stays. Only an absent spec
    // clears it.
    map.set(kShiftOnly, HotKeyTarget::toggle);
    EXPECT_EQ(map.spec(HotKeyTarget::toggle), kToggleSpec);

    // The panel has no binding here, so clearing it changes nothing, and toggle must not be
    // touched by it.
    map.set(std::nullopt, HotKeyTarget::openPanel);
    EXPECT_EQ(map.spec(HotKeyTarget::toggle), kToggleSpec);
    map.set(std::nullopt, HotKeyTarget::toggle);
    EXPECT_EQ(map, HotKeyMap());
}

TEST(HotKeyMapTest, OwnerLooksOnlyAtOtherTargets) {
    HotKeyMap map;
    map.set(kPanelSpec, HotKeyTarget::openPanel);
    // The second argument is the target that asks. Its own binding is not reported, so recording
    // the same shortcut again for one target is no clash.
    EXPECT_EQ(map.owner(kPanelSpec, HotKeyTarget::toggle), HotKeyTarget::openPanel);
    EXPECT_EQ(map.owner(kPanelSpec, HotKeyTarget::openPanel), std::nullopt);
    EXPECT_EQ(map.owner(kToggleSpec, HotKeyTarget::toggle), std::nullopt);
}

TEST(HotKeyMapTest, Rejection) {
    HotKeyMap map;
    map.set(kPanelSpec, HotKeyTarget::openPanel);
    EXPECT_EQ(map.rejection(kPanelSpec, HotKeyTarget::toggle), "Already used for Open Panel.");
    EXPECT_EQ(map.rejection(kPanelSpec, HotKeyTarget::openPanel), std::nullopt);
    // A known conflict wins over ownership.
    map.bindings[HotKeyTarget::openPanel] = kCommandQ;
    // Without this check two absent values would compare equal below, and the test would pass with
    // no conflict at all.
    ASSERT_TRUE(kCommandQ.knownConflict());
    EXPECT_EQ(map.rejection(kCommandQ, HotKeyTarget::toggle), kCommandQ.knownConflict());
    // Validity is the recorder's separate check.
    EXPECT_EQ(map.rejection(kShiftOnly, HotKeyTarget::toggle), std::nullopt);
}

TEST(HotKeyMapTest, Suggestion) {
    HotKeyMap map;
    // The suggestion needs two things: toggle has no binding, and no other target holds the
    // suggested spec. The steps below break one of them at a time.
    EXPECT_EQ(map.suggestion(HotKeyTarget::toggle), kToggleSpec);
    EXPECT_EQ(map.suggestion(HotKeyTarget::openPanel), std::nullopt);

    map.set(kToggleSpec, HotKeyTarget::openPanel);
    EXPECT_EQ(map.suggestion(HotKeyTarget::toggle), std::nullopt) << "the panel already uses it";

    // The panel is freed first, so the binding on toggle is the only reason left for offering
    // nothing.
    map.set(std::nullopt, HotKeyTarget::openPanel);
    map.set(kPanelSpec, HotKeyTarget::toggle);
    EXPECT_EQ(map.suggestion(HotKeyTarget::toggle), std::nullopt) << "toggle is bound";
}
