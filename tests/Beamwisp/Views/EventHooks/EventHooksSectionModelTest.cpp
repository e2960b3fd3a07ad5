/*
 * Drives the event hooks section through its rows and compares the result with what ends up in the
 * settings store. Data goes both ways: a row writes a changed kind or a committed draft to the
 * store, and a write from outside comes back into the rows through the store's change
 * notification. Names of shortcuts arrive separately, through callbacks that a test answers when
 * it chooses, so late, empty and replaced answers can be played in order. Rows belong to the
 * section, so a reference to one must not be used after the section is rebuilt or reset.
 */
#include "Beamwisp/Views/EventHooks/EventHooksSectionModel.hpp"
#include "Beamwisp/Views/EventHooks/EventHookRowModel.hpp"

#include "Foundation/UserDefaults.hpp"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace beamwisp {
namespace {

constexpr auto sessionStarted = EventHookTrigger::sessionStarted;
constexpr auto agentFinished = EventHookTrigger::agentFinished;
constexpr auto safetyPaused = EventHookTrigger::safetyPaused;
// A row offers Nothing and a shell command; a stored shortcut shows between them.
constexpr int nothingIndex = 0;
constexpr int shellIndex = 1;
// Index 1 means a shell command in a row with two choices and the shortcut in a row with three, so
// pick the constant by what the row has stored at that moment.
constexpr int storedShortcutIndex = 1;
constexpr int shellBesideAShortcutIndex = 2;

// The section over an in-memory store, its shortcut listing answered by hand, counting the
// writes of the event hooks.
class EventHooksSectionModelTest : public ::testing::Test {
protected:
    NotificationCenter center;
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory(center);
    // Holds each request for shortcut names in the order it was made. Nothing is answered until a
    // test calls an entry, and the size tells how often the section asked.
    std::vector<std::function<void(std::vector<std::string>)>> listings;
    std::unique_ptr<EventHooksSectionModel> section;
    int writes = 0;
    // Counts changes made by the tests' own store() as well as those made by rows, so a test notes
    // the value beforehand and compares against that, not against zero.
    NotificationCenter::Token counting = center.addObserver(std::string(UserDefaults::didChangeNotification), nullptr,
                                                            [this](const Notification&) { ++writes; });

    // Builds a section over whatever is stored now and reports it as shown, which is when
    // shortcuts already in use are asked for. A second call replaces the section, and rows of the
    // earlier one are gone.
    EventHooksSectionModel& make() {
        section = std::make_unique<EventHooksSectionModel>(
            *defaults, [this](std::function<void(std::vector<std::string>)> done) { listings.push_back(done); });
        section->shown();
        return *section;
    }
    // Replaces the whole set of actions: a trigger left out of the map has no action afterwards.
    // With a section alive, this plays the part of an import or an edit made elsewhere.
    void store(std::map<EventHookTrigger, EventHookAction> actions) {
        EventHookSettings settings;
        settings.actions = std::move(actions);
        settings.write(*defaults);
    }
    // Reads from the store and not from the section, so it shows what was really written, not what
    // a row displays.
    EventHookAction stored(EventHookTrigger trigger) const {
        return EventHookSettings::read(*defaults).action(trigger);
    }
    EventHookRowModel& row(EventHookTrigger trigger) { return section->row(trigger); }
};

TEST_F(EventHooksSectionModelTest, RowsInTriggerOrderWithTheirTitlesAndChoices) {
    make();
    QStringList titles;
    for (auto* object : section->rows()) titles.append(qobject_cast<EventHookRowModel*>(object)->title());
    EXPECT_EQ(titles, (QStringList{"When your computer starts staying awake", "When an agent finishes",
                                   "When a safety pause begins"}));
    EXPECT_EQ(row(sessionStarted).kindChoices(), (QStringList{"Nothing", "Run a Shell Command"}));
    EXPECT_EQ(section->header(), "Run on Events");
    EXPECT_EQ(section->footer(),
              "Runs in zsh for up to 30 seconds, with BEAMWISP_EVENT and BEAMWISP_REASON set; agents also get "
              "BEAMWISP_AGENT and BEAMWISP_FOLDER.");
    // Nothing stored: every row is Nothing, without an editor.
    for (const auto trigger : EventHookTrigger::allCases()) {
        EXPECT_EQ(row(trigger).kindIndex(), nothingIndex);
        EXPECT_EQ(row(trigger).editor(), QString());
    }
}

TEST_F(EventHooksSectionModelTest, EditorsByKind) {
    struct EditorCase {
        const char* name;
        EventHookAction action;
        int kindIndex;
        const char* editor;
        const char* label;
        const char* prompt;
        const char* style;
    };
    const EditorCase cases[] = {
        {"a shell command",
         {"shell", "make"},
         shellIndex,
         "field",
         "Command",
         "e.g. notify-send \"Agent finished\"",
         "mono"},
        {"a shortcut while none are listed",
         {"shortcut", "Ping"},
         storedShortcutIndex,
         "field",
         "Shortcut",
         "e.g. Ping My Phone",
         "body"},
        {"nothing", {"none", "left over"}, nothingIndex, "", nullptr, nullptr, nullptr},
        {"a kind this version does not know", {"applescript", "beep"}, nothingIndex, "", nullptr, nullptr, nullptr},
    };
    // Each round stores before it builds, so the new section starts from that case's action. No
    // listing is ever answered here, which is why the shortcut case has a text field and not a
    // picker.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store({{agentFinished, c.action}});
        make();
        auto& hook = row(agentFinished);
        EXPECT_EQ(hook.kindIndex(), c.kindIndex);
        EXPECT_EQ(hook.editor(), c.editor);
        // The draft carries the stored value even in a row without an editor: the "none" case
        // still holds "left over".
        EXPECT_EQ(hook.draft(), QString::fromStdString(c.action.value));
        // A null label marks the cases without an editor, which have no field texts to compare.
        if (!c.label) continue;
        EXPECT_EQ(hook.fieldLabel(), c.label);
        EXPECT_EQ(hook.fieldPrompt(), c.prompt);
        EXPECT_EQ(hook.fieldStyle(), c.style);
    }
}

// A new shell command starts empty and counts as not configured until one is committed.
TEST_F(EventHooksSectionModelTest, ChoosingAShellCommandStoresItEmpty) {
    make();
    auto& hook = row(agentFinished);
    // Choosing a kind writes at once, without a commit; only the text of the field waits for one.
    hook.setKindIndex(shellIndex);
    EXPECT_EQ(stored(agentFinished), EventHookAction("shell", ""));
    EXPECT_FALSE(stored(agentFinished).active());
    EXPECT_EQ(hook.editor(), "field");
    EXPECT_EQ(hook.fieldLabel(), "Command");
    EXPECT_EQ(hook.draft(), QString());
    // The other events are left as they were.
    EXPECT_EQ(EventHookSettings::read(*defaults).actions.size(), 1u);
}

TEST_F(EventHooksSectionModelTest, TheDraftIsStoredOnReturnAndOnFocusLossAsTyped) {
    store({{agentFinished, {"shell", ""}}});
    make();
    auto& hook = row(agentFinished);
    hook.setFocused(true);
    hook.setDraft("say done");
    EXPECT_EQ(stored(agentFinished).value, "") << "typing alone stores nothing";
    hook.commitDraft();  // Return
    EXPECT_EQ(stored(agentFinished), EventHookAction("shell", "say done"));

    hook.setDraft("  ");
    // Losing the focus commits just as Return does, and the two spaces are kept untrimmed. They
    // still count as not configured, so active() is false.
    hook.setFocused(false);  // a click elsewhere
    EXPECT_EQ(stored(agentFinished), EventHookAction("shell", "  ")) << "blank values are stored as typed";
    EXPECT_FALSE(stored(agentFinished).active());

    // Committing what is stored writes nothing.
    const int before = writes;
    hook.commitDraft();
    hook.setFocused(true);
    hook.setFocused(false);
    EXPECT_EQ(writes, before);
}

TEST_F(EventHooksSectionModelTest, ARowWritesOnlyWhatChangedAndTheWholeSettings) {
    store({{sessionStarted, {"shell", "make"}}, {safetyPaused, {"shortcut", "Ping"}}});
    make();
    // Taken after store() and make(), so that only what the rows write from here on is counted.
    int before = writes;
    row(sessionStarted).setKindIndex(shellIndex);   // the kind it has: the command stays
    row(agentFinished).setKindIndex(nothingIndex);  // no action reads as Nothing already
    EXPECT_EQ(writes, before);
    EXPECT_EQ(stored(sessionStarted).value, "make");

    row(agentFinished).setKindIndex(shellIndex);
    // One write carries all three actions, so changing one row must not drop the actions of the
    // others.
    EXPECT_EQ(writes, before + 1);
    const auto settings = EventHookSettings::read(*defaults);
    EXPECT_EQ(settings.action(sessionStarted), EventHookAction("shell", "make"));
    EXPECT_EQ(settings.action(safetyPaused), EventHookAction("shortcut", "Ping"));
    EXPECT_EQ(settings.action(agentFinished), EventHookAction("shell", ""));
}

// Shortcuts cannot run on this system: none is chosen anew, but a stored one stays shown and kept,
// with a note that it doesn't run, until the user picks another kind, which clears its value.
TEST_F(EventHooksSectionModelTest, AShortcutIsNeverChosenAnewButAStoredOneStaysUntilTheKindChanges) {
    store({{agentFinished, {"shortcut", "Ping"}}});
    make();
    for (const auto trigger : {sessionStarted, safetyPaused}) {
        // These rows have two choices, so index 2 is out of range and must leave the kind as it
        // was.
        row(trigger).setKindIndex(2);
        EXPECT_EQ(stored(trigger).kind, "none") << "no third choice";
        EXPECT_EQ(row(trigger).kindNote(), QString());
    }
    auto& hook = row(agentFinished);
    EXPECT_EQ(hook.kindChoices(), (QStringList{"Nothing", "Run a Shortcut", "Run a Shell Command"}));
    EXPECT_EQ(hook.kindIndex(), storedShortcutIndex);
    EXPECT_EQ(hook.kindNote(), "Shortcuts aren't available on this system, so this one doesn't run.");
    // Picking the kind the row already has keeps the value; only a different kind clears it.
    hook.setKindIndex(storedShortcutIndex);
    EXPECT_EQ(stored(agentFinished), EventHookAction("shortcut", "Ping"));

    // Index 2 is valid here because the stored shortcut takes index 1. Once the shell command is
    // stored the shortcut choice goes, and the same kind is then found at index 1.
    hook.setKindIndex(shellBesideAShortcutIndex);
    EXPECT_EQ(stored(agentFinished), EventHookAction("shell", ""));
    EXPECT_EQ(hook.draft(), QString());
    EXPECT_EQ(hook.fieldLabel(), "Command");
    EXPECT_EQ(hook.kindChoices(), (QStringList{"Nothing", "Run a Shell Command"}));
    EXPECT_EQ(hook.kindIndex(), shellIndex);
    EXPECT_EQ(hook.kindNote(), QString());
    hook.setKindIndex(nothingIndex);
    EXPECT_EQ(stored(agentFinished), EventHookAction("none", ""));
    EXPECT_EQ(hook.editor(), QString());
}

// An import or an edit elsewhere shows at once, but never overwrites what the user is typing.
TEST_F(EventHooksSectionModelTest, AnOutsideChangeReachesOnlyUnfocusedFields) {
    store({{sessionStarted, {"shell", "a"}}, {agentFinished, {"shell", "b"}}});
    make();
    auto& typing = row(sessionStarted);
    typing.setFocused(true);
    typing.setDraft("typed");
    store({{sessionStarted, {"shell", "imported a"}}, {agentFinished, {"shell", "imported b"}}});
    EXPECT_EQ(typing.draft(), "typed");
    EXPECT_EQ(row(agentFinished).draft(), "imported b");
    // The section already holds the imported value while the focused field still shows the typed
    // one.
    EXPECT_EQ(section->action(sessionStarted).value, "imported a");
    // A stored kind that changes is a new field, focused or not.
    store({{sessionStarted, {"shortcut", "Ping"}}});
    EXPECT_EQ(typing.draft(), "Ping");
    EXPECT_EQ(typing.fieldLabel(), "Shortcut");
    // The last store() named only the other trigger, so this row falls back to Nothing.
    EXPECT_EQ(row(agentFinished).editor(), QString());
    EXPECT_EQ(row(agentFinished).kindIndex(), nothingIndex);
}

TEST_F(EventHooksSectionModelTest, ShortcutsAreListedOnceTheFirstTimeAShortcutIsUsed) {
    make();
    EXPECT_TRUE(listings.empty()) << "nothing uses a shortcut";
    // Settings imported with a shortcut.
    store({{agentFinished, {"shortcut", ""}}});
    ASSERT_EQ(listings.size(), 1u);
    // While they are listed the row has the text field; what is typed there is kept.
    EXPECT_EQ(row(agentFinished).editor(), "field");
    row(agentFinished).setFocused(true);
    row(agentFinished).setDraft("Typed");
    // The answer turns the field into a picker, so the typed text is committed first, or it would
    // be lost with the field. "Typed" is not among the listed names, so it is put in front of them
    // and selected at index 0.
    listings[0]({"Good Night", "Ping My Phone"});
    EXPECT_EQ(row(agentFinished).editor(), "picker");
    EXPECT_EQ(stored(agentFinished), EventHookAction("shortcut", "Typed")) << "the field went away";
    EXPECT_EQ(row(agentFinished).shortcutChoices(), (QStringList{"Typed", "Good Night", "Ping My Phone"}));
    EXPECT_EQ(row(agentFinished).shortcutIndex(), 0);

    // Index 2 counts in the list that begins with "Typed", so it means "Ping My Phone". With that
    // stored, "Typed" is no longer needed and leaves the list, and the same name moves to index 1.
    row(agentFinished).chooseShortcut(2);
    EXPECT_EQ(stored(agentFinished), EventHookAction("shortcut", "Ping My Phone"));
    EXPECT_EQ(row(agentFinished).shortcutChoices(), (QStringList{"Good Night", "Ping My Phone"}));
    EXPECT_EQ(row(agentFinished).shortcutIndex(), 1);

    // A second row that uses a shortcut finds the names known: no second listing.
    store({{agentFinished, {"shortcut", "Ping My Phone"}}, {safetyPaused, {"shortcut", ""}}});
    EXPECT_EQ(listings.size(), 1u);
    EXPECT_EQ(row(safetyPaused).editor(), "picker");
    // An empty value matches no name, so a "Choose…" entry stands first in its place.
    EXPECT_EQ(row(safetyPaused).shortcutChoices(), (QStringList{"Choose…", "Good Night", "Ping My Phone"}));
}

TEST_F(EventHooksSectionModelTest, AnEmptyListingIsTriedAgainWhenAShortcutIsUsedAgain) {
    store({{agentFinished, {"shortcut", "Ping"}}});
    make();
    ASSERT_EQ(listings.size(), 1u) << "shown with a shortcut in use";
    // An empty answer leaves the text field in place and does not count as known names, so the
    // next use of a shortcut asks again.
    listings[0]({});
    EXPECT_EQ(row(agentFinished).editor(), "field");
    // Leaving the shortcut kind asks for nothing; the second request comes only when a shortcut is
    // stored again.
    row(agentFinished).setKindIndex(shellBesideAShortcutIndex);
    EXPECT_EQ(listings.size(), 1u);
    store({{agentFinished, {"shortcut", "Ping"}}});
    ASSERT_EQ(listings.size(), 2u);
    // An answer to a listing that was replaced is dropped.
    row(agentFinished).setKindIndex(nothingIndex);
    store({{agentFinished, {"shortcut", "Ping"}}});
    ASSERT_EQ(listings.size(), 3u);
    // The second request was still open when the third was made, so its answer must not fill the
    // names; only the third one's does.
    listings[1]({"Stale"});
    EXPECT_TRUE(section->shortcutNames().empty());
    listings[2]({"Fresh"});
    EXPECT_EQ(section->shortcutNames(), std::vector<std::string>{"Fresh"});
}

TEST_F(EventHooksSectionModelTest, TheDraftIsStoredWhenTheSectionGoesAway) {
    store({{safetyPaused, {"shell", ""}}});
    make();
    row(safetyPaused).setFocused(true);
    row(safetyPaused).setDraft("notify-send hot");
    // Destroying the section commits the focused draft, with no Return or focus loss before it.
    // The store must therefore outlive the section.
    section.reset();
    EXPECT_EQ(stored(safetyPaused), EventHookAction("shell", "notify-send hot"));
}

TEST_F(EventHooksSectionModelTest, AListingThatAnswersAfterTheSectionIsGoneIsDropped) {
    store({{safetyPaused, {"shortcut", ""}}});
    make();
    ASSERT_EQ(listings.size(), 1u);
    section.reset();
    // The callback outlives the section it was made for, so calling it now must neither reach the
    // destroyed section nor write to the store.
    listings[0]({"Late"});
    EXPECT_EQ(stored(safetyPaused), EventHookAction("shortcut", ""));
}

}  // namespace
}  // namespace beamwisp
