/*
 * Drives a condition row through a binding that a small recorder stands behind, and checks what
 * comes back through it. An edit on the row, or on one of its sub-editors, must arrive as a
 * complete condition, with the parts that were not edited carried over from the bound value. The
 * tests build fresh fake services, then the recorder, then the row, so that the row goes first at
 * the end of the scope. Choosers and lists answer from the fake's fields, which a test fills
 * before the row needs them.
 */
#include "Beamwisp/Views/RuleEditor/ConditionRowModel.hpp"
#include "support/Beamwisp/FakeConditionEditorServices.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace beamwisp {
namespace {

// One condition of an editor's list, bound as the rule editor binds it, with every write kept.
struct BoundCondition {
    explicit BoundCondition(Condition start) : value(std::move(start)) {}
    // Both closures hold `this`, so the recorder must stay where it is and outlive the row that
    // was given the binding.
    Binding<Condition> binding() {
        return {[this] { return value; },
                [this](Condition written) {
                    // Copied first and moved second; the other way round, `value` would be taken
                    // from a moved-from condition.
                    value = written;
                    writes.push_back(std::move(written));
                }};
    }
    Condition value;
    // Tells a single write from a repeated or missing one, which `value` alone cannot.
    std::vector<Condition> writes;
};

// The edit runs on a row over `start`; `written` is the entire condition expected, so a field lost
// on the way shows up too.
struct WriteCase {
    const char* name;
    Condition start;
    std::function<void(ConditionRowModel&)> edit;
    Condition written;
};

TEST(ConditionRowModelTest, EveryEditWritesAWholeConditionOfTheRowsKind) {
    using C = Condition;
    // Clearing differs by kind: a volume or device name becomes nullopt, a process name stays an
    // empty string. The CPU cases show a kept neighbour: from {50, 5}, setting 55 percent must
    // write {55, 5}.
    const WriteCase cases[] = {
        {"process name untrimmed", C::Process{""}, [](auto& row) { row.setProcessName("rsync "); },
         C::Process{"rsync "}},
        {"process name cleared", C::Process{"rsync"}, [](auto& row) { row.setProcessName(""); }, C::Process{""}},
        {"volume name", C::VolumeMounted{}, [](auto& row) { row.volume()->setName("Backup"); },
         C::VolumeMounted{"Backup"}},
        {"volume name cleared is no name", C::VolumeMounted{"Backup"}, [](auto& row) { row.volume()->setName(""); },
         C::VolumeMounted{std::nullopt}},
        {"volume name of spaces kept", C::VolumeMounted{}, [](auto& row) { row.volume()->setName("  "); },
         C::VolumeMounted{"  "}},
        {"device name", C::BluetoothConnected{}, [](auto& row) { row.setDeviceName("AirPods"); },
         C::BluetoothConnected{"AirPods"}},
        {"device name cleared is no name", C::BluetoothConnected{"AirPods"}, [](auto& row) { row.setDeviceName(""); },
         C::BluetoothConnected{std::nullopt}},
        {"mode keeps the app", C::App{"firefox", "Firefox", AppWatchMode::running},
         [](auto& row) { row.setAppModeIndex(1); }, C::App{"firefox", "Firefox", AppWatchMode::frontmost}},
        {"networks", C::Wifi{{"Home"}},
         [](auto& row) {
             // The two calls may make one write between them, holding both names; a further write
             // for the typed text would fail the size check.
             row.wifi()->setTyped("Office");
             row.wifi()->commit();
         },
         C::Wifi{{"Home", "Office"}}},
        {"schedule day", C::Schedule{ScheduleWindow::officeHours()}, [](auto& row) { row.schedule()->setDay(7, true); },
         C::Schedule{ScheduleWindow({2, 3, 4, 5, 6, 7}, 540, 1080)}},
        {"cpu percent keeps minutes", C::CPUAbove{50, 5}, [](auto& row) { row.setCPUPercent(55); }, C::CPUAbove{55, 5}},
        {"cpu minutes keep percent", C::CPUAbove{50, 5}, [](auto& row) { row.setCPUMinutes(6); }, C::CPUAbove{50, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeConditionEditorServices fake;
        BoundCondition bound(c.start);
        ConditionRowModel row(bound.binding(), {}, fake.services());
        // Attached after the row is built, so it counts the signals of the edit alone.
        QSignalSpy changed(&row, &ConditionRowModel::conditionChanged);
        c.edit(row);
        // Stops here on no write, since front() of an empty vector is undefined; two writes fail
        // as well.
        ASSERT_EQ(bound.writes.size(), 1u);
        EXPECT_EQ(bound.writes.front(), c.written);
        EXPECT_EQ(changed.count(), 1);
    }
}

TEST(ConditionRowModelTest, ChoosingAnAppKeepsTheMode) {
    test::FakeConditionEditorServices fake;
    fake.running = {{"firefox", "Firefox"}};
    // Starts as frontmost, so a row that falls back to running when an app is chosen would be
    // caught.
    BoundCondition bound(Condition::App{"", "", AppWatchMode::frontmost});
    ConditionRowModel row(bound.binding(), {}, fake.services());
    // The list has to be loaded before a position in it means anything; 0 is then the one running
    // app.
    row.app()->reload();
    row.app()->choose(0);
    EXPECT_EQ(bound.value, Condition(Condition::App{"firefox", "Firefox", AppWatchMode::frontmost}));
}

struct ClampCase {
    const char* name;
    // Picks the setter: true for percent, false for minutes.
    bool percent;
    int value;
    Condition::CPUAbove written;
};

// Percent is held to 5 through 100 and minutes to 1 through 60, by moving to the nearest end
// instead of refusing: 105 percent is written as 100, and the minutes stay 5.
TEST(ConditionRowModelTest, CPUValuesClampAndLabelInPlainDigits) {
    const ClampCase cases[] = {
        {"percent below 5", true, 0, {5, 5}},
        {"percent above 100", true, 105, {100, 5}},
        {"minutes below 1", false, 0, {50, 1}},
        {"minutes above 60", false, 61, {50, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeConditionEditorServices fake;
        BoundCondition bound(Condition::CPUAbove{50, 5});
        ConditionRowModel row(bound.binding(), {}, fake.services());
        if (c.percent)
            row.setCPUPercent(c.value);
        else
            row.setCPUMinutes(c.value);
        EXPECT_EQ(bound.value, Condition(c.written));
    }
    test::FakeConditionEditorServices fake;
    // Egyptian Arabic normally writes numbers with its own digits, so a label formatted by the
    // user's locale would not match the plain "50" and "5" below.
    fake.user = FixedUserContext(Date{0}, TimeZone::utc(), Locale("ar_EG"));
    BoundCondition bound(Condition::CPUAbove{50, 5});
    ConditionRowModel row(bound.binding(), {}, fake.services());
    EXPECT_EQ(row.cpuPercentLabel(), "Above 50%");
    EXPECT_EQ(row.cpuMinutesLabel(), "For 5 min");
}

TEST(ConditionRowModelTest, FolderShowsItsNameAndStoresTheChosenPathAsGiven) {
    test::FakeConditionEditorServices fake;
    BoundCondition bound(Condition::FolderBusy{""});
    ConditionRowModel row(bound.binding(), {}, fake.services());
    EXPECT_EQ(row.folderTitle(), "No folder chosen");
    row.chooseFolder();
    EXPECT_EQ(fake.folderMessage, "Choose a folder to watch for downloads and copies.");
    EXPECT_EQ(fake.folderPrompt, "Watch Folder");
    // Calling an empty function would throw, so the test ends here if the row did not ask for a
    // folder.
    ASSERT_TRUE(fake.folderWaiting);
    // The "./" and the closing slash would vanish if the path were normalized before storing. The
    // title must still find "Downloads", although nothing follows the last slash.
    fake.folderWaiting("/home/tester/./Downloads/");
    EXPECT_EQ(bound.value, Condition(Condition::FolderBusy{"/home/tester/./Downloads/"}));
    EXPECT_EQ(row.folderTitle(), "Downloads");
    EXPECT_EQ(row.folderPath(), "/home/tester/./Downloads/");

    // A cancelled chooser calls nothing back, so nothing changes.
    row.chooseFolder();
    // Dropping the pending callback uncalled stands for the cancel; the one write counted next is
    // that of the earlier choice.
    fake.folderWaiting = nullptr;
    EXPECT_EQ(bound.writes.size(), 1u);
}

TEST(ConditionRowModelTest, EachKindHasItsTitleSymbolAndOnlyItsOwnEditors) {
    for (const auto kind : ConditionKind::allCases()) {
        SCOPED_TRACE(kind.rawValue());
        test::FakeConditionEditorServices fake;
        BoundCondition bound(kind.templateCondition());
        int removals = 0;
        ConditionRowModel row(
            bound.binding(), [&] { ++removals; }, fake.services());
        EXPECT_EQ(row.title().toStdString(), kind.title());
        EXPECT_EQ(row.symbol().toStdString(), kind.symbol());
        // Comparing two booleans checks both directions: the editor exists for its own kind and is
        // null for the others.
        EXPECT_EQ(row.wifi() != nullptr, kind == ConditionKind::wifi);
        EXPECT_EQ(row.schedule() != nullptr, kind == ConditionKind::schedule);
        EXPECT_EQ(row.volume() != nullptr, kind == ConditionKind::volumeMounted);
        EXPECT_EQ(row.app() != nullptr, kind == ConditionKind::app);
        EXPECT_EQ(row.calendarNote() != nullptr, kind == ConditionKind::calendarEvent);
        EXPECT_EQ(row.bluetoothNote() != nullptr, kind == ConditionKind::bluetoothConnected);
        row.remove();
        EXPECT_EQ(removals, 1);
        // Removing goes through the callback and leaves the binding alone; building the row and
        // reading its editors wrote nothing either.
        EXPECT_TRUE(bound.writes.empty());
    }
}

}  // namespace
}  // namespace beamwisp
