/*
 * Builds quick menus from hand-made inputs at fixed New York times and compares them with entries
 * written out here. The fixture supplies the pieces: an idle input that tests then adjust, a
 * manual holder, and the runs of entries that idle and running menus share. Several tests reach
 * into a plan by position, so adding an entry near the top of a menu shifts the indices they use.
 * The last test checks the equality of entries, on which the other comparisons rest.
 */
#include "BeamwispKit/MenuBar/QuickMenuPlan.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <iomanip>
#include <limits>
#include <ostream>

namespace beamwisp {

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of QuickMenuEntry. It prints only the parts an entry has, which keeps a failed comparison of
// whole menus readable.
void PrintTo(const QuickMenuEntry& entry, std::ostream* out) {
    *out << "{kind " << static_cast<int>(entry.kind());
    if (!entry.title().empty()) *out << " \"" << entry.title() << "\"";
    // A duration without a storage string is printed as the bare word until.
    if (const auto duration = entry.duration()) {
        *out << " " << duration->storageString().value_or("until");
    }
    if (entry.key()) *out << " key " << *entry.key();
    if (entry.checked()) *out << " checked";
    // Seventeen digits tell any two different doubles apart, so dates a microsecond apart do not
    // print alike.
    if (const auto date = entry.date()) *out << " " << std::setprecision(17) << date->secondsSinceReferenceDate;
    if (!entry.items().empty()) {
        *out << " [";
        // Calls itself for the entries of a submenu, so nested menus are printed in full.
        for (const QuickMenuEntry& item : entry.items()) PrintTo(item, out);
        *out << "]";
    }
    *out << "}";
}

}  // namespace beamwisp

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;
using MenuEntry = QuickMenuEntry;
using MenuEntries = std::vector<QuickMenuEntry>;

namespace {

AwakeDuration menuMinutes(long long minutes) { return AwakeDuration::minutes(minutes); }

// Plans made at 5:59 PM on Friday 14 June in New York, in US English.
class QuickMenuPlanTest : public ::testing::Test {
protected:
    QuickMenuPlan make(const QuickMenuPlan::Input& input, Date at) const {
        return QuickMenuPlan::make(input, at, newYork, english);
    }
    QuickMenuPlan make(const QuickMenuPlan::Input& input) const { return make(input, now); }

    // The default presets, no session, nothing automatic, no update, left click opens the panel.
    static QuickMenuPlan::Input idleInput() {
        // Fields not set here keep the defaults of Input; the idle test relies on these for the
        // display switch being off, and the running test for a stop title that shows the time
        // left.
        QuickMenuPlan::Input input;
        input.presets.assign(AwakeDuration::defaultPresetMinutes.begin(), AwakeDuration::defaultPresetMinutes.end());
        input.leftClickOpensPanel = true;
        return input;
    }

    // A running manual session started at 5:30 PM.
    static Holder manual(std::optional<AwakeDuration> duration, std::optional<Date> expiry) {
        // The holder does not ask for the display, although the running tests expect that switch
        // to be on: the menu takes it from Input::keepDisplayOn, not from the holder.
        return Holder{"manual", HolderKind::manual, "Session", utcDate("2024-06-14T21:30:00Z"), expiry, false,
                      duration};
    }

    // The seven chips of the default presets; `checked` marks one of them.
    static MenuEntries defaultDurations(std::optional<AwakeDuration> checked = std::nullopt) {
        MenuEntries entries;
        const AwakeDuration chips[] = {menuMinutes(15),
                                       menuMinutes(30),
                                       menuMinutes(60),
                                       menuMinutes(120),
                                       menuMinutes(240),
                                       menuMinutes(480),
                                       AwakeDuration::indefinitely()};
        for (std::size_t index = 0; index < std::size(chips); ++index) {
            // Keys count from 1, so the chips get "1" to "7". An empty checked equals no chip and
            // leaves them all unchecked.
            entries.push_back(MenuEntry::duration(chips[index], std::to_string(index + 1), checked == chips[index]));
        }
        return entries;
    }

    // 6 PM today and 7 AM tomorrow, seen from 5:59 PM.
    static MenuEntries moreEntries() {
        // New York is four hours behind UTC in June, so 22:00Z is 6 PM and 11:00Z is 7 AM.
        return {MenuEntry::until(utcDate("2024-06-14T22:00:00Z")), MenuEntry::until(utcDate("2024-06-15T11:00:00Z")),
                MenuEntry::otherTime(), MenuEntry::custom()};
    }

    // In a running menu the chips move into the Change Duration submenu, and the entries of More
    // Durations follow them there after a separator. The display switch is fixed to on, so callers
    // must set keepDisplayOn in their input. The submenu stands at index 2, after the stop entry
    // and a separator.
    static MenuEntries runningPlan(const std::string& stopTitle, std::optional<AwakeDuration> checked) {
        MenuEntries change = defaultDurations(checked);
        change.push_back(MenuEntry::separator());
        const MenuEntries more = moreEntries();
        change.insert(change.end(), more.begin(), more.end());
        return {
            MenuEntry::stop(stopTitle),  MenuEntry::separator(), MenuEntry::submenu("Change Duration", false, change),
            MenuEntry::keepAwakeWhile(), MenuEntry::separator(), MenuEntry::keepDisplayOn(true),
            MenuEntry::separator(),      MenuEntry::settings(),  MenuEntry::appSubmenu(),
            MenuEntry::separator(),      MenuEntry::quit()};
    }

    const Date now = utcDate("2024-06-14T21:59:00Z");
    const Calendar newYork = calendarIn("America/New_York");
    const Locale english{"en_US"};
};

}  // namespace

TEST_F(QuickMenuPlanTest, IdleWithTheDefaultPresets) {
    MenuEntries expected = defaultDurations();
    const MenuEntries rest = {MenuEntry::submenu("More Durations", false, moreEntries()),
                              MenuEntry::keepAwakeWhile(),
                              MenuEntry::separator(),
                              MenuEntry::keepDisplayOn(false),
                              MenuEntry::separator(),
                              MenuEntry::settings(),
                              MenuEntry::appSubmenu(),
                              MenuEntry::separator(),
                              MenuEntry::quit()};
    expected.insert(expected.end(), rest.begin(), rest.end());

    const QuickMenuPlan plan = make(idleInput());
    EXPECT_EQ(plan.entries, expected);
    // The plan has 16 entries, of which 3 are separators. The count leaves those out, and takes
    // the submenu as one item without adding the four entries inside it.
    EXPECT_EQ(plan.itemCount(), 13u);
    EXPECT_LE(plan.itemCount(), QuickMenuPlan::maxIdleItems);
}

TEST_F(QuickMenuPlanTest, RunningTimedSession) {
    QuickMenuPlan::Input input = idleInput();
    // The session ends at 6:30 PM, 31 minutes after the fixed now of 5:59 PM. The title counts
    // from now, while the checked chip shows the full 60 minutes that were chosen.
    input.manual = manual(menuMinutes(60), utcDate("2024-06-14T22:30:00Z"));
    input.keepDisplayOn = true;
    EXPECT_EQ(make(input).entries, runningPlan("Stop \u00B7 31m left", menuMinutes(60)));

    // Only the title depends on the countdown style; the rest of the menu must stay the same.
    input.countdownStyle = CountdownStyle::endTime;
    EXPECT_EQ(make(input).entries, runningPlan("Stop \u00B7 until 6:30\u202FPM", menuMinutes(60)));
}

TEST_F(QuickMenuPlanTest, IndefiniteSessionChecksIndefinitelyAndStopsPlainly) {
    QuickMenuPlan::Input input = idleInput();
    // No expiry means nothing to count down to, so the title is the bare word, yet the last chip
    // is still checked because the duration says indefinitely.
    input.manual = manual(AwakeDuration::indefinitely(), std::nullopt);
    input.keepDisplayOn = true;
    EXPECT_EQ(make(input).entries, runningPlan("Stop", AwakeDuration::indefinitely()));
}

TEST_F(QuickMenuPlanTest, CheckedChipOnlyForAMatchingDuration) {
    const Date nineThirty = utcDate("2024-06-15T01:30:00Z");
    struct Case {
        const char* name;
        std::optional<AwakeDuration> duration;
        std::optional<AwakeDuration> checked;
    };
    const Case cases[] = {
        {"a preset", menuMinutes(120), menuMinutes(120)},
        {"until a clock time", AwakeDuration::until(nineThirty), std::nullopt},
        {"minutes that are no preset", menuMinutes(45), std::nullopt},
        {"a holder without duration", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuickMenuPlan::Input input = idleInput();
        // The holder runs from 5:30 PM to 9:30 PM, exactly 240 minutes, which is a preset. No row
        // expects that chip to be checked, so the mark must come from the stored duration and not
        // from the start and end times.
        input.manual = manual(c.duration, nineThirty);
        const QuickMenuPlan plan = make(input);
        // Must hold before the items are read, since the next lines take the first seven of them
        // as the chips.
        ASSERT_EQ(plan.entries.at(2).kind(), MenuEntry::Kind::submenu);
        const MenuEntries& items = plan.entries[2].items();
        EXPECT_EQ(MenuEntries(items.begin(), items.begin() + 7), defaultDurations(c.checked));
    }
}

TEST_F(QuickMenuPlanTest, StopTitle) {
    struct Case {
        const char* name;
        std::optional<const char*> expiry;
        CountdownStyle style;
        std::string title;
    };
    // Now is 21:59Z, so an end at 23:04Z leaves 65 minutes, written as 1h 05m with the minutes
    // padded to two digits. An end equal to now already counts as over, in line with the rows for
    // a passed and a missing expiry.
    const Case cases[] = {
        {"time left", "2024-06-14T23:04:00Z", CountdownStyle::remaining, "Stop \u00B7 1h 05m left"},
        {"end time", "2024-06-14T23:04:00Z", CountdownStyle::endTime, "Stop \u00B7 until 7:04\u202FPM"},
        {"seconds left", "2024-06-14T21:59:20Z", CountdownStyle::remaining, "Stop \u00B7 20s left"},
        {"expiring now", "2024-06-14T21:59:00Z", CountdownStyle::remaining, "Stop"},
        {"expired but still listed", "2024-06-14T21:00:00Z", CountdownStyle::endTime, "Stop"},
        {"no expiry", std::nullopt, CountdownStyle::endTime, "Stop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Date> expiry = c.expiry ? std::optional(utcDate(*c.expiry)) : std::nullopt;
        EXPECT_EQ(QuickMenuPlan::stopTitle(manual(menuMinutes(60), expiry), c.style, now, newYork, english), c.title);
    }
    // An expiry that is not later than now in any ordering is no end to count down to.
    const Date unordered{std::numeric_limits<double>::quiet_NaN()};
    // Every ordered comparison with NaN is false. A check for expiry <= now would therefore let
    // this date through, while asking for expiry > now turns it away and gives the plain title.
    // Both styles are tried, as each makes its text from the expiry in its own way.
    EXPECT_EQ(
        QuickMenuPlan::stopTitle(manual(menuMinutes(60), unordered), CountdownStyle::remaining, now, newYork, english),
        "Stop");
    EXPECT_EQ(
        QuickMenuPlan::stopTitle(manual(menuMinutes(60), unordered), CountdownStyle::endTime, now, newYork, english),
        "Stop");
}

TEST(QuickMenuPlanConstantsTest, PublishedBoundAndShortcuts) {
    EXPECT_EQ(QuickMenuPlan::maxIdleItems, 14u);
    // Stops before the elements are read by index. Their order is also the order of the until
    // entries in the menu, 18:00 before 07:00.
    ASSERT_EQ(QuickMenuPlan::untilShortcuts.size(), 2u);
    EXPECT_EQ(QuickMenuPlan::untilShortcuts[0].hour, 18);
    EXPECT_EQ(QuickMenuPlan::untilShortcuts[0].minute, 0);
    EXPECT_EQ(QuickMenuPlan::untilShortcuts[1].hour, 7);
    EXPECT_EQ(QuickMenuPlan::untilShortcuts[1].minute, 0);
}

TEST_F(QuickMenuPlanTest, OnlyTheFirstSevenChipsHaveKeys) {
    struct Case {
        const char* name;
        std::vector<long long> presets;
        std::optional<std::string> indefinitelyKey;
    };
    // The indefinite chip follows the presets and takes part in the numbering. After six presets
    // it is the seventh chip and gets "7"; after seven it is the eighth and gets no key. With
    // eight presets, the last preset has no key either.
    const Case cases[] = {
        {"six presets", {1, 2, 3, 4, 5, 6}, "7"},
        {"seven presets", {1, 2, 3, 4, 5, 6, 7}, std::nullopt},
        {"eight presets", {1, 2, 3, 4, 5, 6, 7, 8}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuickMenuPlan::Input input = idleInput();
        input.presets = c.presets;
        const QuickMenuPlan plan = make(input);
        // One more than the presets, for the indefinite chip. It stands at chips - 1, and the
        // submenu comes right after it at chips.
        const std::size_t chips = c.presets.size() + 1;
        for (std::size_t index = 0; index < c.presets.size(); ++index) {
            const std::optional<std::string> key = index < 7 ? std::optional(std::to_string(index + 1)) : std::nullopt;
            EXPECT_EQ(plan.entries[index], MenuEntry::duration(menuMinutes(c.presets[index]), key, false)) << index;
        }
        EXPECT_EQ(plan.entries[chips - 1],
                  MenuEntry::duration(AwakeDuration::indefinitely(), c.indefinitelyKey, false));
        EXPECT_EQ(plan.entries[chips].kind(), MenuEntry::Kind::submenu);
    }
}

TEST_F(QuickMenuPlanTest, AutomaticEntryFollowsKeepDisplayOn) {
    struct Case {
        const char* name;
        bool automaticPaused;
        bool hasAutomaticHolders;
        std::optional<MenuEntry::Kind> entry;
    };
    // At most one automatic entry is shown. Being paused is looked at first, so resuming is
    // offered even while automatic holders are listed.
    const Case cases[] = {
        {"paused wins over holders", true, true, MenuEntry::Kind::resumeAutomatic},
        {"paused alone", true, false, MenuEntry::Kind::resumeAutomatic},
        {"holders", false, true, MenuEntry::Kind::stopEverything},
        {"neither", false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuickMenuPlan::Input input = idleInput();
        input.automaticPaused = c.automaticPaused;
        input.hasAutomaticHolders = c.hasAutomaticHolders;
        const MenuEntries entries = make(input).entries;
        // Seven chips, the submenu, the keep-awake-while entry and a separator fill indices 0 to
        // 9, which puts the display switch at 10. The automatic entry, if there is one, follows at
        // 11 and pushes the separator to 12.
        ASSERT_EQ(entries.at(10), MenuEntry::keepDisplayOn(false));
        EXPECT_EQ(entries.at(11).kind(), c.entry.value_or(MenuEntry::Kind::separator));
        if (c.entry) {
            EXPECT_TRUE(entries.at(12).isSeparator());
        }
        // The idle menu has 13 items, and the automatic entry makes 14, the value of maxIdleItems.
        EXPECT_EQ(make(input).itemCount(), c.entry ? 14u : 13u);
    }
}

TEST_F(QuickMenuPlanTest, AvailableUpdateComesFirst) {
    QuickMenuPlan::Input input = idleInput();
    input.updateTitle = "Update to Beamwisp 2.1";
    const QuickMenuPlan plan = make(input);
    // The expected menu is the plain idle plan with two entries put before it, so the test also
    // shows that an update changes nothing further down. Only one of the two counts as an item, as
    // the other is a separator.
    const MenuEntries idle = make(idleInput()).entries;
    MenuEntries expected{MenuEntry::updateAvailable("Update to Beamwisp 2.1"), MenuEntry::separator()};
    expected.insert(expected.end(), idle.begin(), idle.end());
    EXPECT_EQ(plan.entries, expected);
    EXPECT_EQ(plan.itemCount(), 14u);
}

TEST_F(QuickMenuPlanTest, OpenPanelWhenLeftClickDoesNotOpenIt) {
    QuickMenuPlan::Input input = idleInput();
    // Setting this too shows the order of both optional entries: stopping everything stays with
    // the display switch, and opening the panel starts the next group, before the settings.
    input.hasAutomaticHolders = true;
    input.leftClickOpensPanel = false;
    const MenuEntries entries = make(input).entries;
    const MenuEntries tail{
        MenuEntry::keepDisplayOn(false), MenuEntry::stopEverything(), MenuEntry::separator(), MenuEntry::openPanel(),
        MenuEntry::settings(),           MenuEntry::appSubmenu(),     MenuEntry::separator(), MenuEntry::quit()};
    // Without enough entries, the iterator arithmetic below would step before the start of the
    // vector.
    ASSERT_GE(entries.size(), tail.size());
    EXPECT_EQ(MenuEntries(entries.end() - static_cast<std::ptrdiff_t>(tail.size()), entries.end()), tail);
}

TEST_F(QuickMenuPlanTest, UntilShortcutsComeRoundStrictlyAfterNow) {
    struct Case {
        const char* name;
        const char* now;
        const char* sixPM;
        const char* sevenAM;
    };
    // New York local times in the names; UTC in the dates.
    const Case cases[] = {
        {"17:59: today 18:00, tomorrow 07:00", "2024-06-14T21:59:00Z", "2024-06-14T22:00:00Z", "2024-06-15T11:00:00Z"},
        {"exactly 18:00: both tomorrow", "2024-06-14T22:00:00Z", "2024-06-15T22:00:00Z", "2024-06-15T11:00:00Z"},
        {"06:30: both today", "2024-06-14T10:30:00Z", "2024-06-14T22:00:00Z", "2024-06-14T11:00:00Z"},
        // The clocks spring forward overnight: 07:00 tomorrow is 23 hours after 07:00 today.
        {"18:00 before the clocks spring forward", "2024-03-09T23:00:00Z", "2024-03-10T22:00:00Z",
         "2024-03-10T11:00:00Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 7 is the More Durations submenu, after the seven default chips. The items are
        // copied because the plan is a temporary that is gone after this statement.
        const MenuEntries more = make(idleInput(), utcDate(c.now)).entries.at(7).items();
        ASSERT_EQ(more.size(), 4u);
        EXPECT_EQ(more[0], MenuEntry::until(utcDate(c.sixPM)));
        EXPECT_EQ(more[1], MenuEntry::until(utcDate(c.sevenAM)));
    }
}

TEST(QuickMenuEntryTest, EqualByCaseAndPayload) {
    const Date date = utcDate("2024-06-14T22:00:00Z");
    // No two rows are equal, though many differ in a single part: the key, the check mark, the
    // minutes, the kind behind one title, or the order of the items in a submenu. Near this date a
    // double has steps of about 1.2e-7 s, so the microsecond added to one until entry is not
    // rounded away.
    const MenuEntry entries[] = {
        MenuEntry::duration(menuMinutes(15), "1", false),
        MenuEntry::duration(menuMinutes(15), std::nullopt, false),
        MenuEntry::duration(menuMinutes(15), "1", true),
        MenuEntry::duration(menuMinutes(30), "1", false),
        MenuEntry::until(date),
        MenuEntry::until(date.adding(1e-6)),
        MenuEntry::stop("Stop"),
        MenuEntry::updateAvailable("Stop"),
        MenuEntry::submenu("More", false, {MenuEntry::otherTime(), MenuEntry::custom()}),
        MenuEntry::submenu("More", false, {MenuEntry::custom(), MenuEntry::otherTime()}),
        MenuEntry::submenu("More", true, {MenuEntry::otherTime(), MenuEntry::custom()}),
        MenuEntry::keepDisplayOn(false),
        MenuEntry::keepDisplayOn(true),
        MenuEntry::otherTime(),
        MenuEntry::custom(),
        MenuEntry::separator(),
    };
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        // Comparing in both directions also shows that equality is symmetric.
        for (std::size_t j = 0; j < std::size(entries); ++j)
            EXPECT_EQ(entries[i] == entries[j], i == j) << i << " " << j;
        EXPECT_EQ(entries[i].isSeparator(), entries[i].kind() == MenuEntry::Kind::separator);
    }
}
