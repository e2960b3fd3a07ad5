/*
 * Checks a condition through its whole life: whether it is filled in, whether it holds for a
 * snapshot of the machine, which signals it depends on, how it compares, and how it is written to
 * JSON and read back. Evaluation takes the snapshot, the time and the calendar as arguments, but
 * the home folder and the locale come from the user context, so tests that depend on those set one
 * first. A table with one condition of each case serves both the signal test and the JSON round
 * trip, and a new case belongs there too.
 */
#include "BeamwispKit/Automation/Condition.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "support/ExpectThrows.hpp"
#include "support/ScopedUserContext.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::utcDate;

namespace {

// A Monday at 10:00 in UTC.
const Date kMonday = utcDate("2024-06-10T10:00:00Z");
// The time of day is the same as on kMonday, so a schedule that gives another answer here does so
// because of the weekday alone.
const Date kSaturday = utcDate("2024-06-15T10:00:00Z");

// A snapshot with one thing about the machine changed from the empty one.
SystemSnapshot with(const std::function<void(SystemSnapshot&)>& change) {
    // Starts from the default snapshot, so whatever the change leaves alone stays off or empty and
    // cannot make a condition hold by accident.
    SystemSnapshot snapshot;
    change(snapshot);
    return snapshot;
}

// Readings every 5 seconds over the last `seconds` up to kMonday, all at `percent`.
CPUHistory steadyLoad(double percent, int seconds) {
    CPUHistory history;
    // Runs from oldest to newest and includes both ends: 60 seconds give 13 readings, the last one
    // at kMonday itself. A span ending at kMonday is then covered without leaning on the tolerance
    // of the history.
    for (int t = -seconds; t <= 0; t += 5) history.add(percent, kMonday.adding(t));
    return history;
}

struct SatisfiedCase {
    const char* name;
    Condition condition;
    SystemSnapshot snapshot;
    bool holds;
    // Comes last with a default, so that only a case about another day has to give a time.
    Date now = kMonday;
};

}  // namespace

TEST(ConditionTest, EachCaseHoldsForTheSnapshotItWatches) {
    // The home folder set here is what "~/Downloads/" expands to; without it the busy folder case
    // would depend on the machine that runs the test.
    const test::ScopedUserContext context(kMonday, TimeZone::utc(), Locale("en_US"), "/home/ada");
    using C = Condition;
    const std::string decomposedCafe = "Cafe\u0301";
    // How strictly text is compared depends on the case: network names, application ids and folder
    // paths keep their case, while process, volume and device names ignore it. A process is
    // reduced to a key before the lookup: "  /usr/bin/Tool \n" is trimmed, cut to its last path
    // component and lowercased, which gives "tool". The office hours run from minute 540 to 1080
    // of the day, and 10:00 is minute 600, so kMonday lies inside.
    const SatisfiedCase cases[] = {
        {"on power", C::OnACPower{}, with([](auto& s) { s.onACPower = true; }), true},
        {"on battery", C::OnACPower{}, SystemSnapshot(), false},
        {"one of the networks", C::Wifi{{"Home", "Office"}}, with([](auto& s) { s.wifiSSID = "Office"; }), true},
        {"network names keep their case", C::Wifi{{"Home"}}, with([](auto& s) { s.wifiSSID = "home"; }), false},
        {"network names keep their spaces", C::Wifi{{"Home"}}, with([](auto& s) { s.wifiSSID = "Home "; }), false},
        {"no network", C::Wifi{{"Home"}}, SystemSnapshot(), false},
        {"no networks named, an empty name", C::Wifi{}, with([](auto& s) { s.wifiSSID = ""; }), false},
        // A network name typed with a precomposed accent is the one the system spells decomposed.
        {"network names compare canonically", C::Wifi{{"Caf\u00e9"}},
         with([&](auto& s) { s.wifiSSID = decomposedCafe; }), true},
        {"inside the schedule", C::Schedule{ScheduleWindow::officeHours()}, SystemSnapshot(), true},
        {"outside the schedule", C::Schedule{ScheduleWindow::officeHours()}, SystemSnapshot(), false, kSaturday},
        {"external display", C::ExternalDisplay{}, with([](auto& s) { s.externalDisplay = true; }), true},
        {"no external display", C::ExternalDisplay{}, SystemSnapshot(), false},
        {"application running", C::App{"org.example.Editor", "Editor", AppWatchMode::running},
         with([](auto& s) { s.runningApps = {"org.example.Editor"}; }), true},
        {"ids compare exactly", C::App{"org.example.editor", "Editor", AppWatchMode::running},
         with([](auto& s) { s.runningApps = {"org.example.Editor"}; }), false},
        {"the display name plays no part", C::App{"org.example.Editor", "Something else", AppWatchMode::running},
         with([](auto& s) { s.runningApps = {"org.example.Editor"}; }), true},
        {"running in the background is not in front", C::App{"org.example.Editor", "", AppWatchMode::frontmost},
         with([](auto& s) { s.runningApps = {"org.example.Editor"}; }), false},
        {"in front", C::App{"org.example.Editor", "", AppWatchMode::frontmost},
         with([](auto& s) { s.frontmostApp = "org.example.Editor"; }), true},
        {"nothing in front", C::App{"org.example.Editor", "", AppWatchMode::frontmost}, SystemSnapshot(), false},
        {"a process by the key of a path", C::Process{"  /usr/bin/Tool \n"},
         with([](auto& s) { s.processNames = {"tool"}; }), true},
        {"a process that does not run", C::Process{"Tool"}, with([](auto& s) { s.processNames = {"other"}; }), false},
        // The snapshot may hold an empty key; a blank name still matches nothing.
        {"a blank process name", C::Process{"   "}, with([](auto& s) { s.processNames = {""}; }), false},
        {"a busy folder written with a tilde", C::FolderBusy{"~/Downloads/"},
         with([](auto& s) { s.busyFolders = {"/home/ada/Downloads"}; }), true},
        {"folder paths keep their case", C::FolderBusy{"/home/ada/Downloads"},
         with([](auto& s) { s.busyFolders = {"/home/ada/downloads"}; }), false},
        {"only the microphone", C::CameraOrMicrophone{}, with([](auto& s) { s.microphoneInUse = true; }), true},
        {"only the camera", C::CameraOrMicrophone{}, with([](auto& s) { s.cameraInUse = true; }), true},
        {"neither camera nor microphone", C::CameraOrMicrophone{}, SystemSnapshot(), false},
        {"any external volume", C::VolumeMounted{}, with([](auto& s) {
             // The flag says whether a volume is internal. Without a name, one external volume is
             // enough, even next to an internal one.
             s.volumes = {{"disk", true}, {"Stick", false}};
         }),
         true},
        {"only internal volumes", C::VolumeMounted{}, with([](auto& s) {
             s.volumes = {{"disk", true}};
         }),
         false},
        {"an empty name is any external volume", C::VolumeMounted{""}, with([](auto& s) {
             // An empty name evaluates like a missing one, although the two are different
             // conditions when compared and when written to JSON.
             s.volumes = {{"Stick", false}};
         }),
         true},
        {"an empty name and only internal volumes", C::VolumeMounted{""}, with([](auto& s) {
             s.volumes = {{"disk", true}};
         }),
         false},
        {"a named volume ignores case, internal or not", C::VolumeMounted{"backup"}, with([](auto& s) {
             // Once a volume is named the internal flag no longer matters; it only narrows the
             // search for any volume.
             s.volumes = {{"Backup", true}};
         }),
         true},
        {"a named volume that is not there", C::VolumeMounted{"Backup"}, with([](auto& s) {
             s.volumes = {{"Stick", false}};
         }),
         false},
        {"volume names keep their accents", C::VolumeMounted{"Caf\u00e9"}, with([](auto& s) {
             // Ignoring case must not go as far as ignoring accents: "Café" and "CAFE" differ in
             // more than case, so they do not match.
             s.volumes = {{"CAFE", false}};
         }),
         false},
        {"sustained load", C::CPUAbove{50, 1}, with([](auto& s) { s.cpu = steadyLoad(80, 60); }), true},
        {"load below the mark", C::CPUAbove{50, 1}, with([](auto& s) { s.cpu = steadyLoad(40, 60); }), false},
        // Readings of one minute cannot show five minutes of load.
        {"load not yet long enough", C::CPUAbove{50, 5}, with([](auto& s) { s.cpu = steadyLoad(80, 60); }), false},
        {"no readings", C::CPUAbove{50, 1}, SystemSnapshot(), false},
        {"audio", C::AudioPlaying{}, with([](auto& s) { s.audioPlaying = true; }), true},
        {"silence", C::AudioPlaying{}, SystemSnapshot(), false},
        {"any device", C::BluetoothConnected{}, with([](auto& s) { s.bluetoothDevices = {"Keyboard"}; }), true},
        {"an empty name is any device", C::BluetoothConnected{""},
         with([](auto& s) { s.bluetoothDevices = {"Keyboard"}; }), true},
        {"no devices", C::BluetoothConnected{""}, SystemSnapshot(), false},
        {"a named device ignores case", C::BluetoothConnected{"magic mouse"}, with([](auto& s) {
             // The match is not the first device, so the whole list has to be searched.
             s.bluetoothDevices = {"Keyboard", "Magic Mouse"};
         }),
         true},
        {"a named device that is not there", C::BluetoothConnected{"Trackpad"},
         with([](auto& s) { s.bluetoothDevices = {"Keyboard"}; }), false},
        {"VPN", C::VPNConnected{}, with([](auto& s) { s.vpnConnected = true; }), true},
        {"no VPN", C::VPNConnected{}, SystemSnapshot(), false},
        {"in an event", C::CalendarEvent{}, with([](auto& s) { s.inCalendarEvent = true; }), true},
        {"free", C::CalendarEvent{}, SystemSnapshot(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.condition.isSatisfied(c.snapshot, c.now, calendarIn("UTC")), c.holds);
    }
}

TEST(ConditionTest, NamesCompareInTheUsersLocale) {
    // Turkish has a dotted capital İ for i; other locales fold it differently.
    const SystemSnapshot snapshot = with([](auto& s) { s.volumes = {{"\u0130STANBUL", false}}; });
    // Built before either locale is set, so the two different answers below show that names are
    // folded when the condition is evaluated, not when it is created.
    const Condition condition(Condition::VolumeMounted{"istanbul"});
    {
        // The inner block ends this context before the English one begins, so the two are not
        // nested. In Turkish the capital İ lowers to a plain i and the names match.
        const test::ScopedUserContext turkish(kMonday, TimeZone::utc(), Locale("tr_TR"));
        EXPECT_TRUE(condition.isSatisfied(snapshot, kMonday, calendarIn("UTC")));
    }
    const test::ScopedUserContext english(kMonday, TimeZone::utc(), Locale("en_US"));
    // Outside Turkish, İ lowers to an i followed by a combining dot, which is not the plain i of
    // "istanbul".
    EXPECT_FALSE(condition.isSatisfied(snapshot, kMonday, calendarIn("UTC")));
}

namespace {

struct CompleteCase {
    const char* name;
    Condition condition;
    bool complete;
};

}  // namespace

TEST(ConditionTest, IsCompleteOnceFilledInEnoughToCount) {
    using C = Condition;
    // Complete means that enough is filled in, not that the values make sense or can match. A load
    // of -3 percent for 0 minutes passes, and so does "/", because only blank text counts as
    // missing. An application needs its id but not its display name, which plays no part in
    // matching. A missing volume or device name means any, so it is complete, whereas an empty
    // list of networks could never match.
    const CompleteCase cases[] = {
        {"no networks", C::Wifi{}, false},
        {"a network", C::Wifi{{"Home"}}, true},
        {"a schedule without days", C::Schedule{ScheduleWindow({}, 540, 1080)}, false},
        {"a schedule", C::Schedule{ScheduleWindow::officeHours()}, true},
        {"an application without id", C::App{"", "Editor", AppWatchMode::running}, false},
        {"an application without a display name", C::App{"org.example.Editor", "", AppWatchMode::running}, true},
        {"a blank process name", C::Process{" \t\n"}, false},
        {"a process name of slashes only", C::Process{"/"}, true},
        {"a process", C::Process{"tool"}, true},
        {"no folder", C::FolderBusy{""}, false},
        {"a folder", C::FolderBusy{"/tmp"}, true},
        {"any volume", C::VolumeMounted{}, true},
        {"any device", C::BluetoothConnected{}, true},
        {"any load values", C::CPUAbove{-3, 0}, true},
        {"power", C::OnACPower{}, true},
        {"calendar", C::CalendarEvent{}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.condition.isComplete(), c.complete);
    }
}

namespace {

struct ConditionKindCase {
    Condition condition;
    ConditionKind kind;
    // The parts of the machine whose changes can alter the answer. A signal left out here would
    // mean a change that the condition does not ask to hear about.
    SystemSignals signals;
};

// One condition of each case, in the declaration order, with its kind and signals.
std::vector<ConditionKindCase> everyCase() {
    using C = Condition;
    using S = SystemSignal;
    // Only the camera and microphone condition has two signals, since either device alone can make
    // it hold. Cases with required text carry some, so that the JSON round trip has a payload to
    // lose.
    return {
        {C::OnACPower{}, ConditionKind::onACPower, {S::power}},
        {C::Wifi{{"Home"}}, ConditionKind::wifi, {S::wifi}},
        {C::Schedule{ScheduleWindow::officeHours()}, ConditionKind::schedule, {S::clock}},
        {C::ExternalDisplay{}, ConditionKind::externalDisplay, {S::displays}},
        {C::App{"org.example.Editor", "Editor", AppWatchMode::frontmost}, ConditionKind::app, {S::apps}},
        {C::Process{"tool"}, ConditionKind::process, {S::processes}},
        {C::FolderBusy{"/srv/in"}, ConditionKind::folderBusy, {S::folders}},
        {C::CameraOrMicrophone{}, ConditionKind::cameraOrMicrophone, {S::camera, S::microphone}},
        {C::VolumeMounted{"Backup"}, ConditionKind::volumeMounted, {S::volumes}},
        {C::CPUAbove{75, 10}, ConditionKind::cpuAbove, {S::cpu}},
        {C::AudioPlaying{}, ConditionKind::audioPlaying, {S::audio}},
        {C::BluetoothConnected{}, ConditionKind::bluetoothConnected, {S::bluetooth}},
        {C::VPNConnected{}, ConditionKind::vpnConnected, {S::vpn}},
        {C::CalendarEvent{}, ConditionKind::calendarEvent, {S::calendar}},
    };
}

}  // namespace

TEST(ConditionTest, EachCaseHasItsKindAndSignals) {
    for (const auto& c : everyCase()) {
        SCOPED_TRACE(std::string(c.kind.rawValue()));
        EXPECT_EQ(c.condition.kind(), c.kind);
        EXPECT_EQ(c.condition.signals(), c.signals);
    }
}

TEST(ConditionTest, EqualityAndHashCoverThePayload) {
    using C = Condition;
    // Neighbouring entries differ in one detail: the order of the networks, the watch mode, the
    // display name, a missing against an empty name, the minutes or the weekdays. Equality is
    // therefore stricter than matching, which ignores the display name and treats the two volume
    // entries alike.
    const std::vector<Condition> distinct = {
        C::Wifi{{"A", "B"}},
        C::Wifi{{"B", "A"}},
        C::App{"x", "y", AppWatchMode::running},
        C::App{"x", "y", AppWatchMode::frontmost},
        C::App{"x", "z", AppWatchMode::running},
        C::VolumeMounted{},
        C::VolumeMounted{""},
        C::BluetoothConnected{},
        C::CPUAbove{50, 5},
        C::CPUAbove{50, 6},
        C::Schedule{ScheduleWindow::officeHours()},
        C::Schedule{ScheduleWindow({2}, 540, 1080)},
    };
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        // Starts from 0 rather than i + 1, so each pair is compared in both directions and each
        // entry with itself. That also catches an equality that is not symmetric.
        for (std::size_t j = 0; j < distinct.size(); ++j) {
            EXPECT_EQ(distinct[i] == distinct[j], i == j) << i << " and " << j;
        }
    }
    // The same text in two spellings is one condition, with one hash.
    const Condition composed(C::Process{"caf\u00e9"});
    // Here é is an e followed by a combining accent, so the bytes differ from the composed text.
    // Equal conditions must hash alike or a hashed container would keep both; a hash over the raw
    // bytes would break that.
    const Condition decomposed(C::Process{"cafe\u0301"});
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(std::hash<Condition>{}(composed), std::hash<Condition>{}(decomposed));
}

namespace {

struct GoldenCase {
    Condition condition;
    const char* json;
};

}  // namespace

TEST(ConditionTest, JSONIsOneMemberNamedAfterTheCase) {
    using C = Condition;
    const GoldenCase cases[] = {
        {C::OnACPower{}, R"({"onACPower":{}})"},
        {C::Wifi{{"Home", "Caf\u00e9"}}, "{\"wifi\":{\"ssids\":[\"Home\",\"Caf\u00e9\"]}}"},
        {C::Schedule{ScheduleWindow::officeHours()},
         R"({"schedule":{"_0":{"end":1080,"start":540,"weekdays":[2,3,4,5,6]}}})"},
        {C::App{"org.example.Editor", "Editor", AppWatchMode::frontmost},
         R"({"app":{"bundleID":"org.example.Editor","mode":"frontmost","name":"Editor"}})"},
        {C::Process{"tool"}, R"({"process":{"name":"tool"}})"},
        {C::FolderBusy{"~/In"}, R"({"folderBusy":{"path":"~\/In"}})"},
        {C::VolumeMounted{}, R"({"volumeMounted":{}})"},
        {C::VolumeMounted{""}, R"({"volumeMounted":{"name":""}})"},
        {C::CPUAbove{75, 10}, R"({"cpuAbove":{"minutes":10,"percent":75}})"},
        {C::BluetoothConnected{"Keys"}, R"({"bluetoothConnected":{"name":"Keys"}})"},
        {C::CalendarEvent{}, R"({"calendarEvent":{}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Sorted keys fix the order of the members, without which the comparison with an exact
        // text would be fragile.
        EXPECT_EQ(JSONCoding::write(c.condition.toJSON(), {.sortedKeys = true}), c.json);
    }
    // Also covers the cases without a golden text: external display, camera or microphone, audio
    // and VPN.
    for (const auto& c : everyCase()) {
        SCOPED_TRACE(std::string(c.kind.rawValue()));
        EXPECT_EQ(Condition::fromJSON(c.condition.toJSON()), c.condition);
    }
}

namespace {

struct ConditionReadCase {
    const char* name;
    const char* json;
    Condition condition;
};

}  // namespace

TEST(ConditionTest, ReadingIgnoresMembersThatNameNoCase) {
    using C = Condition;
    // For an optional name, null reads the same as a missing member. Numbers outside a sensible
    // window, such as weekday 9 or minute -1, do not fail the read; they give what
    // ScheduleWindow::stored makes of them.
    const ConditionReadCase cases[] = {
        {"a case and a note", R"({"onACPower":{},"note":"x"})", C::OnACPower{}},
        {"payload keys that are not its own", R"({"process":{"name":"tool","pid":4}})", C::Process{"tool"}},
        {"a missing name", R"({"volumeMounted":{}})", C::VolumeMounted{}},
        {"a null name", R"({"volumeMounted":{"name":null}})", C::VolumeMounted{}},
        {"a null device name", R"({"bluetoothConnected":{"name":null}})", C::BluetoothConnected{}},
        {"a window as stored", R"({"schedule":{"_0":{"weekdays":[9],"start":-1,"end":3000}}})",
         C::Schedule{ScheduleWindow::stored({9}, -1, 3000)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Condition::fromJSON(JSONCoding::read(c.json)), c.condition);
    }
}

TEST(ConditionTest, ReadingNeedsExactlyOneCaseAndItsPayload) {
    // Only members that name a known case are counted: the first text has two, and the other two
    // have none. An unknown case alone is therefore an error, although an unknown member beside a
    // known one is ignored.
    const char* invalidNumberOfKeys[] = {
        R"({"onACPower":{},"externalDisplay":{}})",
        R"({})",
        R"({"dockConnected":{}})",
    };
    for (const char* text : invalidNumberOfKeys) {
        SCOPED_TRACE(text);
        const auto error = test::expectThrows<JSONDecodingError>([&] { Condition::fromJSON(JSONCoding::read(text)); });
        // Stops the test when nothing was thrown, because the lines below dereference the error.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), JSONDecodingError::Kind::typeMismatch);
        EXPECT_EQ(error->description(), "Invalid number of keys found, expected one.");
    }
    // Each text breaks one rule: a payload that is not an object, a missing or null required
    // member, a mode that is unknown or in the wrong case, a value of the wrong type, a window
    // without its "_0" wrapper, or an array at the top. The volume name 5 shows that optional
    // means absent or null, not any type.
    const char* unreadable[] = {
        R"({"onACPower":true})",
        R"({"app":{"bundleID":"x","name":"y"}})",
        R"({"app":{"bundleID":"x","name":"y","mode":"sometimes"}})",
        R"({"app":{"bundleID":"x","name":"y","mode":"Running"}})",
        R"({"wifi":{"ssids":["Home",3]}})",
        R"({"wifi":{}})",
        R"({"process":{"name":null}})",
        R"({"folderBusy":{}})",
        R"({"cpuAbove":{"percent":"50","minutes":5}})",
        R"({"cpuAbove":{"percent":50}})",
        R"({"volumeMounted":{"name":5}})",
        R"({"schedule":{"weekdays":[2],"start":1,"end":2}})",
        R"(["onACPower"])",
    };
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        // Only the type of the error is required here; its kind and text are left open, unlike in
        // the loop above.
        test::expectThrows<JSONDecodingError>([&] { Condition::fromJSON(JSONCoding::read(text)); });
    }
}
