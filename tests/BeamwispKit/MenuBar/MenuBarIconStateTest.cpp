/*
 * Checks how a KeepAwakeState is reduced to one of four menu bar icons, and the raw value and
 * spoken label each icon carries. The first test converts sample states through the
 * MenuBarIconState constructor; the second walks allCases beside a table, so the order of the
 * cases counts as well as their strings.
 */
#include "BeamwispKit/MenuBar/MenuBarIconState.hpp"

#include "BeamwispKit/KeepAwake/KeepAwakeState.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

namespace {

// Label, start and missing expiry are the same for all holders, which leaves the kind to decide
// the icon.
Holder holderOfKind(std::string id, HolderKind kind) {
    return Holder{std::move(id), kind, "label", Date{0}, std::nullopt, false, std::nullopt};
}

}  // namespace

TEST(MenuBarIconStateTest, FromKeepAwakeState) {
    const Holder manual = holderOfKind("manual", HolderKind::manual);
    const Holder app = holderOfKind("app:running:com.example", HolderKind::app);
    const Holder rule = holderOfKind("rule:1", HolderKind::rule);
    // Being paused outranks the holders, so even a manual one gives the paused icon. While awake,
    // one manual holder anywhere in the list gives awake, and automatic is left for lists without
    // one. The display flag differs between the two awake rows.
    const struct {
        const char* name;
        KeepAwakeState state;
        MenuBarIconState icon;
    } cases[] = {
        {"manual holder after an automatic one", KeepAwakeState::awake({app, manual}, false), MenuBarIconState::awake},
        {"only automatic holders", KeepAwakeState::awake({app, rule}, true), MenuBarIconState::automatic},
        {"paused with the manual holder", KeepAwakeState::paused(SafetyReason::heat(), {manual}),
         MenuBarIconState::paused},
        {"paused for low battery", KeepAwakeState::paused(SafetyReason::lowBattery(12), {app}),
         MenuBarIconState::paused},
        {"idle", KeepAwakeState::idle(), MenuBarIconState::idle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MenuBarIconState(c.state), c.icon);
    }
}

TEST(MenuBarIconStateTest, RawValuesLabelsAndOrder) {
    const struct {
        MenuBarIconState state;
        const char* raw;
        const char* label;
    } expected[] = {
        {MenuBarIconState::idle, "idle", "Beamwisp, sleep allowed"},
        {MenuBarIconState::awake, "awake", "Beamwisp, keeping your computer awake"},
        {MenuBarIconState::automatic, "automatic", "Beamwisp, kept awake automatically"},
        {MenuBarIconState::paused, "paused", "Beamwisp, paused"},
    };
    const auto cases = MenuBarIconState::allCases();
    // The loop indexes expected by position, so a differing count must end the test first.
    ASSERT_EQ(cases.size(), std::size(expected));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(expected[i].raw);
        EXPECT_EQ(cases[i], expected[i].state);
        EXPECT_EQ(cases[i].rawValue(), expected[i].raw);
        EXPECT_EQ(cases[i].accessibilityLabel(), expected[i].label);
        EXPECT_EQ(MenuBarIconState::fromRawValue(expected[i].raw), expected[i].state);
    }
    // Lookup is exact: a capital letter or an empty string gives nullopt, not a fallback icon.
    EXPECT_EQ(MenuBarIconState::fromRawValue("Paused"), std::nullopt);
    EXPECT_EQ(MenuBarIconState::fromRawValue(""), std::nullopt);
}
