/*
 * Drives the model behind the notification settings against an in-memory store. A test writes
 * keys, builds the model with make(), then reads its indexes, choices and captions, or calls a
 * setter and looks at what was stored. Listing shortcuts and reading the permission are answered
 * at once, while the end of a command run is held in pendingTest until the test calls it. Once a
 * model is alive, set() is the usual way to change the store, as it also lets Qt deliver pending
 * events.
 */
#include "Beamwisp/Views/NotificationSettings/NotificationSettingsModel.hpp"

#include "BeamwispKit/Alerts/AlertDefaults.hpp"
#include "Foundation/UserDefaults.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

namespace beamwisp {
namespace {

using State = NotificationAccess::State;

// The sections over an in-memory store, with their slow work answered by hand.
class NotificationSettingsModelTest : public ::testing::Test {
protected:
    // The store is built on this centre, so the centre has to be declared first and outlive it.
    NotificationCenter center;
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory(center);
    std::vector<std::string> testedCommands;
    // The completion of the latest run. A second run overwrites it, so a test that wants the first
    // result has to deliver it before running again.
    std::function<void(std::string)> pendingTest;
    int listCalls = 0;
    std::vector<std::string> listed;
    // Read at the moment the model asks, so a test changes it first and then calls
    // refreshPermission().
    State permission = State::notDetermined;
    // Declared last and so destroyed first. The model writes an uncommitted draft to the store as
    // it goes, and its services use the members above.
    std::unique_ptr<NotificationSettingsModel> model;

    void SetUp() override { defaults->registerDefaults(AlertDefaults::registration()); }

    // Builds a new model over whatever the store holds now, so keys meant to be seen at the start
    // are written before the call. The new model is constructed before the old one is destroyed,
    // and references from an earlier call dangle afterwards.
    NotificationSettingsModel& make() {
        NotificationSettingsModel::Services services;
        services.runTest = [this](std::string command, std::function<void(std::string)> done) {
            testedCommands.push_back(command);
            pendingTest = std::move(done);
        };
        services.listShortcuts = [this](std::function<void(std::vector<std::string>)> done) {
            ++listCalls;
            done(listed);
        };
        services.readPermission = [this](std::function<void(State)> done) { done(permission); };
        model = std::make_unique<NotificationSettingsModel>(*defaults, services);
        model->loadShortcutsIfNeeded();
        return *model;
    }
    // Writes as another part of the program would, then processes events so that a change notice
    // posted for later has arrived before the test reads the model.
    void set(const char* key, std::string value) {
        defaults->set(key, std::move(value));
        QCoreApplication::processEvents();
    }
    // A missing value reads as "<absent>", which keeps it apart from a stored empty string.
    std::string stored(const char* key) const { return defaults->string(key).value_or("<absent>"); }
};

TEST_F(NotificationSettingsModelTest, EndPickersAndEditors) {
    struct EditorCase {
        const char* name;
        std::string hook;
        std::vector<std::string> shortcuts;
        int hookIndex;
        const char* editor;
    };
    // Index 1 stands for two different hooks here. With "shortcut" stored the shortcut row is
    // second, and with "shell" stored that row is left out, so the shell command moves up to
    // second. An unknown value gives -1, no row at all, and is not mapped to the first.
    const EditorCase cases[] = {
        {"nothing else", "none", {}, 0, ""},
        {"a shortcut, none listed", "shortcut", {}, 1, "shortcutField"},
        {"a shortcut from the list", "shortcut", {"Good Night"}, 1, "shortcutPicker"},
        {"a shell command", "shell", {}, 1, "command"},
        {"an unknown stored value", "applescript", {}, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listed = c.shortcuts;
        defaults->set(AlertDefaults::endHook, c.hook);
        auto& sections = make();
        EXPECT_EQ(sections.endHookIndex(), c.hookIndex);
        EXPECT_EQ(sections.editor(), QString::fromUtf8(c.editor));
    }
    // The model of the last case is still alive here, and the end action does not depend on its
    // hook.
    EXPECT_EQ(model->endActionChoices().last(), QStringLiteral("Sleep the Computer"));
    EXPECT_EQ(model->endActionIndex(), 0);
    set(AlertDefaults::endAction, "hibernate");
    EXPECT_EQ(model->endActionIndex(), -1);
    // Choosing a row replaces the unknown value: "hibernate" showed as -1, and row 3 stores
    // "lockScreen".
    model->setEndActionIndex(3);
    EXPECT_EQ(stored(AlertDefaults::endAction), "lockScreen");
}

// Shortcuts cannot run on this system: none is chosen anew, but a stored one stays listed and
// kept, with a note that it doesn't run, until another kind is chosen.
TEST_F(NotificationSettingsModelTest, TheHookPickerOffersAShortcutOnlyWhileOneIsStored) {
    // Each case pairs a stored hook with the rows and the note expected from it, since the stored
    // value alone decides whether the shortcut row is present.
    struct PickerCase {
        const char* name;
        std::string hook;
        QStringList choices;
        QString note;
    };
    const QStringList withoutShortcut{"Nothing Else", "Run a Shell Command"};
    const PickerCase cases[] = {
        {"nothing else", "none", withoutShortcut, ""},
        {"a shell command", "shell", withoutShortcut, ""},
        {"an unknown stored value", "applescript", withoutShortcut, ""},
        {"a stored shortcut",
         "shortcut",
         {"Nothing Else", "Run a Shortcut", "Run a Shell Command"},
         "Shortcuts aren't available on this system, so this one doesn't run."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults->set(AlertDefaults::endHook, c.hook);
        EXPECT_EQ(make().endHookChoices(), c.choices);
        EXPECT_EQ(model->endHookNote(), c.note);
    }

    set(AlertDefaults::endShortcut, "Good Night");
    // The last case left "shortcut" stored, so three rows are on offer: 0 nothing, 1 the shortcut,
    // 2 the shell command.
    model->setEndHookIndex(1);
    EXPECT_EQ(stored(AlertDefaults::endHook), "shortcut") << "the stored shortcut, chosen again";
    EXPECT_EQ(stored(AlertDefaults::endShortcut), "Good Night");
    // Index 2 means the shell command just while the shortcut row exists. Storing it removes that
    // row, so the same hook is reported as index 1 from then on.
    model->setEndHookIndex(2);
    EXPECT_EQ(stored(AlertDefaults::endHook), "shell");
    EXPECT_EQ(model->endHookChoices(), withoutShortcut);
    EXPECT_EQ(model->endHookNote(), QString());
    EXPECT_EQ(model->endHookIndex(), 1);
    // With two rows left, 2 is past the end. The setter has to ignore it and not apply the meaning
    // the index had before.
    model->setEndHookIndex(2);
    EXPECT_EQ(stored(AlertDefaults::endHook), "shell") << "no third choice";
}

TEST_F(NotificationSettingsModelTest, ShortcutChoices) {
    struct ChoiceCase {
        const char* name;
        std::string stored;
        QStringList choices;
        int index;
    };
    // The "Choose…" row exists while no name is stored and takes index 0. Once "Ping" is stored
    // that row is gone, and Ping is at 1 behind "Good Night". A stored name that the list lacks is
    // put in front, so it is at 0 and the listed names move down by one.
    const ChoiceCase cases[] = {
        {"nothing chosen yet", "", {"Choose…", "Good Night", "Ping"}, 0},
        {"a listed name", "Ping", {"Good Night", "Ping"}, 1},
        {"a name no longer listed stays, first", "Lights Off", {"Lights Off", "Good Night", "Ping"}, 0},
    };
    // Filled before make(), which fetches the list while the model is being set up.
    listed = {"Good Night", "Ping"};
    defaults->set(AlertDefaults::endHook, std::string("shortcut"));
    auto& sections = make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set(AlertDefaults::endShortcut, c.stored);
        EXPECT_EQ(sections.shortcutChoices(), c.choices);
        EXPECT_EQ(sections.shortcutIndex(), c.index);
    }
    EXPECT_EQ(sections.shortcutPlaceholder(), QStringLiteral("e.g. Good Night"));
    // The example command is one this system has.
    EXPECT_EQ(sections.commandPlaceholder(), QStringLiteral("e.g. notify-send \"Session over\""));
}

// An empty answer is not remembered as the final one, so shortcuts added later can still appear.
// Once names have arrived, going back to the shortcut hook reuses them.
TEST_F(NotificationSettingsModelTest, AListWithNamesIsFetchedOnceAnEmptyOneAgain) {
    defaults->set(AlertDefaults::endHook, std::string("shortcut"));
    auto& sections = make();
    EXPECT_EQ(listCalls, 1);
    EXPECT_EQ(sections.editor(), QStringLiteral("shortcutField"));
    // The model still holds the empty list. It sees these names when the hook returns to
    // "shortcut", which raises the count to 2; switching to "none" fetches nothing.
    listed = {"Good Night"};
    set(AlertDefaults::endHook, "none");
    set(AlertDefaults::endHook, "shortcut");
    EXPECT_EQ(listCalls, 2);
    EXPECT_EQ(sections.editor(), QStringLiteral("shortcutPicker"));
    set(AlertDefaults::endHook, "shell");
    set(AlertDefaults::endHook, "shortcut");
    // Even a direct request fetches nothing now that names are held.
    sections.loadShortcutsIfNeeded();
    EXPECT_EQ(listCalls, 2);
}

TEST_F(NotificationSettingsModelTest, DraftIsCommittedUntrimmedOnEachWayOut) {
    struct CommitCase {
        const char* name;
        std::function<void(NotificationSettingsModel&)> leave;
    };
    // Four ways of leaving the editor, each with the same draft. Two of them do something further,
    // switching the hook and running the command, and must store the text all the same.
    const CommitCase cases[] = {
        {"Return", [](NotificationSettingsModel& m) { m.commitCommand(); }},
        {"focus loss", [](NotificationSettingsModel& m) { m.setCommandFocused(false); }},
        {"the hook switched away", [](NotificationSettingsModel& m) { m.setEndHookIndex(0); }},
        {"Run Now", [](NotificationSettingsModel& m) { m.runNow(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults->set(AlertDefaults::endHook, std::string("shell"));
        defaults->set(AlertDefaults::endCommand, std::string("say old"));
        auto& sections = make();
        EXPECT_EQ(sections.commandDraft(), QStringLiteral("say old"));
        // Focus comes first, as it would for someone typing. The draft then stays apart from the
        // store until the editor is left, which the next expectation checks.
        sections.setCommandFocused(true);
        sections.setCommandDraft(QStringLiteral("  say \"done\"\t"));
        EXPECT_EQ(stored(AlertDefaults::endCommand), "say old");
        c.leave(sections);
        // The leading spaces, the quotes and the trailing tab are all kept, because the text is
        // passed on exactly as typed.
        EXPECT_EQ(stored(AlertDefaults::endCommand), "  say \"done\"\t");
        // Destroyed before the next case writes its starting values, so no earlier model is there
        // to react to them.
        model.reset();
    }
    // One entry after four cases: Run Now ran the text it had just stored, and the other three
    // ways stored it without running it.
    EXPECT_EQ(testedCommands, std::vector<std::string>{"  say \"done\"\t"});

    // The editor going away with the sections keeps what was typed, too.
    defaults->set(AlertDefaults::endHook, std::string("shell"));
    // No focus and no commit call here, so destroying the model is the one thing that can store
    // this draft.
    make().setCommandDraft(QStringLiteral("echo bye"));
    model.reset();
    EXPECT_EQ(stored(AlertDefaults::endCommand), "echo bye");
}

TEST_F(NotificationSettingsModelTest, DraftFollowsTheStoreOnlyWhileUnfocused) {
    defaults->set(AlertDefaults::endHook, std::string("shell"));
    auto& sections = make();
    set(AlertDefaults::endCommand, "imported");
    EXPECT_EQ(sections.commandDraft(), QStringLiteral("imported"));
    // From here the draft belongs to whoever is typing, and a change in the store must not replace
    // the text under the cursor.
    sections.setCommandFocused(true);
    sections.setCommandDraft(QStringLiteral("typing"));
    set(AlertDefaults::endCommand, "reset");
    EXPECT_EQ(sections.commandDraft(), QStringLiteral("typing"));
}

TEST_F(NotificationSettingsModelTest, RunNowAndItsCaption) {
    struct EnabledCase {
        const char* name;
        QString draft;
        bool enabled;
    };
    // Blank means empty or made of spaces and tabs. A line break counts as content, so "\n"
    // enables the button although it shows nothing.
    const EnabledCase cases[] = {
        {"empty", "", false},
        {"spaces and tabs only", " \t ", false},
        {"a line break is not blank", "\n", true},
        {"a command", " ls ", true},
    };
    defaults->set(AlertDefaults::endHook, std::string("shell"));
    auto& sections = make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sections.setCommandDraft(c.draft);
        EXPECT_EQ(sections.runNowEnabled(), c.enabled);
    }
    // The draft is still " ls " from the last case, so there is a command to run. Until
    // pendingTest is called the run counts as going on, which also disables the button against a
    // second one.
    sections.runNow();
    EXPECT_TRUE(sections.testing());
    EXPECT_FALSE(sections.runNowEnabled());
    pendingTest("Ran successfully: hi");
    EXPECT_FALSE(sections.testing());
    EXPECT_EQ(sections.caption(), QStringLiteral("Ran successfully: hi"));
    // A result describes the command that was run, so editing the draft brings back the standing
    // caption.
    sections.setCommandDraft(QStringLiteral("ls -l"));
    EXPECT_EQ(sections.caption(), QString::fromUtf8(NotificationSettingsModel::commandCaption));
    EXPECT_EQ(sections.runNowHelp(),
              QStringLiteral("Runs the command once now, with BEAMWISP_REASON set to \u201CTest from Settings\u201D"));

    // A test still running when the sections go drops its result.
    sections.runNow();
    model.reset();
    // The callback outlives the model it was made for. Nothing is expected afterwards; the call
    // just has to return without using the destroyed model.
    pendingTest("Exited with status 1.");
}

TEST_F(NotificationSettingsModelTest, WarningOnlyWhileDenied) {
    auto& sections = make();
    // An undecided permission gives no warning. The denied case sits between the other two, so the
    // warning is seen both to appear and to go away.
    const std::pair<State, bool> cases[] = {
        {State::notDetermined, false}, {State::denied, true}, {State::allowed, false}};
    for (const auto& [state, denied] : cases) {
        permission = state;
        sections.refreshPermission();
        EXPECT_EQ(sections.denied(), denied);
    }
}

TEST_F(NotificationSettingsModelTest, ReminderPicker) {
    auto& sections = make();
    EXPECT_EQ(sections.reminderChoices(), (QStringList{"1 Hour", "2 Hours", "4 Hours", "8 Hours"}));
    // Nothing has been stored yet, so index 2, "4 Hours", comes from the registered defaults.
    EXPECT_EQ(sections.reminderIndex(), 2);
    sections.setReminderIndex(3);
    EXPECT_EQ(defaults->integer(AlertDefaults::reminderHours), 8);
    // Three hours is a valid number but not one of the four choices, so no row is selected and the
    // value is not rounded to a neighbour.
    defaults->set(AlertDefaults::reminderHours, 3LL);
    EXPECT_EQ(sections.reminderIndex(), -1);
}

}  // namespace
}  // namespace beamwisp
