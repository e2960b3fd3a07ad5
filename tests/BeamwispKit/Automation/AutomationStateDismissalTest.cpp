/*
 * Exercises two sides of the automation state: what dismissing a holder id ends or remembers, and
 * which moment nextDeadline reports as due next. Dismissing a one-off app, PID, one-off folder or
 * lease removes its entry from the state, while dismissing a configured app, process or folder
 * keeps its holder out of later evaluations. Deadlines come from schedule boundaries, lease ends,
 * folder growth windows and the ends of evaluated holders, and must lie strictly after the given
 * date. Some tests therefore evaluate first, so that the holder list reflects the latest change.
 */
#include "BeamwispKit/Automation/AutomationState.hpp"

#include "AutomationStateTestSupport.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace beamwisp;

namespace {

using C = Condition;

class AutomationStateDismissalTest : public test::AutomationStateFixture {
protected:
    // A state with one of everything chosen once, evaluated once at 10:00.
    void SetUp() override {
        state.addOneOffApp({"com.example.Editor", "Editor"});
        state.addOneOffApp({"com.example.Mail", "Mail"});
        state.addPIDWatch({4711, "rsync"});
        state.addPIDWatch({-1, "odd"});
        state.addOneOffFolder("/Users/user/Downloads", at("10:00:00"));
        // No length is given, so the lease gets the default of five minutes and ends at 10:05.
        state.leases.acquire("abc", std::nullopt, std::nullopt, std::nullopt, at("10:00:00"));
        // An empty id is a lease of its own, addressed as "lease:".
        state.leases.acquire("", std::nullopt, std::nullopt, std::nullopt, at("10:00:00"));
    }

    std::vector<std::string> oneOffAppIDs() const {
        std::vector<std::string> ids;
        for (const OneOffApp& app : state.oneOffApps()) ids.push_back(app.bundleID);
        return ids;
    }
    std::vector<std::int32_t> watchedPIDs() const {
        std::vector<std::int32_t> pids;
        for (const PIDWatch& watch : state.pidWatches()) pids.push_back(watch.pid);
        return pids;
    }
    // Follows the order of the lease map, where "" comes before "abc" although it was acquired
    // second; the expected lists rely on that.
    std::vector<std::string> leaseIDs() const {
        std::vector<std::string> ids;
        for (const auto& [key, lease] : state.leases.leases()) ids.push_back(lease.id);
        return ids;
    }
};

}  // namespace

TEST_F(AutomationStateDismissalTest, DismissingEndsTheReasonBehindTheHolder) {
    struct Row {
        const char* id;
        std::vector<std::string> leases;
        std::vector<std::int32_t> pids;
        std::vector<std::string> apps;
        std::vector<std::string> folders;
    };
    const std::vector<std::string> allApps{"com.example.Editor", "com.example.Mail"};
    const std::vector<std::string> allLeases{"", "abc"};
    const std::vector<std::int32_t> allPIDs{4711, -1};
    const std::vector<std::string> downloads{"/Users/user/Downloads"};
    // PIDs are parsed as signed 32-bit numbers: "+4711" means 4711, while 2147483648 is one more
    // than the largest value and ends nothing.
    const Row rows[] = {
        {"lease:abc", {""}, allPIDs, allApps, downloads},
        {"lease:", {"abc"}, allPIDs, allApps, downloads},
        {"lease:unknown", allLeases, allPIDs, allApps, downloads},
        {"pid:4711", allLeases, {-1}, allApps, downloads},
        {"pid:-1", allLeases, {4711}, allApps, downloads},
        {"pid:+4711", allLeases, {-1}, allApps, downloads},
        {"pid:99", allLeases, allPIDs, allApps, downloads},
        {"app:once:com.example.Editor", allLeases, allPIDs, {"com.example.Mail"}, downloads},
        {"folder:once:/Users/user/Downloads", allLeases, allPIDs, allApps, {}},
        // The path is compared as it is.
        {"folder:once:/Users/user/Downloads/", allLeases, allPIDs, allApps, downloads},
        // These are remembered as dismissals and end nothing.
        {"pid:x", allLeases, allPIDs, allApps, downloads},
        {"pid:", allLeases, allPIDs, allApps, downloads},
        {"pid:2147483648", allLeases, allPIDs, allApps, downloads},
        {"app:running:com.example.Editor", allLeases, allPIDs, allApps, downloads},
        {"app:once:", allLeases, allPIDs, allApps, downloads},
        {"folder:/Users/user/Downloads", allLeases, allPIDs, allApps, downloads},
        {"rule:E621E1F8-C36C-495A-93FC-0C247A3E6E5F", allLeases, allPIDs, allApps, downloads},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Each row needs the full set again, so the state is copied before the dismissal and put
        // back at the end of the loop.
        const AutomationState before = state;
        state.dismiss(row.id);
        EXPECT_EQ(leaseIDs(), row.leases);
        EXPECT_EQ(watchedPIDs(), row.pids);
        EXPECT_EQ(oneOffAppIDs(), row.apps);
        EXPECT_EQ(state.oneOffFolders(), row.folders);
        state = before;
    }
}

TEST_F(AutomationStateDismissalTest, ARememberedDismissalKeepsItsHolderAwayAndNothingElse) {
    // Editor is both watched and chosen once, so the test can tell the two holders apart:
    // dismissing app:running must leave app:once in the list.
    state.config = AutomationConfig({}, {{uuid(1), "com.example.Editor", "Editor", AppWatchMode::running, 0}},
                                    {{uuid(2), "rsync"}}, {WatchedFolder(uuid(3), "/srv/in")});
    SystemSnapshot snapshot;
    snapshot.processNames = {"rsync"};
    snapshot.runningApps = {"com.example.Editor", "com.example.Mail"};
    snapshot.busyFolders = {"/srv/in"};
    // Configured sources come first, then one-off apps, PIDs, one-off folders and leases. An
    // ellipsis marks a holder without an end; the one-off folder ends two minutes after it was
    // chosen, the leases after five.
    const std::vector<std::string> all = {"app:running:com.example.Editor 10:00:00–…",
                                          "proc:rsync 10:00:00–…",
                                          "folder:/srv/in 10:00:00–…",
                                          "app:once:com.example.Editor 10:00:00–…",
                                          "app:once:com.example.Mail 10:00:00–…",
                                          "pid:4711 10:00:00–…",
                                          "pid:-1 10:00:00–…",
                                          "folder:once:/Users/user/Downloads 10:00:00–10:02:00",
                                          "lease: 10:00:00–10:05:00",
                                          "lease:abc 10:00:00–10:05:00"};
    EXPECT_EQ(describe(evaluate(snapshot, "10:00:00")), all);
    for (const char* id : {"app:running:com.example.Editor", "proc:rsync", "folder:/srv/in"}) {
        SCOPED_TRACE(id);
        const AutomationState before = state;
        state.dismiss(id);
        std::vector<std::string> expected = all;
        // The space after the id makes the match cover the whole id, not just a common beginning.
        std::erase_if(expected, [&](const std::string& line) { return line.starts_with(std::string(id) + " "); });
        EXPECT_EQ(describe(evaluate(snapshot, "10:00:00")), expected);
        state = before;
    }
}

TEST_F(AutomationStateDismissalTest, DismissingAOneOffFolderForgetsItsWait) {
    state.dismiss("folder:once:/Users/user/Downloads");
    // Chosen again later, the folder waits from then, not from the first choice.
    state.addOneOffFolder("/Users/user/Downloads", at("10:01:00"));
    SystemSnapshot snapshot;
    snapshot.runningApps = {"com.example.Editor", "com.example.Mail"};
    const std::vector<Holder> holders = evaluate(snapshot, "10:01:00");
    const auto folder = std::find_if(holders.begin(), holders.end(),
                                     [](const Holder& h) { return h.id == "folder:once:/Users/user/Downloads"; });
    ASSERT_NE(folder, holders.end());
    // Two minutes from the second choice at 10:01; a wait kept from 10:00 would end at 10:02.
    EXPECT_EQ(folder->expiry, at("10:03:00"));
}

namespace {

class AutomationStateDeadlineTest : public test::AutomationStateFixture {};

}  // namespace

TEST_F(AutomationStateDeadlineTest, TheNextDeadlineIsTheEarliestThingDueAfterTheDate) {
    // A window from 10:30 to 11:00 on every day.
    state.config.rules = {
        rule(1, "Half hour", {C::Schedule{ScheduleWindow::stored(ScheduleWindow::everyDay(), 630, 660)}})};
    // The window's 630 and 660 are minutes from midnight, 10 * 60 + 30 and 11 * 60, and the start
    // comes first.
    EXPECT_EQ(state.nextDeadline(at("10:00:00"), utc), at("10:30:00"));
    EXPECT_EQ(state.nextDeadline(at("10:30:00"), utc), at("11:00:00"));
    // A disabled rule, or automatic mode off, offers no schedule boundary.
    state.config.rules[0].enabled = false;
    EXPECT_EQ(state.nextDeadline(at("10:00:00"), utc), std::nullopt);
    state.config.rules[0].enabled = true;
    state.automaticEnabled = false;
    EXPECT_EQ(state.nextDeadline(at("10:00:00"), utc), std::nullopt);

    // Lease ends and one-off folder waits still count.
    state.leases.acquire("build", std::nullopt, 600, std::nullopt, at("10:00:00"));
    // The lease runs 600 seconds from 10:00, and counts before any evaluation has run.
    EXPECT_EQ(state.nextDeadline(at("10:00:00"), utc), at("10:10:00"));
    state.addOneOffFolder("/srv/drop", at("10:00:00"));
    // This evaluation creates the folder's holder with its end at 10:02, which is earlier than the
    // lease's 10:10.
    evaluate(SystemSnapshot(), "10:00:00");
    EXPECT_EQ(state.nextDeadline(at("10:00:00"), utc), at("10:02:00"));
    // Candidates at or before the date are passed over.
    EXPECT_EQ(state.nextDeadline(at("10:02:00"), utc), at("10:10:00"));
    EXPECT_EQ(state.nextDeadline(at("10:10:00"), utc), std::nullopt);
}

TEST_F(AutomationStateDeadlineTest, AnIncompleteScheduleStillOffersItsBoundaries) {
    // No weekdays: the window never holds, yet its clock times are still boundaries.
    state.config.rules = {rule(1, "", {C::OnACPower{}, C::Schedule{ScheduleWindow::stored({}, 630, 660)}})};
    // With an empty weekday set no day carries the 10:30 or 11:00 boundary, so nothing is due.
    EXPECT_EQ(state.nextDeadline(at("10:00:00"), utc), std::nullopt);
    state.config.rules[0].conditions[1] = C::Schedule{ScheduleWindow::stored({3}, 630, 660)};
    // One weekday is enough. The boundary comes from the configuration alone: nothing has been
    // evaluated and no snapshot has reported AC power.
    EXPECT_EQ(state.nextDeadline(at("10:00:00"), utc), at("10:30:00"));
}

TEST_F(AutomationStateDeadlineTest, AGrowthWindowEndsOnlyWhenNoDownloadIsPresent) {
    state.config.folders = {WatchedFolder(uuid(1), "/srv/in")};
    state.syncFolderTrackers();
    state.folderEvent("/srv/in/a", true, 5, false, at("10:00:00"));
    // Growth at 10:00 keeps the folder busy for one minute, and the end of that minute is a
    // deadline although no holder exists yet.
    EXPECT_EQ(state.nextDeadline(at("10:00:30"), utc), at("10:01:00"));
    EXPECT_EQ(state.nextDeadline(at("10:01:00"), utc), std::nullopt);
    state.folderEvent("/srv/in/b.part", true, 5, false, at("10:00:30"));
    // The name ending in .part marks an unfinished download, which keeps the folder busy with no
    // end in time. The 10:01 end of the other file's growth would change nothing, so it is not
    // offered.
    EXPECT_EQ(state.nextDeadline(at("10:00:30"), utc), std::nullopt);
}

TEST_F(AutomationStateDeadlineTest, GraceEndsOfTheLastHoldersCountButDismissedOnesDoNot) {
    state.config.apps = {{uuid(1), "com.example.Editor", "Editor", AppWatchMode::running, 5}};
    SystemSnapshot snapshot;
    snapshot.runningApps = {"com.example.Editor"};
    evaluate(snapshot, "10:00:00");
    // The app's end is noticed only here, so its five minutes run from 10:01 to 10:06.
    evaluate(SystemSnapshot(), "10:01:00");
    EXPECT_EQ(state.nextDeadline(at("10:01:00"), utc), at("10:06:00"));
    state.dismiss("app:running:com.example.Editor");
    evaluate(SystemSnapshot(), "10:02:00");
    EXPECT_EQ(state.nextDeadline(at("10:02:00"), utc), std::nullopt);
    // A lapsed lease not yet swept is still the earliest end, but lies in the past.
    state.leases.acquire("old", std::nullopt, 5, std::nullopt, at("09:00:00"));
    // Five seconds from 09:00 put the lease's end at 09:00:05, before the date asked about.
    EXPECT_EQ(state.nextDeadline(at("10:02:00"), utc), std::nullopt);
}
