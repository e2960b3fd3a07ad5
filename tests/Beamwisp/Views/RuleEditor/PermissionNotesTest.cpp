/*
 * Checks how a permission's status turns into the note beside a condition, and what the note's
 * button then does. Plain functions map a status, and whether a settings pane exists, to a text
 * and a button title; the note models hold a status and read it again on a refresh or a press. The
 * tests change the fake's status between calls, as the system would, and a model may show the old
 * one until it is told to look. The button asks the system while the status is undetermined and
 * opens the settings once access is refused.
 */
#include "Beamwisp/Views/RuleEditor/PermissionNotes.hpp"
#include "support/Beamwisp/FakeConditionEditorServices.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

namespace beamwisp {
namespace {

using PermissionNotes::CalendarFlags;

// A `note` of nullopt means that nothing is shown, while a note with an empty action is a text
// without a button.
struct LocationCase {
    const char* name;
    LocationAuthorization status;
    bool paneExists;
    std::optional<PermissionNoteText> note;
};

TEST(PermissionNotesTest, LocationNoteByStatus) {
    // "Allow" does not depend on a settings pane: the undetermined case below has none and still
    // offers it.
    const PermissionNoteText undetermined{PermissionNotes::locationUndetermined, "Allow"};
    const LocationCase cases[] = {
        {"undetermined asks", LocationAuthorization::notDetermined, false, undetermined},
        {"always: nothing", LocationAuthorization::authorizedAlways, true, std::nullopt},
        {"in use: nothing", LocationAuthorization::authorizedWhenInUse, true, std::nullopt},
        {"denied with a pane", LocationAuthorization::denied, true,
         PermissionNoteText{PermissionNotes::locationDenied, "Open System Settings"}},
        {"restricted counts as denied", LocationAuthorization::restricted, true,
         PermissionNoteText{PermissionNotes::locationDenied, "Open System Settings"}},
        // Without a privacy pane the refusal still explains itself, with no button to nowhere.
        {"denied without a pane", LocationAuthorization::denied, false,
         PermissionNoteText{PermissionNotes::locationDenied, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PermissionNotes::location(c.status, c.paneExists), c.note);
    }
    // Spelled out because the table compares against the same constant and would not notice a
    // change of wording.
    EXPECT_EQ(std::string(PermissionNotes::locationUndetermined),
              "The system shares Wi-Fi names only with apps that have Location access. Beamwisp never reads your "
              "location.");
}

TEST(PermissionNotesTest, CalendarFlagsByStatus) {
    // The first flag is set for full access alone, the second for the refusals, write-only among
    // them. Both clear means that the user has not decided yet.
    const std::pair<CalendarAuthorization, CalendarFlags> cases[] = {
        {CalendarAuthorization::notDetermined, {false, false}}, {CalendarAuthorization::restricted, {false, true}},
        {CalendarAuthorization::denied, {false, true}},         {CalendarAuthorization::fullAccess, {true, false}},
        {CalendarAuthorization::writeOnly, {false, true}},
    };
    for (const auto& [status, flags] : cases) {
        SCOPED_TRACE(static_cast<int>(status));
        EXPECT_EQ(PermissionNotes::calendarFlags(status), flags);
    }
}

// Text and action are plain strings here, not an optional note, because the calendar note keeps a
// caption even when access is granted.
struct CalendarNoteCase {
    const char* name;
    CalendarAuthorization status;
    bool panes;
    const char* text;
    const char* action;
};

TEST(PermissionNotesTest, CalendarNoteShowsCaptionRefusalOrAllow) {
    const CalendarNoteCase cases[] = {
        {"full access: the caption", CalendarAuthorization::fullAccess, true, PermissionNotes::calendarAuthorized, ""},
        {"undetermined", CalendarAuthorization::notDetermined, true, PermissionNotes::calendarUndetermined, "Allow"},
        {"write-only cannot read", CalendarAuthorization::writeOnly, true, PermissionNotes::calendarDenied,
         "Open System Settings"},
        {"restricted without a pane", CalendarAuthorization::restricted, false, PermissionNotes::calendarDenied, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeConditionEditorServices fake;
        fake.calendar = c.status;
        fake.panes = c.panes;
        // Made after the status and panes are set, and read without a refresh: the note must be
        // right from the start.
        CalendarAccessNoteModel note(fake.services().permissions);
        EXPECT_EQ(note.text(), QString::fromUtf8(c.text));
        EXPECT_EQ(note.action(), QString::fromUtf8(c.action));
    }
}

TEST(PermissionNotesTest, AllowAnswersAtOnceWhenTheStatusIsKnownAndAsksOtherwise) {
    test::FakeConditionEditorServices fake;
    fake.calendar = CalendarAuthorization::notDetermined;
    CalendarAccessNoteModel note(fake.services().permissions);
    // Granted elsewhere meanwhile: the caption at once, no prompt.
    fake.calendar = CalendarAuthorization::fullAccess;
    // The note was made while the status was undetermined, so it has to read the status again
    // before it decides whether to prompt.
    note.perform();
    EXPECT_TRUE(note.authorized());
    EXPECT_EQ(fake.calendarRequests, 0);

    fake.calendar = CalendarAuthorization::notDetermined;
    // Brings the note back from authorized to undetermined, so that the next press has something
    // to ask.
    note.refresh();
    EXPECT_FALSE(note.authorized());
    note.perform();
    ASSERT_EQ(fake.calendarRequests, 1);
    // One activation over both presses: the first, which needed no prompt, must not bring the
    // program forward.
    EXPECT_EQ(fake.activations, 1);
    // Refused, but the status still reads undetermined: "Allow" stays.
    fake.calendarAnswers.back()(false);
    // The answer `false` is not enough to count as denied; the status read afterwards decides.
    EXPECT_FALSE(note.denied());
    EXPECT_EQ(note.action(), "Allow");
    // Refused for good.
    fake.calendar = CalendarAuthorization::denied;
    // The same answer as before, but the status now says denied, and so does the note.
    note.apply(false);
    EXPECT_TRUE(note.denied());
    // Granted in the system's settings and back: the caption on refresh.
    fake.calendar = CalendarAuthorization::fullAccess;
    // Attached just before the refresh, so the changes made above are not counted.
    QSignalSpy changed(&note, &CalendarAccessNoteModel::changed);
    note.refresh();
    EXPECT_TRUE(note.authorized());
    EXPECT_EQ(changed.count(), 1);
}

TEST(PermissionNotesTest, AnAnswerForAGoneNoteIsDropped) {
    test::FakeConditionEditorServices fake;
    fake.calendar = CalendarAuthorization::notDetermined;
    {
        // The note dies with this block while the fake, declared outside, still holds the callback
        // it was given. The answer then arrives after the note is gone.
        CalendarAccessNoteModel note(fake.services().permissions);
        note.requestAccess();
    }
    // Makes sure that a request is waiting, as back() on an empty list is undefined.
    ASSERT_EQ(fake.calendarAnswers.size(), 1u);
    fake.calendarAnswers.back()(true);  // no crash, nothing to set
}

TEST(PermissionNotesTest, BluetoothNoteByStatus) {
    // Status, whether a pane exists, and the expected note. The pane matters only for a refusal,
    // where it decides between a button and an empty action.
    const std::tuple<BluetoothAuthorization, bool, std::optional<PermissionNoteText>> cases[] = {
        {BluetoothAuthorization::notDetermined, false,
         PermissionNoteText{PermissionNotes::bluetoothUndetermined, "Allow"}},
        {BluetoothAuthorization::allowed, true, std::nullopt},
        {BluetoothAuthorization::denied, true,
         PermissionNoteText{PermissionNotes::bluetoothDenied, "Open System Settings"}},
        {BluetoothAuthorization::denied, false, PermissionNoteText{PermissionNotes::bluetoothDenied, ""}},
    };
    for (const auto& [status, pane, note] : cases) {
        SCOPED_TRACE(static_cast<int>(status));
        EXPECT_EQ(PermissionNotes::bluetooth(status, pane), note);
    }
}

// Two presses of "Allow" before the answer: one observer, so one change notice reads once.
TEST(PermissionNotesTest, RepeatedBluetoothRequestsAddOneObserver) {
    test::FakeConditionEditorServices fake;
    fake.bluetoothStatus = BluetoothAuthorization::notDetermined;
    // Built from closures of its own so that each read of the status is counted.
    BluetoothPermission permission(
        fake.notifications,
        [&] {
            ++fake.bluetoothReads;
            return fake.bluetoothStatus;
        },
        [&] { ++fake.bluetoothRequests; });
    permission.request();
    permission.request();
    // Both presses reach the system, since the status is still undetermined; it is the observer
    // that must not double.
    EXPECT_EQ(fake.bluetoothRequests, 2);

    fake.bluetoothStatus = BluetoothAuthorization::denied;
    // Reads made up to here do not matter, so the check uses the difference. A second observer
    // would make it 2 instead of 1.
    const int readsBefore = fake.bluetoothReads;
    QSignalSpy changed(&permission, &BluetoothPermission::statusChanged);
    fake.notifications.post(BluetoothAccess::changedNotification, nullptr);
    // Runs anything the notice left for the event loop before the counts are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.bluetoothReads - readsBefore, 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(permission.status(), BluetoothAuthorization::denied);

    // Decided: a request reads again and asks nothing.
    permission.request();
    EXPECT_EQ(fake.bluetoothRequests, 2);
}

TEST(PermissionNotesTest, BluetoothNoteFollowsThePermission) {
    test::FakeConditionEditorServices fake;
    // Set before the services are taken; with a pane, the refused note has a button that leads
    // somewhere.
    fake.panes = true;
    fake.bluetoothStatus = BluetoothAuthorization::notDetermined;
    BluetoothPermission permission(
        fake.notifications, [&] { return fake.bluetoothStatus; }, [&] { ++fake.bluetoothRequests; });
    // The note works on this permission object, which is declared first and so outlives it.
    BluetoothAccessNoteModel note(permission, fake.services().permissions.openBluetoothSettings);
    EXPECT_TRUE(note.shown());
    EXPECT_EQ(note.action(), "Allow");
    note.perform();
    EXPECT_EQ(fake.bluetoothRequests, 1);

    // Refused: the note changes without the window opening again.
    QSignalSpy changed(&note, &BluetoothAccessNoteModel::changed);
    fake.bluetoothStatus = BluetoothAuthorization::denied;
    note.refresh();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(note.text(), QString::fromUtf8(PermissionNotes::bluetoothDenied));
    // The same call that asked the system before now opens the settings, because the status has
    // moved to denied.
    note.perform();
    // Exactly one entry, so the earlier press, made while undetermined, opened nothing.
    EXPECT_EQ(fake.opened, std::vector<std::string>{"bluetooth"});

    fake.bluetoothStatus = BluetoothAuthorization::allowed;
    note.refresh();
    EXPECT_FALSE(note.shown());
}

}  // namespace
}  // namespace beamwisp
