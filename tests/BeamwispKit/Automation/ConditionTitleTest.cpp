/*
 * Pins the English wording of conditions, rule summaries, condition kinds and Bluetooth captions.
 * Conditions are written as table rows, turned into text through the fixture's helpers and
 * compared with literal strings, so a changed word or space fails the row it belongs to. The first
 * two tables check what a summary is built from: a condition's own title, and the flag telling
 * whether its first word may lose its capital. The third checks how a rule puts them together.
 */
#include "BeamwispKit/Automation/BluetoothAuthorization.hpp"
#include "BeamwispKit/Automation/Condition.hpp"
#include "BeamwispKit/Automation/ConditionKind.hpp"
#include "BeamwispKit/Automation/Rule.hpp"

#include "support/ScopedUserContext.hpp"
#include "support/Strings.hpp"
#include "support/TestDates.hpp"
#include "support/TextEnumerationTesting.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::kNarrowSpace;

namespace {

using C = Condition;

// The calendar and locale are fixed here and passed with every call, so the expected texts do not
// depend on where the tests run. The scoped context is declared first, so it is in place before
// the other two are built.
class ConditionTitleTest : public ::testing::Test {
protected:
    std::string title(const Condition& condition) const { return condition.title(newYork, english); }
    // The id, the empty name and the enabled flag are filler: the text comes from the match and
    // the conditions.
    std::string summary(RuleMatch match, std::vector<Condition> conditions) const {
        return Rule{UUID::random(), "", true, match, std::move(conditions), false}.summary(newYork, english);
    }
    // "9:00 AM" as ICU writes it in US English.
    static std::string clock(const char* time, const char* half) { return std::string(time) + kNarrowSpace + half; }

    // Folder titles show the last component of the standardized path.
    test::ScopedUserContext context{Date{}, TimeZone::utc(), Locale("en_US"), "/Users/user"};
    const Calendar newYork = calendarIn("America/New_York");
    const Locale english{"en_US"};
};

}  // namespace

// For Wi-Fi the first name is quoted and the others are counted, so "Home", "Office", "Lab" gives
// 3 - 1 = 2 and reads "or 2 more". An empty process, volume or device name falls back to general
// wording, but blanks are not empty: a process named by two spaces keeps them, which puts three
// spaces before "is".
TEST_F(ConditionTitleTest, EachCaseHasItsTitle) {
    struct Row {
        const char* name;
        Condition condition;
        std::string title;
    };
    // The schedule row goes through clock() because the gap before AM and PM is a narrow space,
    // which an ordinary space in the literal would not match.
    const Row rows[] = {
        {"power", C::OnACPower{}, "On AC power"},
        {"no networks", C::Wifi{}, "On Wi-Fi network"},
        {"one network", C::Wifi{{"Home"}}, "On Wi-Fi \u201CHome\u201D"},
        {"two networks", C::Wifi{{"A", "B"}}, "On Wi-Fi \u201CA\u201D or 1 more"},
        {"three networks", C::Wifi{{"Home", "Office", "Lab"}}, "On Wi-Fi \u201CHome\u201D or 2 more"},
        {"office hours", C::Schedule{ScheduleWindow::officeHours()},
         "Weekdays " + clock("9:00", "AM") + "\u2013" + clock("6:00", "PM")},
        {"display", C::ExternalDisplay{}, "External display connected"},
        {"running app", C::App{"com.example.Editor", "Editor", AppWatchMode::running}, "Editor is running"},
        {"app in front", C::App{"com.example.Editor", "Editor", AppWatchMode::frontmost}, "Editor is in front"},
        // The display name is used as it is, even when empty.
        {"app without a name", C::App{"com.example.Editor", "", AppWatchMode::running}, " is running"},
        {"unnamed process", C::Process{""}, "A process is running"},
        {"process", C::Process{"/usr/bin/rsync"}, "/usr/bin/rsync is running"},
        {"blank process", C::Process{"  "}, "   is running"},
        {"folder", C::FolderBusy{"~/Downloads/"}, "Downloads folder is busy"},
        {"camera", C::CameraOrMicrophone{}, "Camera or microphone in use"},
        {"any volume", C::VolumeMounted{}, "An external volume is mounted"},
        {"empty volume name", C::VolumeMounted{""}, "An external volume is mounted"},
        {"named volume", C::VolumeMounted{"Backup"}, "\u201CBackup\u201D is mounted"},
        {"cpu", C::CPUAbove{50, 5}, "CPU above 50% for 5 min"},
        {"cpu without grouping", C::CPUAbove{1000, 12000}, "CPU above 1000% for 12000 min"},
        {"audio", C::AudioPlaying{}, "Audio is playing"},
        {"any device", C::BluetoothConnected{}, "A Bluetooth device is connected"},
        {"empty device name", C::BluetoothConnected{""}, "A Bluetooth device is connected"},
        {"named device", C::BluetoothConnected{"Headset"}, "\u201CHeadset\u201D is connected"},
        {"vpn", C::VPNConnected{}, "VPN connected"},
        {"calendar", C::CalendarEvent{}, "In a calendar event"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(title(row.condition), row.title);
    }
}

// The answer follows the title's first word, so one kind of condition can give both. Days count
// from Sunday as 1: {1, 7} is the weekend and starts with an ordinary word, while {2, 4} starts
// with "Mon", a name. CPU and VPN are acronyms, which lower-casing would spoil.
TEST_F(ConditionTitleTest, OnlyOrdinaryFirstWordsMayBeLowerCased) {
    struct Row {
        const char* name;
        Condition condition;
        bool common;
    };
    const Row rows[] = {
        {"power", C::OnACPower{}, true},
        {"wifi", C::Wifi{{"Home"}}, true},
        {"display", C::ExternalDisplay{}, true},
        {"camera", C::CameraOrMicrophone{}, true},
        {"audio", C::AudioPlaying{}, true},
        {"calendar", C::CalendarEvent{}, true},
        {"every day", C::Schedule{ScheduleWindow::stored(ScheduleWindow::everyDay(), 0, 0)}, true},
        {"weekdays", C::Schedule{ScheduleWindow::officeHours()}, true},
        {"weekends", C::Schedule{ScheduleWindow::stored({1, 7}, 0, 0)}, true},
        {"named weekdays", C::Schedule{ScheduleWindow::stored({2, 4}, 0, 0)}, false},
        {"no days", C::Schedule{ScheduleWindow::stored({}, 0, 0)}, false},
        {"unnamed process", C::Process{""}, true},
        {"named process", C::Process{"rsync"}, false},
        {"any volume", C::VolumeMounted{}, true},
        {"empty volume name", C::VolumeMounted{""}, true},
        {"named volume", C::VolumeMounted{"Backup"}, false},
        {"any device", C::BluetoothConnected{}, true},
        {"named device", C::BluetoothConnected{"Headset"}, false},
        {"app", C::App{"x", "Editor", AppWatchMode::running}, false},
        {"folder", C::FolderBusy{"/srv"}, false},
        {"cpu", C::CPUAbove{50, 5}, false},
        {"vpn", C::VPNConnected{}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.condition.startsWithCommonWord(), row.common);
    }
}

// Incomplete conditions are dropped first, then the titles are joined with "and" for all or "or"
// for any. The first title left keeps its capital; a later one loses it if startsWithCommonWord()
// is true. So "External display connected" becomes "external display connected" in second place,
// while "VPN connected" stays as it is. With nothing left, both matches give "No conditions yet".
TEST_F(ConditionTitleTest, ASummaryJoinsTheCountedConditionsTitles) {
    struct Row {
        const char* name;
        RuleMatch match;
        std::vector<Condition> conditions;
        std::string summary;
    };
    // In the last row three of the four conditions drop out, so the audio title stands first,
    // keeps its capital and gets no "or". An unnamed process has a title of its own, yet does not
    // count here.
    const Row rows[] = {
        {"docked at desk", RuleMatch::all, Rule::dockedAtDesk().conditions,
         "On AC power and external display connected"},
        {"a name keeps its capital, a common word loses it",
         RuleMatch::any,
         {C::App{"x", "Editor", AppWatchMode::running}, C::CameraOrMicrophone{}},
         "Editor is running or camera or microphone in use"},
        {"only an empty wifi list", RuleMatch::all, {C::Wifi{}}, "No conditions yet"},
        {"nothing at all", RuleMatch::any, {}, "No conditions yet"},
        {"an acronym first", RuleMatch::all, {C::VPNConnected{}, C::OnACPower{}}, "VPN connected and on AC power"},
        {"an acronym after", RuleMatch::all, {C::OnACPower{}, C::VPNConnected{}}, "On AC power and VPN connected"},
        {"named weekdays keep their capital",
         RuleMatch::all,
         {C::OnACPower{}, C::Schedule{ScheduleWindow::stored({2, 4}, 0, 0)}},
         "On AC power and Mon, Wed all day"},
        {"weekdays are lower-cased",
         RuleMatch::all,
         {C::OnACPower{}, C::Schedule{ScheduleWindow::stored(ScheduleWindow::weekdaysOnly(), 0, 0)}},
         "On AC power and weekdays all day"},
        {"a quotation keeps its mark",
         RuleMatch::any,
         {C::AudioPlaying{}, C::VolumeMounted{"Backup"}},
         "Audio is playing or \u201CBackup\u201D is mounted"},
        // A blank process name is not complete, so it is left out.
        {"incomplete conditions are left out",
         RuleMatch::any,
         {C::Process{"  "}, C::Wifi{}, C::AudioPlaying{}, C::Process{""}},
         "Audio is playing"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(summary(row.match, row.conditions), row.summary);
    }
    // Whether the rule is enabled does not matter.
    const Rule disabled{UUID::random(), "Off", false, RuleMatch::all, {C::CalendarEvent{}}, false};
    EXPECT_EQ(disabled.summary(newYork, english), "In a calendar event");
}

// Symbols are read in the order of allCases(), and the titles are listed in that same order: the
// fourth title, "During Hours", goes with the fourth symbol, "calendar.badge.clock". Adding or
// moving a kind means changing both lists.
TEST(ConditionKindTextsTest, EachKindHasItsTitleAndSymbol) {
    EXPECT_EQ(test::titles<ConditionKind>(),
              (std::vector<std::string>{"On AC Power", "External Display Connected", "On a Wi-Fi Network",
                                        "During Hours", "App Running", "Process Running", "Folder Busy",
                                        "Camera or Microphone in Use", "Volume Mounted", "CPU Busy", "Audio Playing",
                                        "Bluetooth Device Connected", "VPN Connected", "Calendar Event in Progress"}));
    // The views are compared after the loop, so symbol() must return text that outlives the kind
    // it was called on.
    std::vector<std::string_view> symbols;
    for (const ConditionKind kind : ConditionKind::allCases()) symbols.push_back(kind.symbol());
    EXPECT_EQ(symbols,
              (std::vector<std::string_view>{"powerplug", "display.2", "wifi", "calendar.badge.clock", "macwindow",
                                             "terminal", "folder", "video", "externaldrive", "cpu", "speaker.wave.2",
                                             "headphones", "lock.shield", "calendar"}));
}

// The caption is optional: undecided and denied access have a text, while allowed access gives
// nullopt, not an empty string.
TEST(ConditionKindTextsTest, BluetoothCaptionsExplainWhyNothingCanBeRead) {
    EXPECT_EQ(caption(BluetoothAuthorization::notDetermined),
              "Beamwisp needs Bluetooth access to see which devices are connected.");
    EXPECT_EQ(caption(BluetoothAuthorization::allowed), std::nullopt);
    EXPECT_EQ(caption(BluetoothAuthorization::denied), "Bluetooth access is off, so this condition is never met.");
}
