/*
 * Drives the automation state through whole evaluations. Each evaluate call takes a snapshot of
 * the system and a time, turns rules, watched items, one-off choices and leases into an ordered
 * list of holders, and keeps that list in the state. Starts, grace phases, dismissals and labels
 * carry over from one call to the next, so the order and times of the calls matter as much as
 * their snapshots. Evaluation also removes one-off items and leases that have ended, while folder
 * trackers are added and dropped separately, by syncFolderTrackers.
 */
#include "BeamwispKit/Automation/AutomationState.hpp"

#include "AutomationStateTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace beamwisp;

namespace {

using C = Condition;

const char* const kEditor = "com.example.Editor";
const char* const kMail = "com.example.Mail";
const char* const kViewer = "com.example.Viewer";

SystemSnapshot runningApps(std::initializer_list<std::string_view> apps) {
    SystemSnapshot snapshot;
    snapshot.runningApps = TextSet(apps);
    return snapshot;
}

class AutomationStateTest : public test::AutomationStateFixture {
protected:
    std::string ruleID(int number) const { return AutomationHolderID::rule(uuid(number)); }
};

}  // namespace

// Five minutes of a desk: every source in play, the user dismissing a rule, applications coming
// and going, a folder growing and a lease lapsing.
TEST_F(AutomationStateTest, ScriptedTimeline) {
    // Editor has a grace of five minutes and Mail none, so the two leave the list differently when
    // their condition ends. Rule 1 alone asks for the display.
    state.config = AutomationConfig(
        {rule(1, "Desk", {C::OnACPower{}}, true), rule(2, "", {C::ExternalDisplay{}})},
        {{uuid(3), kEditor, "Editor", AppWatchMode::running, 5}, {uuid(4), kMail, "Mail", AppWatchMode::frontmost, 0}},
        {{uuid(5), "rsync"}}, {WatchedFolder(uuid(6), "/srv/in")});
    state.addOneOffApp({kViewer, "Viewer"});
    state.addPIDWatch({4711, "rsync"});
    state.addOneOffFolder("/srv/drop", at("10:00:00"));
    // The lease lasts 120 seconds, so it would end at 10:02 without the heartbeat sent at 10:01.
    state.leases.acquire("build", "Build", 120, std::nullopt, at("10:00:00"));
    // Has to follow the configuration and the one-off folder and precede the event, which needs
    // the tracker of /srv/in.
    state.syncFolderTrackers();
    state.folderEvent("/srv/in/a.iso", true, 10, false, at("10:00:00"));

    SystemSnapshot desk = runningApps({kEditor, kMail, kViewer});
    desk.onACPower = true;
    desk.externalDisplay = true;
    desk.frontmostApp = kMail;
    desk.processNames = {"rsync"};

    const std::vector<Holder> first = evaluate(desk, "10:00:00");
    // Sources appear in a fixed order: rules, watched apps, processes and folders, then one-off
    // apps, PIDs, one-off folders and leases. The one-off folder has an end from the outset,
    // whereas /srv/in is busy now and gets one only when it stops being busy.
    EXPECT_EQ(describe(first), (std::vector<std::string>{
                                   ruleID(1) + " 10:00:00–…",
                                   ruleID(2) + " 10:00:00–…",
                                   "app:running:com.example.Editor 10:00:00–…",
                                   "app:frontmost:com.example.Mail 10:00:00–…",
                                   "proc:rsync 10:00:00–…",
                                   "folder:/srv/in 10:00:00–…",
                                   "app:once:com.example.Viewer 10:00:00–…",
                                   "pid:4711 10:00:00–…",
                                   "folder:once:/srv/drop 10:00:00–10:02:00",
                                   "lease:build 10:00:00–10:02:00",
                               }));
    std::vector<std::string> labels;
    std::vector<std::string> kinds;
    for (const Holder& holder : first) {
        labels.push_back(holder.label);
        kinds.emplace_back(holder.kind.rawValue());
        EXPECT_EQ(holder.wantsDisplay, holder.id == ruleID(1)) << holder.id;
        EXPECT_EQ(holder.duration, std::nullopt);
    }
    // A folder is labelled by its last path component, so /srv/in reads as "in" and /srv/drop as
    // "drop". The lease shows the label it was acquired with, and the unnamed rule 2 a summary of
    // its condition.
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Desk", "External display connected", "Editor is running", "Mail is in front",
                                        "rsync is running", "in folder is busy", "Viewer is running",
                                        "rsync is running (PID 4711)", "Waiting for drop to finish", "Build"}));
    EXPECT_EQ(kinds, (std::vector<std::string>{"rule", "rule", "app", "app", "process", "folder", "app", "process",
                                               "folder", "lease"}));
    EXPECT_EQ(state.holders(), first);

    // One moment of the script. The change is made first and the evaluation follows; both the
    // state and the snapshot carry over, so a step states only what differs from the step before.
    struct Step {
        const char* time;
        std::function<void(AutomationState&, SystemSnapshot&)> change;
        std::vector<std::string> holders;
    };
    const Step steps[] = {
        {"10:01:00",
         [&](AutomationState& s, SystemSnapshot& snapshot) {
             // The dismissal is made while the rule holds, so it stays in force until an
             // evaluation finds the rule not holding.
             s.dismiss(ruleID(1));
             // No new length is given, so the lease keeps its 120 seconds and now ends at 10:03.
             s.leases.heartbeat("build", std::nullopt, at("10:01:00"));
             snapshot.runningApps = {kMail, kViewer};
             snapshot.frontmostApp = kViewer;
             // Ends the holder of the watched process name, but not pid:4711: a PID watch does not
             // depend on the names in the snapshot.
             snapshot.processNames = {};
         },
         // The dismissed rule stays away while it holds; Editor and the folder enter their
         // grace; Mail has none; the grown file's minute is over.
         {ruleID(2) + " 10:00:00–…", "app:running:com.example.Editor 10:00:00–10:06:00",
          "folder:/srv/in 10:00:00–10:03:00", "app:once:com.example.Viewer 10:00:00–…", "pid:4711 10:00:00–…",
          "folder:once:/srv/drop 10:00:00–10:02:00", "lease:build 10:00:00–10:03:00"}},
        {"10:02:00",
         [](AutomationState&, SystemSnapshot& snapshot) {
             // Power must be off for one evaluation here, otherwise the dismissal of rule 1 would
             // still be in force at 10:03.
             snapshot.onACPower = false;
             snapshot.runningApps = {kMail};
             snapshot.frontmostApp = kMail;
         },
         // Mail starts afresh after a gap; the one-off application quit and the folder's wait
         // is over.
         {ruleID(2) + " 10:00:00–…", "app:running:com.example.Editor 10:00:00–10:06:00",
          "app:frontmost:com.example.Mail 10:02:00–…", "folder:/srv/in 10:00:00–10:03:00", "pid:4711 10:00:00–…",
          "lease:build 10:00:00–10:03:00"}},
        {"10:03:00",
         [](AutomationState&, SystemSnapshot& snapshot) { snapshot.onACPower = true; },
         // The rule did not hold for one evaluation, so its dismissal is gone and it starts anew;
         // the folder's grace and the lease end at this instant.
         {ruleID(1) + " 10:03:00–…", ruleID(2) + " 10:00:00–…", "app:running:com.example.Editor 10:00:00–10:06:00",
          "app:frontmost:com.example.Mail 10:02:00–…", "pid:4711 10:00:00–…"}},
        {"10:05:00",
         [](AutomationState& s, SystemSnapshot&) { s.removePIDWatch(4711); },
         {ruleID(1) + " 10:03:00–…", ruleID(2) + " 10:00:00–…", "app:running:com.example.Editor 10:00:00–10:06:00",
          "app:frontmost:com.example.Mail 10:02:00–…"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.time);
        step.change(state, desk);
        EXPECT_EQ(describe(evaluate(desk, step.time)), step.holders);
        // Syncing after the evaluation drops the tracker of /srv/drop once the evaluation has
        // removed the one-off folder. Without it the final count of one tracker would not be
        // reached.
        state.syncFolderTrackers();
    }
    // Ended items are gone from the state itself, not just from the holder list. The PID watch
    // went by the explicit removal at 10:05, the others by evaluation.
    EXPECT_TRUE(state.oneOffApps().empty());
    EXPECT_TRUE(state.oneOffFolders().empty());
    EXPECT_TRUE(state.pidWatches().empty());
    EXPECT_TRUE(state.leases.leases().empty());
    EXPECT_EQ(state.folders().size(), 1U);
    EXPECT_TRUE(state.folders().contains("/srv/in"));
}

TEST_F(AutomationStateTest, AFreshStateWithNothingToDoStaysEmpty) {
    EXPECT_TRUE(evaluate(SystemSnapshot(), "10:00:00").empty());
    EXPECT_TRUE(state.holders().empty());
    EXPECT_TRUE(state.oneOffApps().empty());
    EXPECT_TRUE(state.oneOffFolders().empty());
    EXPECT_TRUE(state.pidWatches().empty());
    EXPECT_TRUE(state.folders().empty());
    EXPECT_TRUE(state.signals().empty());
    EXPECT_EQ(state.nextDeadline(at("10:00:00"), utc), std::nullopt);
}

TEST_F(AutomationStateTest, ARuleIsLabelledWithItsNameOrElseItsSummary) {
    state.config.rules = {rule(1, "", {C::OnACPower{}, C::AudioPlaying{}}), rule(2, "Desk", {C::OnACPower{}}, true)};
    SystemSnapshot snapshot;
    snapshot.onACPower = true;
    snapshot.audioPlaying = true;
    const std::vector<Holder> holders = evaluate(snapshot, "10:00:00");
    ASSERT_EQ(holders.size(), 2U);
    EXPECT_EQ(holders[0].label, "On AC power and audio is playing");
    EXPECT_FALSE(holders[0].wantsDisplay);
    EXPECT_EQ(holders[1].label, "Desk");
    EXPECT_TRUE(holders[1].wantsDisplay);
}

// The summary is made when the holder is new or its rule changed: a locale changed in between
// shows only then, and an evaluation that changes no holder formats nothing.
TEST_F(AutomationStateTest, AnUnnamedRulesLabelIsMadeWhenItsHolderIsNewOrItsRuleChanged) {
    // The window runs from 540 to 1080 minutes after midnight, so of the times used below only
    // 20:00 falls outside it.
    const ScheduleWindow window(ScheduleWindow::everyDay(), 9 * 60, 18 * 60);
    state.config.rules = {rule(1, "", {C::Schedule{window}, C::OnACPower{}})};
    SystemSnapshot on;
    on.onACPower = true;
    // U+202F is the narrow no-break space before AM and PM and U+2013 the en dash; the label has
    // to match these characters exactly.
    EXPECT_EQ(evaluate(on, "10:00:00").at(0).label, "Every day 9:00\u202FAM\u2013"
                                                    "6:00\u202FPM and on AC power");

    // Changes the locale, yet the label at 10:01 stays in the American form because neither the
    // holder nor the rule is new.
    const test::ScopedUserContext british{at("09:00:00"), TimeZone::utc(), Locale("en_GB"), "/Users/user"};
    EXPECT_EQ(evaluate(on, "10:01:00").at(0).label, "Every day 9:00\u202FAM\u2013"
                                                    "6:00\u202FPM and on AC power");

    // Dropping a condition changes the rule, which forces a new summary; only now does the British
    // 24-hour form appear.
    state.config.rules[0].conditions.pop_back();
    EXPECT_EQ(evaluate(on, "10:02:00").at(0).label, "Every day 09:00\u201318:00");

    // At 20:00 the window is over, so the holder ends. The next evaluation, back at 10:00, makes a
    // new one and with it a new label in the locale of that moment.
    EXPECT_TRUE(evaluate(on, "20:00:00").empty());
    const test::ScopedUserContext american{at("09:00:00"), TimeZone::utc(), Locale("en_US"), "/Users/user"};
    EXPECT_EQ(evaluate(on, "10:00:00").at(0).label, "Every day 9:00\u202FAM\u2013"
                                                    "6:00\u202FPM");
}

// Edits made while a rule holds show at the next evaluation: a name exactly as typed, another
// spelling of the same name included, and a summary once the name is gone or the match changes.
TEST_F(AutomationStateTest, ARuleEditedWhileItHoldsIsLabelledAfresh) {
    // The accented letter is one code point here. The first edit spells it as e followed by the
    // combining accent U+0301, which looks the same but is different text.
    state.config.rules = {rule(1, "Caf\u00e9", {C::OnACPower{}, C::AudioPlaying{}})};
    SystemSnapshot on;
    on.onACPower = true;
    on.audioPlaying = true;
    EXPECT_EQ(evaluate(on, "10:00:00").at(0).label, "Caf\u00e9");
    struct Edit {
        const char* name;
        std::function<void(Rule&)> apply;
        std::string label;
    };
    // The edits build on one another: the match set to any in the third one still shows as "or"
    // after the name is cleared again in the fifth.
    const std::vector<Edit> edits{
        {"another spelling", [](Rule& rule) { rule.name = "Cafe\u0301"; }, "Cafe\u0301"},
        {"unnamed", [](Rule& rule) { rule.name.clear(); }, "On AC power and audio is playing"},
        {"any", [](Rule& rule) { rule.match = RuleMatch::any; }, "On AC power or audio is playing"},
        {"named again", [](Rule& rule) { rule.name = "Desk"; }, "Desk"},
        {"unnamed again", [](Rule& rule) { rule.name.clear(); }, "On AC power or audio is playing"},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.apply(state.config.rules[0]);
        const std::vector<Holder> holders = evaluate(on, "10:01:00");
        ASSERT_EQ(holders.size(), 1U);
        EXPECT_EQ(holders[0].label, edit.label);
        // A new label does not make a new holder, so the start stays at 10:00.
        EXPECT_EQ(holders[0].start, at("10:00:00"));
    }
}

// Each evaluation writes its holders over the last list's places: a place keeps no id of the
// holder that had it before, whether a rule's or a lease's.
TEST_F(AutomationStateTest, APlaceWrittenOverTakesTheIdOfItsNewHolder) {
    state.config.rules = {rule(1, "Power", {C::OnACPower{}}), rule(2, "Audio", {C::AudioPlaying{}})};
    // The default five minutes reach to 10:05, so the lease lasts through the final pass at 10:04.
    state.leases.acquire("build", std::nullopt, std::nullopt, std::nullopt, at("10:00:00"));
    SystemSnapshot power;
    power.onACPower = true;
    SystemSnapshot audio;
    audio.audioPlaying = true;
    const SystemSnapshot none;
    const std::string powerID = AutomationHolderID::rule(uuid(1));
    const std::string audioID = AutomationHolderID::rule(uuid(2));
    struct Pass {
        const char* time;
        // Held by reference, so the snapshots must outlive the list of passes.
        const SystemSnapshot& snapshot;
        std::vector<std::string> ids;
    };
    // The lease moves between the first and second place as the rule comes and goes, and at 10:03
    // rule 2 takes the place rule 1 had. Such a move would reveal an id left behind by the
    // previous holder.
    const std::vector<Pass> passes{
        {"10:00:00", power, {powerID, "lease:build"}}, {"10:01:00", none, {"lease:build"}},
        {"10:02:00", power, {powerID, "lease:build"}}, {"10:03:00", audio, {audioID, "lease:build"}},
        {"10:04:00", power, {powerID, "lease:build"}},
    };
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.time);
        std::vector<std::string> ids;
        for (const Holder& holder : evaluate(pass.snapshot, pass.time)) ids.push_back(holder.id);
        EXPECT_EQ(ids, pass.ids);
    }
}

TEST_F(AutomationStateTest, AStartSurvivesWhileWantedAndRestartsAfterOneGap) {
    state.config.rules = {rule(1, "Power", {C::OnACPower{}})};
    SystemSnapshot on;
    on.onACPower = true;
    EXPECT_EQ(evaluate(on, "10:00:00").at(0).start, at("10:00:00"));
    EXPECT_EQ(evaluate(on, "10:01:00").at(0).start, at("10:00:00"));
    // One evaluation without power is enough to forget the start.
    EXPECT_TRUE(evaluate(SystemSnapshot(), "10:02:00").empty());
    EXPECT_EQ(evaluate(on, "10:03:00").at(0).start, at("10:03:00"));
}

TEST_F(AutomationStateTest, AWatchedApplicationKeepsItsHolderForItsGrace) {
    struct Row {
        const char* name;
        std::int64_t graceMinutes;
        const char* time;
        std::vector<std::string> holders;
    };
    // In each row Editor is seen running at 09:59 and gone at 10:00. With five minutes of grace
    // the end is 10:05, counted from the evaluation that missed it, and the start stays at 09:59.
    const Row rows[] = {
        {"inside the grace", 5, "10:02:00", {"app:running:com.example.Editor 09:59:00–10:05:00"}},
        {"a hair before its end", 5, "10:04:59", {"app:running:com.example.Editor 09:59:00–10:05:00"}},
        {"at its end it is over", 5, "10:05:00", {}},
        {"no grace", 0, "10:00:00", {}},
        {"a negative grace counts as none", -3, "10:00:00", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AutomationState fresh(
            AutomationConfig({}, {{uuid(1), kEditor, "Editor", AppWatchMode::running, row.graceMinutes}}, {}, {}),
            true);
        fresh.evaluate(runningApps({kEditor}), at("09:59:00"), utc);
        fresh.evaluate(runningApps({}), at("10:00:00"), utc);
        EXPECT_EQ(describe(fresh.evaluate(runningApps({}), at(row.time), utc)), row.holders);
    }
}

TEST_F(AutomationStateTest, WhenAnApplicationCounts) {
    struct Row {
        const char* name;
        AppWatchMode mode;
        SystemSnapshot snapshot;
        bool held;
    };
    SystemSnapshot inFront = runningApps({kEditor});
    inFront.frontmostApp = kEditor;
    SystemSnapshot behind = runningApps({kEditor, kMail});
    behind.frontmostApp = kMail;
    // In frontmost mode the app has to be the frontmost one in the snapshot; merely running, with
    // another app or none in front, does not count.
    const Row rows[] = {
        {"never seen running", AppWatchMode::running, SystemSnapshot(), false},
        {"running", AppWatchMode::running, runningApps({kEditor}), true},
        {"in front", AppWatchMode::frontmost, inFront, true},
        {"running behind another", AppWatchMode::frontmost, behind, false},
        {"running with nothing in front", AppWatchMode::frontmost, runningApps({kEditor}), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The five-minute grace does not help an app that has not counted yet, so the rows
        // expecting nothing give an empty list despite it.
        AutomationState fresh(AutomationConfig({}, {{uuid(1), kEditor, "Editor", row.mode, 5}}, {}, {}), true);
        EXPECT_EQ(fresh.evaluate(row.snapshot, at("10:00:00"), utc).size(), row.held ? 1U : 0U);
    }
}

TEST_F(AutomationStateTest, AutomaticModeOffLeavesOnlyWhatWasChosenOnce) {
    state.config = AutomationConfig({rule(1, "Power", {C::OnACPower{}})},
                                    {{uuid(2), kEditor, "Editor", AppWatchMode::running, 0}}, {}, {});
    SystemSnapshot snapshot = runningApps({kEditor, kViewer});
    snapshot.onACPower = true;
    EXPECT_EQ(evaluate(snapshot, "10:00:00").size(), 2U);
    // Dismissed while it holds, to show below that the dismissal does not outlast the time with
    // the mode off.
    state.dismiss(ruleID(1));

    state.automaticEnabled = false;
    state.addOneOffApp({kViewer, "Viewer"});
    state.addPIDWatch({7, "make"});
    state.addOneOffFolder("/srv/drop", at("10:01:00"));
    state.leases.acquire("ci", std::nullopt, std::nullopt, std::nullopt, at("10:01:00"));
    // The rule and Editor still match this snapshot, but with the mode off neither is offered. The
    // folder ends two minutes and the lease five minutes after 10:01.
    EXPECT_EQ(describe(evaluate(snapshot, "10:01:00")),
              (std::vector<std::string>{"app:once:com.example.Viewer 10:01:00–…", "pid:7 10:01:00–…",
                                        "folder:once:/srv/drop 10:01:00–10:03:00", "lease:ci 10:01:00–10:06:00"}));

    // Back on, the rule's start and dismissal were forgotten while it was not offered.
    state.automaticEnabled = true;
    const std::vector<Holder> holders = evaluate(snapshot, "10:02:00");
    ASSERT_FALSE(holders.empty());
    // Rules come first in the list, so the front holder is the rule's; its start is 10:02, not
    // 10:00.
    EXPECT_EQ(describe({holders.front()}), (std::vector<std::string>{ruleID(1) + " 10:02:00–…"}));
}

TEST_F(AutomationStateTest, GracePhasesStandStillWhileAutomaticModeIsOff) {
    state.config.apps = {{uuid(1), kEditor, "Editor", AppWatchMode::running, 5}};
    evaluate(runningApps({kEditor}), "10:00:00");
    state.automaticEnabled = false;
    // Editor has already quit here, but with the mode off its grace phase does not advance. If it
    // did, the five minutes would end at 10:06 and the evaluation at 11:00 would give nothing.
    evaluate(runningApps({}), "10:01:00");
    state.automaticEnabled = true;
    // Seen stopping only now, so the grace runs from now.
    EXPECT_EQ(describe(evaluate(runningApps({}), "11:00:00")),
              (std::vector<std::string>{"app:running:com.example.Editor 11:00:00–11:05:00"}));
}

TEST_F(AutomationStateTest, ADismissedRuleComesBackAfterItStoppedHoldingOnce) {
    state.config.rules = {rule(1, "Power", {C::OnACPower{}})};
    SystemSnapshot on;
    on.onACPower = true;
    evaluate(on, "10:00:00");
    state.dismiss(ruleID(1));
    EXPECT_TRUE(evaluate(on, "10:01:00").empty());
    // A second evaluation shows that hiding the holder does not use the dismissal up.
    EXPECT_TRUE(evaluate(on, "10:02:00").empty());
    EXPECT_TRUE(evaluate(SystemSnapshot(), "10:03:00").empty());
    EXPECT_EQ(describe(evaluate(on, "10:04:00")), (std::vector<std::string>{ruleID(1) + " 10:04:00–…"}));
}

TEST_F(AutomationStateTest, DuplicatesCollapseIntoTheFirstOffer) {
    // Each pair comes down to one holder id: both apps to app:running:com.example.Editor, both
    // processes to proc:rsync after trimming, cutting the path and lowering the case, and both
    // folders to folder:/srv/in once the extra slashes are gone.
    state.config = AutomationConfig(
        {},
        {{uuid(1), kEditor, "First", AppWatchMode::running, 0}, {uuid(2), kEditor, "Second", AppWatchMode::running, 5}},
        {{uuid(3), "rsync"}, {uuid(4), " /usr/bin/Rsync "}},
        {WatchedFolder::stored(uuid(5), "/srv/in/"), WatchedFolder::stored(uuid(6), "/srv//in")});
    state.syncFolderTrackers();
    state.folderEvent("/srv/in/a", true, 1, false, at("10:00:00"));
    SystemSnapshot snapshot = runningApps({kEditor});
    snapshot.processNames = {"rsync"};
    const std::vector<Holder> holders = evaluate(snapshot, "10:00:00");
    std::vector<std::string> labels;
    for (const Holder& holder : holders) labels.push_back(holder.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"First is running", "rsync is running", "in folder is busy"}));
    // The later entry still updates the shared grace phase: the first has no grace of its own,
    // yet the holder stays for the second's five minutes.
    EXPECT_EQ(describe(evaluate(SystemSnapshot(), "10:02:00")),
              (std::vector<std::string>{"app:running:com.example.Editor 10:00:00–10:07:00",
                                        "folder:/srv/in 10:00:00–10:04:00"}));
}

TEST_F(AutomationStateTest, UnusableWatchedItemsAreSkipped) {
    state.config = AutomationConfig({}, {{uuid(1), "", "Nameless", AppWatchMode::running, 5}}, {{uuid(2), " \n"}},
                                    {WatchedFolder::stored(uuid(3), "")});
    // The snapshot contains empty names on purpose: an entry with an empty key would match them if
    // it were not skipped.
    SystemSnapshot snapshot = runningApps({""});
    snapshot.processNames = {""};
    // A folder without a path gets a tracker that no observation reaches.
    state.syncFolderTrackers();
    EXPECT_TRUE(state.folders().contains(""));
    state.folderEvent("/srv/a", true, 5, false, at("10:00:00"));
    EXPECT_TRUE(evaluate(snapshot, "10:00:00").empty());
}

TEST_F(AutomationStateTest, OneOffApplicationsLastWhileTheyRun) {
    state.addOneOffApp({kViewer, "Viewer"});
    state.addOneOffApp({kViewer, "Other name"});
    state.addOneOffApp({"", "Nothing"});
    state.addOneOffApp({kEditor, "Editor"});
    // Entries are kept by bundle id in the order of choice: the repeated Viewer keeps its first
    // name and the empty id is not added.
    EXPECT_EQ(state.oneOffApps(), (std::vector<OneOffApp>{{kViewer, "Viewer"}, {kEditor, "Editor"}}));
    EXPECT_EQ(state.signals(), (SystemSignals{SystemSignal::apps}));
    // Not running at the first evaluation is enough to go, even just after being chosen.
    EXPECT_EQ(describe(evaluate(runningApps({kEditor}), "10:00:00")),
              (std::vector<std::string>{"app:once:com.example.Editor 10:00:00–…"}));
    // The evaluation took Viewer out of the stored list, so starting it later would not bring its
    // holder back.
    EXPECT_EQ(state.oneOffApps(), (std::vector<OneOffApp>{{kEditor, "Editor"}}));
}

TEST_F(AutomationStateTest, ProcessIDWatchesLastUntilRemoved) {
    state.addPIDWatch({4711, "rsync"});
    state.addPIDWatch({4711, "renamed"});
    state.addPIDWatch({-1, "odd"});
    EXPECT_EQ(state.pidWatches(), (std::vector<PIDWatch>{{4711, "rsync"}, {-1, "odd"}}));
    // Watching a PID asks for no system signal, and the empty snapshot below does not end the
    // watch either.
    EXPECT_TRUE(state.signals().empty());
    EXPECT_EQ(evaluate(SystemSnapshot(), "10:00:00").at(1).label, "odd is running (PID -1)");
    state.removePIDWatch(4711);
    EXPECT_EQ(state.pidWatches(), (std::vector<PIDWatch>{{-1, "odd"}}));
}

TEST_F(AutomationStateTest, AOneOffFolderWaitsForItsQuietGrace) {
    state.addOneOffFolder("~/Downloads/", at("10:00:00"));
    state.addOneOffFolder("", at("10:00:00"));
    EXPECT_EQ(state.oneOffFolders(), (std::vector<std::string>{"/Users/user/Downloads"}));
    EXPECT_EQ(state.signals(), (SystemSignals{SystemSignal::folders}));
    // The holder starts when first evaluated at 10:01, but its end counts from the choice at
    // 10:00.
    EXPECT_EQ(describe(evaluate(SystemSnapshot(), "10:01:00")),
              (std::vector<std::string>{"folder:once:/Users/user/Downloads 10:01:00–10:02:00"}));
    // Choosing it again restarts the wait.
    state.addOneOffFolder("/Users/user/Downloads", at("10:01:30"));
    EXPECT_EQ(state.oneOffFolders().size(), 1U);
    // The wait now ends two minutes after 10:01:30. The holder was not interrupted, so its start
    // remains 10:01.
    EXPECT_EQ(describe(evaluate(SystemSnapshot(), "10:02:00")),
              (std::vector<std::string>{"folder:once:/Users/user/Downloads 10:01:00–10:03:30"}));
    // At the end itself the wait is already over, and the same evaluation removes the folder from
    // the state.
    EXPECT_TRUE(evaluate(SystemSnapshot(), "10:03:30").empty());
    EXPECT_TRUE(state.oneOffFolders().empty());
    // Chosen again after its wait ended, it starts from nothing.
    state.addOneOffFolder("/Users/user/Downloads", at("10:04:00"));
    EXPECT_EQ(describe(evaluate(SystemSnapshot(), "10:04:00")),
              (std::vector<std::string>{"folder:once:/Users/user/Downloads 10:04:00–10:06:00"}));
}

TEST_F(AutomationStateTest, SignalsFollowTheConfigurationOnlyInAutomaticMode) {
    state.config = AutomationConfig({rule(1, "Power", {C::OnACPower{}})}, {}, {{uuid(2), "rsync"}}, {});
    EXPECT_EQ(state.signals(), (SystemSignals{SystemSignal::power, SystemSignal::processes}));
    state.automaticEnabled = false;
    // The configuration is unchanged, but with the mode off it asks for nothing. The one-off
    // folder chosen next asks on its own account.
    EXPECT_TRUE(state.signals().empty());
    state.addOneOffFolder("/srv/drop", at("10:00:00"));
    EXPECT_EQ(state.signals(), (SystemSignals{SystemSignal::folders}));
}
