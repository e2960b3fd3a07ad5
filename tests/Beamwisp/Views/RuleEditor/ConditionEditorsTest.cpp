/*
 * Tests the models behind the rule editor's condition fields: Wi-Fi names, volume name, schedule
 * and application. Each model reads and writes its value through a pair of functions over a local
 * variable, so a test acts on the editor and then looks at that variable. Lists from the system
 * come through a fake set of services. Where the real answer would come later, the test first lets
 * the editor ask and then has the fake answer, which keeps the two steps apart.
 */
#include "Beamwisp/Views/RuleEditor/ConditionEditors.hpp"
#include "support/Beamwisp/FakeConditionEditorServices.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace beamwisp {
namespace {

using Names = std::vector<std::string>;

// A list the editor writes into, as the condition row's binding would.
struct NetworkList {
    Names ssids;
    Binding<Names> binding() {
        // Both functions hold the address of this object, so the list must outlive the editor and
        // stay where it is.
        return {[this] { return ssids; }, [this](Names written) { ssids = std::move(written); }};
    }
};

// The list before, the text typed and the whole list expected after one commit.
struct AddCase {
    const char* name;
    Names before;
    const char* typed;
    Names after;
};

// Spaces are trimmed before the name is compared with the list, so " Home " counts as the listed
// "Home". The comparison is by exact text, so "home" goes in beside "Home". A line break is not
// among the trimmed characters and stays part of the name.
TEST(WiFiEditorTest, AddTrimsSpacesAndTabsAndComparesExactly) {
    const AddCase cases[] = {
        {"trimmed", {}, "  Home\t", {"Home"}},
        {"no-break and ideographic spaces are spaces", {}, "\u00A0Caf\u00E9\u3000", {"Caf\u00E9"}},
        {"line breaks are kept", {}, "Home\n", {"Home\n"}},
        {"already listed", {"Home"}, " Home ", {"Home"}},
        {"case counts", {"Home"}, "home", {"Home", "home"}},
        {"only spaces", {"Home"}, " \t ", {"Home"}},
        {"appended at the end", {"B", "A"}, "C", {"B", "A", "C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeConditionEditorServices fake;
        NetworkList list{c.before};
        WiFiEditorModel editor(list.binding(), fake.services());
        editor.setTyped(QString::fromUtf8(c.typed));
        editor.commit();
        EXPECT_EQ(list.ssids, c.after);
        // Return and "Add" empty the field whether or not a name went in.
        EXPECT_EQ(editor.typed(), "");
    }
}

TEST(WiFiEditorTest, AddIsEnabledOnlyWithMoreThanSpaces) {
    test::FakeConditionEditorServices fake;
    NetworkList list;
    WiFiEditorModel editor(list.binding(), fake.services());
    // Made up only of characters that adding would trim, so nothing would be left to add.
    editor.setTyped(" \t\u00A0");
    EXPECT_FALSE(editor.canAdd());
    editor.setTyped(" x");
    EXPECT_TRUE(editor.canAdd());
}

// The network in use and the known ones go in; names already in the rule are held back from the
// suggestions.
struct SuggestionCase {
    const char* name;
    std::optional<std::string> current;
    Names known;
    Names listed;
    Names suggestions;
};

// With "Office" in use and Home, Office and Cafe known, the result is Office, Home, Cafe: the
// current one moves to the front and its second mention is dropped. Repeats among the known names
// are dropped too, and names that differ in case count as different.
TEST(WiFiEditorTest, SuggestionsPutTheCurrentNetworkFirstWithoutListedOnes) {
    const SuggestionCase cases[] = {
        {"current first, once", "Office", {"Home", "Office", "Cafe"}, {}, {"Office", "Home", "Cafe"}},
        {"listed names left out", "Office", {"Home", "Cafe"}, {"Office", "Cafe"}, {"Home"}},
        {"no current network", std::nullopt, {"Home", "Home"}, {}, {"Home"}},
        {"case differs: both", "home", {"Home"}, {}, {"home", "Home"}},
        {"everything listed", "Home", {"Home"}, {"Home"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeConditionEditorServices fake;
        NetworkList list{c.listed};
        WiFiEditorModel editor(list.binding(), fake.services());
        editor.setNetworks(c.current, c.known);
        EXPECT_EQ(editor.suggestions(), c.suggestions);
        // An empty list of suggestions hides the menu altogether.
        EXPECT_EQ(editor.showsKnown(), !c.suggestions.empty());
    }
}

TEST(WiFiEditorTest, ChoosingTheCurrentNetworkAddsItsPlainNameAndKeepsTheTypedText) {
    test::FakeConditionEditorServices fake;
    fake.current = "Office";
    fake.known = {"Home"};
    NetworkList list;
    WiFiEditorModel editor(list.binding(), fake.services());
    // This only asks; the suggestions are filled when the fake answers on the next line.
    editor.readNetworks();
    fake.answerNetworks();
    EXPECT_EQ(editor.suggestionTitles(), (QStringList{"Office (Current)", "Home"}));
    editor.setTyped("Caf");
    // The index refers to the suggestions, and the mark "(Current)" belongs to the title alone:
    // the rule must get the bare network name.
    editor.chooseSuggestion(0);
    EXPECT_EQ(list.ssids, Names{"Office"});
    EXPECT_EQ(editor.typed(), "Caf");
    // A chosen name leaves the suggestions at once, without the networks being read again.
    EXPECT_EQ(editor.suggestionTitles(), QStringList{"Home"});

    editor.remove("Office");
    EXPECT_TRUE(list.ssids.empty());
}

TEST(WiFiEditorTest, RemoveKeepsTheOthersInOrder) {
    test::FakeConditionEditorServices fake;
    NetworkList list{{"A", "B", "C"}};
    WiFiEditorModel editor(list.binding(), fake.services());
    editor.remove("B");
    EXPECT_EQ(list.ssids, (Names{"A", "C"}));
}

// Without access the networks are not read and the menu is absent; access given, they are read.
TEST(WiFiEditorTest, NetworksAreReadOnlyWithLocationAccess) {
    test::FakeConditionEditorServices fake;
    fake.location = LocationAuthorization::denied;
    fake.panes = true;
    fake.current = "Office";
    NetworkList list;
    WiFiEditorModel editor(list.binding(), fake.services());
    editor.readNetworks();
    // No request may even be pending, as nothing is to be asked without access.
    EXPECT_FALSE(fake.networksWaiting);
    EXPECT_FALSE(editor.showsKnown());
    EXPECT_TRUE(editor.noteShown());
    EXPECT_EQ(editor.noteAction(), "Open System Settings");
    editor.performNote();
    EXPECT_EQ(fake.opened, Names{"location"});

    fake.location = LocationAuthorization::authorizedWhenInUse;
    // The editor hears of the new access through this notification and asks for the networks
    // itself; the test does not call readNetworks() again. Events must be processed first for the
    // notice to take effect.
    fake.notifications.post(LocationAccess::changedNotification, nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(editor.noteShown());
    fake.answerNetworks();
    EXPECT_EQ(editor.suggestions(), Names{"Office"});
}

TEST(WiFiEditorTest, AllowAsksOnlyWhileUndetermined) {
    test::FakeConditionEditorServices fake;
    fake.location = LocationAuthorization::notDetermined;
    NetworkList list;
    WiFiEditorModel editor(list.binding(), fake.services());
    EXPECT_EQ(editor.noteAction(), "Allow");
    editor.performNote();
    EXPECT_EQ(fake.locationRequests, 1);
    EXPECT_EQ(fake.activations, 1);
    fake.location = LocationAuthorization::authorizedAlways;
    // The editor is told to look at the access again, so the action that follows must no longer
    // send a request: the count stays at 1.
    editor.refreshLocation();
    editor.performNote();
    EXPECT_EQ(fake.locationRequests, 1);
}

TEST(VolumeNameFieldTest, PlaceholderNamesTheFirstExternalVolume) {
    EXPECT_EQ(VolumeNameFieldModel::placeholder(std::nullopt), "Any external volume");
    EXPECT_EQ(VolumeNameFieldModel::placeholder("Backup"), "Any external volume, or e.g. \u201CBackup\u201D");

    test::FakeConditionEditorServices fake;
    std::string name;
    VolumeNameFieldModel field({[&] { return name; }, [&](std::string written) { name = std::move(written); }},
                               fake.services());
    field.loadExample();
    // Set between the question and the answer: the fake reports the volumes as they are when it
    // answers.
    fake.volumes = {};
    fake.answerVolumes();
    EXPECT_EQ(field.placeholder(), "Any external volume");
    field.loadExample();
    fake.volumes = {"Backup", "Photos"};
    // Two volumes are reported and the first one becomes the example.
    fake.answerVolumes();
    EXPECT_EQ(field.placeholder(), "Any external volume, or e.g. \u201CBackup\u201D");
    field.setName(" Photos ");
    // The name is stored as typed, with its outer spaces, unlike a Wi-Fi name.
    EXPECT_EQ(name, " Photos ");
}

TEST(ScheduleEditorTest, DayOrderFollowsTheLocalesFirstWeekday) {
    // Weekdays count from 1 for Sunday to 7 for Saturday, so a week that begins on Monday starts
    // with 2 and ends with 1.
    const std::pair<const char*, std::array<int, 7>> cases[] = {
        {"en_US", {1, 2, 3, 4, 5, 6, 7}},
        {"de_DE", {2, 3, 4, 5, 6, 7, 1}},
        {"fr_FR", {2, 3, 4, 5, 6, 7, 1}},
    };
    for (const auto& [locale, order] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(ScheduleEditorModel::dayOrder(Locale(locale).firstWeekday()), order);
    }
    // The order wraps round after 7, also for a first day that none of the locales above has.
    EXPECT_EQ(ScheduleEditorModel::dayOrder(7), (std::array<int, 7>{7, 1, 2, 3, 4, 5, 6}));
}

TEST(ScheduleEditorTest, DaysShowTheLocalesLettersAndNamesInWeekOrder) {
    test::FakeConditionEditorServices fake;
    fake.user = FixedUserContext(Date::fromUnix(1'718'366'400), TimeZone::utc(), Locale("de_DE"));
    ScheduleWindow window = ScheduleWindow::officeHours();
    ScheduleEditorModel editor({[&] { return window; }, [&](ScheduleWindow written) { window = written; }},
                               fake.services());
    const auto days = editor.days();
    ASSERT_EQ(days.size(), 7);
    EXPECT_EQ(days.front().toMap().value("name"), "Montag");
    EXPECT_EQ(days.front().toMap().value("symbol"), "M");
    EXPECT_TRUE(days.front().toMap().value("on").toBool());
    // In a German week Sunday, weekday 1, comes last. Office hours leave it off and have Monday
    // on.
    EXPECT_EQ(days.back().toMap().value("weekday"), 1);
    EXPECT_FALSE(days.back().toMap().value("on").toBool());

    // Every day may go.
    for (int day = 1; day <= 7; ++day) editor.setDay(day, false);
    // An empty set of days is allowed and is not filled up again; the next day switched on is then
    // the only one.
    EXPECT_TRUE(window.weekdays.empty());
    editor.setDay(1, true);
    EXPECT_EQ(window.weekdays, ScheduleWindow::Weekdays{1});
}

// Leaves the smaller parts unset, so the tests name the hour alone.
DateComponents dayAt(int year, int month, int day, int hour) {
    DateComponents parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    parts.hour = hour;
    return parts;
}

TEST(ScheduleEditorTest, TimesReadAsTodayAndWriteTheirMinute) {
    const Calendar newYork(*TimeZone::named("America/New_York"));
    // Noon on the day the clocks jump from 02:00 to 03:00.
    const Date springForward = *newYork.date(dayAt(2024, 3, 10, 12));
    // Minute 150 is 02:30, which does not exist on this day. It is read as 03:00, the first moment
    // after the gap, and so written back as 180: on such a day reading and writing do not undo
    // each other.
    const Date skipped = ScheduleEditorModel::readTime(150, newYork, springForward);
    EXPECT_EQ(newYork.components(skipped).hour, 3);
    EXPECT_EQ(newYork.components(skipped).minute, 0);
    EXPECT_EQ(ScheduleEditorModel::writeTime(skipped, newYork), 180);

    const Calendar utc(TimeZone::utc());
    const Date day = *utc.date(dayAt(2024, 6, 14, 8));
    // Midnight, 09:00 and 23:59, the first and last minutes of a day included: on a day without a
    // clock change each comes back unchanged.
    const std::pair<std::int64_t, std::int64_t> roundTrips[] = {{0, 0}, {540, 540}, {1439, 1439}};
    for (const auto& [minute, written] : roundTrips) {
        SCOPED_TRACE(minute);
        EXPECT_EQ(ScheduleEditorModel::writeTime(ScheduleEditorModel::readTime(minute, utc, day), utc), written);
    }
}

TEST(ScheduleEditorTest, PickedTimesAreStoredAsMinutes) {
    test::FakeConditionEditorServices fake;
    ScheduleWindow window = ScheduleWindow::officeHours();
    ScheduleEditorModel editor({[&] { return window; }, [&](ScheduleWindow written) { window = written; }},
                               fake.services());
    editor.setEnd(23, 59);
    // 23 × 60 + 59, the last minute of the day.
    EXPECT_EQ(window.end, 1439);
    editor.setStart(0, 0);
    EXPECT_EQ(window.start, 0);
    // Setting the start must leave the end as it was.
    EXPECT_EQ(editor.endHour(), 23);
    EXPECT_EQ(editor.endMinute(), 59);
}

TEST(ScheduleEditorTest, CaptionForOvernightAndAllDayWindows) {
    // Minutes since midnight. 22:00 to 06:00 has its end before its start and so runs into the
    // next day; equal times mean the whole day, not an empty window; 09:00 to 18:00 needs no
    // caption.
    const std::tuple<std::int64_t, std::int64_t, const char*> cases[] = {
        {1320, 360, "Ends the next morning."},
        {540, 540, "All day."},
        {540, 1080, ""},
    };
    for (const auto& [start, end, caption] : cases) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(ScheduleEditorModel::caption(ScheduleWindow({2}, start, end)), caption);
    }
}

TEST(AppChooserTest, ShowsChooseAppUntilChosenAndListsTheRunningApplications) {
    test::FakeConditionEditorServices fake;
    fake.running = {{"org.gnome.TextEditor", "Text Editor"}, {"firefox", "Firefox"}};
    AppChoice app;
    std::vector<AppChoice> chosen;
    AppChooserModel chooser([&] { return app; },
                            [&](const std::string& id, const std::string& name) {
                                // The chooser keeps no choice of its own that the test could rely
                                // on: its title is checked after this write, through the getter
                                // above.
                                app = {id, name};
                                chosen.push_back(app);
                            },
                            fake.services());
    EXPECT_EQ(chooser.title(), "Choose App");
    // The running applications are listed only after reload() has been called.
    EXPECT_TRUE(chooser.apps().isEmpty());
    chooser.reload();
    ASSERT_EQ(chooser.apps().size(), 2);
    // An index into the list just loaded: 1 is Firefox.
    chooser.choose(1);
    EXPECT_EQ(chooser.title(), "Firefox");
    EXPECT_EQ(chooser.bundleID(), "firefox");

    chooser.chooseOther();
    ASSERT_TRUE(fake.appWaiting);
    // Plays the part of the user picking an application in the dialog. The answer goes through the
    // same setter as a choice from the list, though this application is not among the running
    // ones.
    fake.appWaiting({"org.gnome.Calculator", "Calculator"});
    EXPECT_EQ(chosen.back(), (AppChoice{"org.gnome.Calculator", "Calculator"}));
}

}  // namespace
}  // namespace beamwisp
