/*
 * Follows watched folders from configuration to busy state. watchedFolderPaths derives the wanted
 * paths, syncFolderTrackers makes the tracker map match them, and folderEvent and seedFolder then
 * feed observations into the trackers. busyFolders reads the result for a given moment: a folder
 * is busy within a minute of growth or as long as it holds a partial download. The sync has to
 * come before the observations, since one that finds no tracker is not recorded.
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
using Paths = std::set<std::string>;

class AutomationStateFoldersTest : public test::AutomationStateFixture {
protected:
    // Appends to the configured folders and numbers them from 1 on each call, so a second call can
    // repeat a path and its UUID. Trackers are kept by path, so repeats share one.
    void watch(std::initializer_list<const char*> paths) {
        int number = 0;
        for (const char* path : paths) state.config.folders.push_back(WatchedFolder::stored(uuid(++number), path));
    }
};

}  // namespace

TEST_F(AutomationStateFoldersTest, WatchedFoldersFollowTheModeWhileOneOffFoldersAlwaysCount) {
    watch({"~/Downloads/"});
    state.config.rules = {rule(1, "Busy", {C::FolderBusy{"/srv/in"}}), rule(2, "Off", {C::FolderBusy{"/srv/off"}})};
    state.config.rules[1].enabled = false;
    EXPECT_EQ(state.watchedFolderPaths(), (Paths{"/Users/user/Downloads", "/srv/in"}));
    state.syncFolderTrackers();
    EXPECT_EQ(state.folders().size(), 2U);

    state.automaticEnabled = false;
    EXPECT_TRUE(state.watchedFolderPaths().empty());
    state.syncFolderTrackers();
    EXPECT_TRUE(state.folders().empty());

    // A folder chosen once that is also watched has one tracker.
    state.automaticEnabled = true;
    state.addOneOffFolder("/Users/user/Downloads", at("10:00:00"));
    state.addOneOffFolder("/srv/drop", at("10:00:00"));
    EXPECT_EQ(state.watchedFolderPaths(), (Paths{"/Users/user/Downloads", "/srv/drop", "/srv/in"}));
    state.syncFolderTrackers();
    EXPECT_EQ(state.folders().size(), 3U);
    EXPECT_EQ(state.folders().at("/srv/drop").folder(), "/srv/drop");
}

TEST_F(AutomationStateFoldersTest, TrackersThatStayKeepWhatTheyKnow) {
    watch({"/srv/in", "/srv/out"});
    state.syncFolderTrackers();
    state.seedFolder("/srv/in", "/srv/in/old.bin", 100, false);
    state.folderEvent("/srv/in/x.part", true, 1, false, at("10:00:00"));
    state.folderEvent("/srv/out/a", true, 5, false, at("10:00:00"));
    // Taken as a copy, because a reference into the map would compare the tracker with itself.
    const FolderActivity before = state.folders().at("/srv/in");
    state.config.folders.pop_back();
    state.syncFolderTrackers();
    EXPECT_EQ(state.folders().size(), 1U);
    EXPECT_EQ(state.folders().at("/srv/in"), before);
    // A folder watched again starts from nothing.
    watch({"/srv/in", "/srv/out"});
    state.syncFolderTrackers();
    EXPECT_EQ(state.folders().at("/srv/out"), FolderActivity("/srv/out"));
}

TEST_F(AutomationStateFoldersTest, ObservationsReachEveryFolderThatHoldsThem) {
    watch({"/Users/user/Downloads", "/Users/user/Downloads/sub", "/Users/user"});
    state.syncFolderTrackers();
    struct Row {
        const char* path;
        Paths busy;
    };
    const Row rows[] = {
        // A sibling whose name only begins like the folder's is outside it.
        {"/Users/user/Downloads2/x.zip", {"/Users/user"}},
        {"/Users/user/Downloads/sub/x.zip", {"/Users/user", "/Users/user/Downloads", "/Users/user/Downloads/sub"}},
        {"/Users/user/Downloads/y.zip", {"/Users/user", "/Users/user/Downloads"}},
        {"/Users/other/z", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        // Each row works on a copy, otherwise the folders made busy by one path would still be
        // busy for the next.
        AutomationState copy = state;
        copy.folderEvent(row.path, true, 10, false, at("10:00:00"));
        EXPECT_EQ(copy.busyFolders(at("10:00:30")), row.busy);
    }
}

// A download bundle in a nested folder keeps both folders busy; the inner folder's trackers do
// not see a partial name above themselves.
TEST_F(AutomationStateFoldersTest, NestedFoldersDecideEachForThemselves) {
    watch({"/srv", "/srv/in.part/inbox"});
    state.syncFolderTrackers();
    state.folderEvent("/srv/in.part/inbox/file", true, 0, false, at("10:00:00"));
    // The file's own name is ordinary and its size is 0; /srv is busy because a component below
    // it, in.part, has a partial name. That component is recorded rather than the file.
    EXPECT_EQ(state.folders().at("/srv").partials(), (Paths{"/srv/in.part"}));
    EXPECT_TRUE(state.folders().at("/srv/in.part/inbox").partials().empty());
    // An hour later any growth would be long over, but a partial has no time limit.
    EXPECT_EQ(state.busyFolders(at("11:00:00")), (Paths{"/srv"}));
    state.dropMissingPartials([](const std::string&) { return false; });
    EXPECT_TRUE(state.busyFolders(at("11:00:00")).empty());
}

TEST_F(AutomationStateFoldersTest, SeedingTakesTheFolderKeyExactly) {
    watch({"/srv/in"});
    state.syncFolderTrackers();
    // This seed and the next name folders that have no tracker, so both are ignored although the
    // files lie in /srv/in.
    state.seedFolder("/srv/in/", "/srv/in/a.part", 1, false);
    state.seedFolder("/srv/elsewhere", "/srv/in/b.part", 1, false);
    EXPECT_TRUE(state.busyFolders(at("10:00:00")).empty());
    state.seedFolder("/srv/in", "/srv/in/big.iso", 1000, false);
    // The seed recorded 1000 as the known size, so an event with the same size is no growth.
    state.folderEvent("/srv/in/big.iso", true, 1000, false, at("10:00:00"));
    EXPECT_TRUE(state.busyFolders(at("10:00:00")).empty());
    state.seedFolder("/srv/in", "/srv/in/c.part", std::nullopt, true);
    EXPECT_EQ(state.busyFolders(at("10:00:00")), (Paths{"/srv/in"}));
}

TEST_F(AutomationStateFoldersTest, BusyFoldersEndExactlyAMinuteAfterTheLastGrowth) {
    watch({"/srv/in"});
    state.syncFolderTrackers();
    // A new file of size 0 is no growth; the later step from 0 to 10 is.
    state.folderEvent("/srv/in/new", true, 0, false, at("10:00:00"));
    EXPECT_TRUE(state.busyFolders(at("10:00:00")).empty());
    state.folderEvent("/srv/in/new", true, 10, false, at("10:00:10"));
    // Growth at 10:00:10 lasts until 10:01:10, and the end itself no longer counts.
    EXPECT_EQ(state.busyFolders(at("10:01:10").adding(-0.1)), (Paths{"/srv/in"}));
    EXPECT_TRUE(state.busyFolders(at("10:01:10")).empty());
}

TEST_F(AutomationStateFoldersTest, RulesSeeTheStatesOwnTrackers) {
    state.config.rules = {rule(1, "", {C::FolderBusy{"~/Downloads"}})};
    state.syncFolderTrackers();
    state.folderEvent("/Users/user/Downloads/f.crdownload", true, 1, false, at("10:00:00"));
    // The partial download keeps the rule holding half an hour later. The rule's "~/Downloads" has
    // to resolve to the same path the tracker is kept under.
    EXPECT_EQ(describe(evaluate(SystemSnapshot(), "10:30:00")),
              (std::vector<std::string>{AutomationHolderID::rule(uuid(1)) + " 10:30:00–…"}));
    EXPECT_EQ(state.holders().at(0).label, "Downloads folder is busy");
}
