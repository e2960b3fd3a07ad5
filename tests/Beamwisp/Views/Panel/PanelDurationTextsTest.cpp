/*
 * Checks the panel's duration wording as pure functions: presets, an optional running session, a
 * time, a calendar and a locale go in, and an ordered row of chips comes out. Indefinitely follows
 * the presets as the last chip. The help text carries the number key, and the selected flag comes
 * from comparing durations with the session.
 */
#include "Beamwisp/Views/Panel/PanelDurationTexts.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace beamwisp {
namespace {

// Fixed zone, locale and instant keep the texts independent of the machine that runs the tests.
const Calendar calendar(TimeZone::utc());
const Locale locale("en_US");
constexpr Date kTextsNow{700'000'000};

struct Expected {
    const char* title;
    const char* help;
};

// Compares by position, as the key number depends on it. A wrong count leaves this helper before
// the loop can index past the shorter list; the calling test itself would go on.
void expectChips(const std::vector<PanelDurationTexts::Chip>& chips, const std::vector<Expected>& expected) {
    ASSERT_EQ(chips.size(), expected.size());
    for (std::size_t i = 0; i < chips.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chips[i].title, expected[i].title);
        EXPECT_EQ(chips[i].help, expected[i].help);
    }
}

TEST(PanelDurationTextsTest, SixPresetsAndIndefinitelyEachNameTheirKey) {
    const std::array<long long, 6> presets{15, 30, 60, 120, 240, 480};
    expectChips(PanelDurationTexts::chips(presets, std::nullopt, kTextsNow, calendar, locale),
                {{"15m", "15 minutes (1)"},
                 {"30m", "30 minutes (2)"},
                 {"1h", "1 hour (3)"},
                 {"2h", "2 hours (4)"},
                 {"4h", "4 hours (5)"},
                 {"8h", "8 hours (6)"},
                 {"\u221E", "Indefinitely (7)"}});
}

TEST(PanelDurationTextsTest, OnlyTheFirstSevenChipsNameAKey) {
    const std::array<long long, 8> presets{5, 15, 30, 45, 60, 90, 120, 240};
    const auto chips = PanelDurationTexts::chips(presets, std::nullopt, kTextsNow, calendar, locale);
    ASSERT_EQ(chips.size(), 9u);
    // The short title keeps both units: 90 minutes is one hour and 30 minutes over.
    EXPECT_EQ(chips[5].title, "1h 30m");
    EXPECT_EQ(chips[6].help, "2 hours (7)");
    // Index 6 is the seventh chip and the last with a key. From index 7 on the help has no number,
    // and that includes Indefinitely when eight presets come before it.
    EXPECT_EQ(chips[7].help, "4 hours");
    EXPECT_EQ(chips[8].title, "\u221E");
    EXPECT_EQ(chips[8].help, "Indefinitely");
}

TEST(PanelDurationTextsTest, TheRunningSessionsDurationIsSelected) {
    const std::array<long long, 3> presets{15, 60, 120};
    struct Case {
        const char* name;
        std::optional<AwakeDuration> session;
        std::vector<bool> selected;
    };
    const Case cases[] = {
        {"no session", std::nullopt, {false, false, false, false}},
        {"an hour", AwakeDuration::minutes(60), {false, true, false, false}},
        {"indefinitely", AwakeDuration::indefinitely(), {false, false, false, true}},
        {"a duration without a chip", AwakeDuration::minutes(45), {false, false, false, false}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The whole row is compared, so a second selected chip would fail as well as a missing
        // one. A 45 minute session matches no preset and must not select a near one.
        std::vector<bool> selected;
        for (const auto& chip : PanelDurationTexts::chips(presets, row.session, kTextsNow, calendar, locale))
            selected.push_back(chip.selected);
        EXPECT_EQ(selected, row.selected);
    }
}

// Sixty minutes turn into one hour, in the singular, in all three forms; 15 stay minutes.
TEST(PanelDurationTextsTest, SessionActionsReadTheirMinutes) {
    EXPECT_EQ(PanelDurationTexts::stopInTitle(15), "In 15 Minutes");
    EXPECT_EQ(PanelDurationTexts::stopInTitle(60), "In 1 Hour");
    EXPECT_EQ(PanelDurationTexts::extendTitle(15), "+15m");
    EXPECT_EQ(PanelDurationTexts::extendTitle(60), "+1h");
    EXPECT_EQ(PanelDurationTexts::extendHelp(15), "Add 15 minutes");
    EXPECT_EQ(PanelDurationTexts::extendHelp(60), "Add 1 hour");
}

}  // namespace
}  // namespace beamwisp
