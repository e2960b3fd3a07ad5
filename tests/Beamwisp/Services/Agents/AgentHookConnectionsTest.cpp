/*
 * Drives AgentHookConnections against real hook files in a temporary home folder. A request goes
 * onto the connections' own file queue, the installer edits the target's file there, and the
 * answer comes back through the main queue to update the published statuses, last change and last
 * error. Tests therefore call settle() before reading results, or hold the file queue with a gate
 * to look at the state in between. What was published is then compared with the files on disk and
 * with what the installer itself reports.
 */
#include "Beamwisp/Services/Agents/AgentHookConnections.hpp"

#include "BeamwispKit/Agents/AgentHookError.hpp"
#include "support/Beamwisp/ManualWallClock.hpp"
#include "support/Beamwisp/QueueGate.hpp"
#include "support/TemporaryFolder.hpp"
#include "support/TestDates.hpp"
#include "support/UmaskScope.hpp"

#include "support/Beamwisp/RecordingSessionServices.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;
using test::RecordingFiles;

// A file that is missing or can't be opened gives an empty string rather than an error, so only a
// comparison with the expected text notices it.
std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The order of the fields matters, because each is initialised from those above it: data needs
// home, installer needs both paths, and connections needs the installer, clock, main queue and
// files. Moving one up would read an unbuilt member.
class AgentHookConnectionsTest : public ::testing::Test {
protected:
    test::TemporaryFolder home;
    fs::path data = home.path() / ".local/share/Beamwisp";
    test::ManualWallClock clock{test::utcDate("2024-06-14T09:00:00Z")};
    ManualMainQueue mainQueue;
    RecordingFiles files;
    AgentHookInstaller installer =
        AgentHookConnections::installer(home.path(), data, "/opt/beamwisp/beamwisp", TimeZone::utc());
    AgentHookConnections connections{installer, {clock, mainQueue, files}};
    const AgentHookTarget& claude = AgentHookTarget::claude();
    const AgentHookTarget& gemini = AgentHookTarget::gemini();

    void SetUp() override {
        // Only these two agents get a settings folder. The refresh test depends on that: claude is
        // reported as not connected, while codex, which has no folder here, is reported as not
        // installed.
        fs::create_directories(home.path() / ".claude");
        fs::create_directories(home.path() / ".gemini");
    }
    // A failed ASSERT returns from this helper only, so the test body still runs on after queues
    // that would not settle.
    void settle() { ASSERT_TRUE(test::settleTogether(connections.queue(), mainQueue)); }
    fs::path fileOf(const AgentHookTarget& target) const { return installer.url(target); }
};

TEST_F(AgentHookConnectionsTest, TheInstallerKeepsItsBackupsInTheProgramsDataFolder) {
    EXPECT_EQ(installer.backups(), data / "Agent Hook Backups");
    EXPECT_EQ(installer.cli(), "/opt/beamwisp/beamwisp");
    EXPECT_EQ(installer.keepBackups(), 10);
}

TEST_F(AgentHookConnectionsTest, TheToolIsThisCopysOwn) {
    const fs::path program = home.path() / "build/Beamwisp/App/Beamwisp";
    const fs::path tool = home.path() / "build/cli/beamwisp";
    fs::create_directories(program.parent_path());
    std::ofstream(program).put('\n');
    // The running program is the same path as the build's program, so the build's own tool is the
    // answer, although it lies in another folder.
    EXPECT_EQ(AgentHookConnections::toolPath(program, program, tool), tool);
    // An installed copy: the tool beside the program.
    const fs::path installed = home.path() / "usr/bin/Beamwisp";
    // This path differs from the build's program, so the build's tool is ignored and the answer is
    // the lower-case name in the same folder. Empty build paths, in the next check, lead to the
    // same result.
    EXPECT_EQ(AgentHookConnections::toolPath(installed, program, tool), home.path() / "usr/bin/beamwisp");
    EXPECT_EQ(AgentHookConnections::toolPath(installed, {}, {}), home.path() / "usr/bin/beamwisp");
}

TEST_F(AgentHookConnectionsTest, ASecondRequestForABusyTargetIsDropped) {
    int runs = 0;
    // Wraps the real connect to count how often an operation is really carried out; the count is
    // read only after settle(), when the queue has finished with it.
    const auto counted = [&runs](const AgentHookInstaller& with, const AgentHookTarget& target, Date at) {
        ++runs;
        return with.connect(target, at);
    };
    QSignalSpy working(&connections, &AgentHookConnections::workingChanged);
    {
        // Holds the file queue so that the first request is still busy when the next two arrive.
        // Without it the first could finish early and a later one would rightly run.
        test::QueueGate gate(connections.queue());
        connections.perform(claude, counted);
        connections.perform(claude, counted);
        connections.connect(claude);
        EXPECT_EQ(connections.working(), std::set<std::string>{"claude"});
        // The dropped requests leave the working set as it was, so they send no signal either.
        EXPECT_EQ(working.count(), 1);
    }
    settle();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(connections.working().empty());
    ASSERT_TRUE(connections.lastChange());
    EXPECT_EQ(connections.lastChange()->action, AgentHookChange::Action::connect);
    EXPECT_EQ(connections.lastChange()->date, clock.now());
    EXPECT_EQ(connections.statuses().at("claude"), AgentHookStatus::connected());
    EXPECT_NE(contentsOf(fileOf(claude)).find("/opt/beamwisp/beamwisp"), std::string::npos);
}

TEST_F(AgentHookConnectionsTest, AFailureKeepsTheLastChangeAndIsClearedByTheNextOperation) {
    connections.connect(claude);
    settle();
    const auto connected = connections.lastChange();
    ASSERT_TRUE(connected);

    std::ofstream(fileOf(gemini)) << "{not json";
    // The same failure is provoked directly on the installer to learn its message, so the expected
    // text below does not depend on the exact wording of the JSON error.
    std::string reason;
    try {
        installer.connect(gemini, clock.now());
    } catch (const AgentHookError& error) {
        reason = error.message;
    }
    ASSERT_FALSE(reason.empty());
    connections.connect(gemini);
    settle();
    ASSERT_TRUE(connections.lastError());
    EXPECT_EQ(*connections.lastError(), (AgentHookFailure{"gemini", "Nothing was changed. " + reason}));
    // The failed gemini request leaves claude's earlier success in place, so a failure and a last
    // change can be present together.
    EXPECT_EQ(connections.lastChange(), connected);
    EXPECT_TRUE(connections.working().empty());
    EXPECT_EQ(connections.statuses().at("gemini"), installer.status(gemini));
    EXPECT_EQ(contentsOf(fileOf(gemini)), "{not json");

    // Any operation starting clears the failure shown, whatever its target.
    QSignalSpy errors(&connections, &AgentHookConnections::lastErrorChanged);
    connections.disconnect(claude);
    // Checked before settle(): the failure goes as soon as the operation is requested, not when it
    // finishes.
    EXPECT_FALSE(connections.lastError());
    EXPECT_EQ(errors.count(), 1);
    settle();
    connections.dismissResult();
    EXPECT_FALSE(connections.lastChange());
    EXPECT_FALSE(connections.lastError());
}

TEST_F(AgentHookConnectionsTest, UndoGivesAnUndoChange) {
    connections.undoLastChange();  // nothing to undo
    settle();
    EXPECT_TRUE(connections.working().empty());
    EXPECT_FALSE(connections.lastChange());

    // Known contents, so that the undo can be checked against the exact text that was there before
    // connecting.
    std::ofstream(fileOf(claude)) << "{\"theme\": \"dark\"}\n";
    connections.connect(claude);
    settle();
    connections.undoLastChange();
    settle();
    ASSERT_TRUE(connections.lastChange());
    EXPECT_EQ(connections.lastChange()->action, AgentHookChange::Action::undo);
    EXPECT_EQ(contentsOf(fileOf(claude)), "{\"theme\": \"dark\"}\n");
    EXPECT_EQ(connections.statuses().at("claude"), AgentHookStatus::notConnected());
}

TEST_F(AgentHookConnectionsTest, ARefreshPublishesOnlyAChangedMap) {
    QSignalSpy changed(&connections, &AgentHookConnections::statusesChanged);
    connections.refresh();
    settle();
    ASSERT_EQ(connections.statuses().size(), AgentHookTarget::all().size());
    EXPECT_EQ(connections.statuses().at("claude"), AgentHookStatus::notConnected());
    EXPECT_EQ(connections.statuses().at("codex"), AgentHookStatus::notInstalled());
    EXPECT_EQ(changed.count(), 1);
    // Nothing on disk has changed, so the second refresh arrives at an equal map and the signal
    // count stays at 1.
    connections.refresh();
    settle();
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(AgentHookConnectionsTest, RevealShowsTheBackupOrOpensTheFolder) {
    // Under this mask a folder made with the usual 0777 would end up as 0755. Finding 0700 below
    // shows that the backup folder is made private whatever the mask allows.
    test::UmaskScope umask(022);
    connections.revealBackups(std::nullopt);
    const fs::path folder = data / "Agent Hook Backups";
    ASSERT_EQ(files.opened, std::vector{folder});
    struct stat status {};
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    // The mask removes the file type bits from st_mode, leaving only the permissions to compare.
    EXPECT_EQ(status.st_mode & 07777, 0700U);

    // Connecting over an existing file gives a change that carries a backup, which the rest of the
    // test needs.
    std::ofstream(fileOf(claude)) << "{}\n";
    connections.connect(claude);
    settle();
    const auto change = connections.lastChange();
    ASSERT_TRUE(change && change->backup);
    connections.revealBackups(change);
    EXPECT_EQ(files.shown, std::vector{*change->backup});
    // A backup deleted since: the folder instead.
    fs::remove(*change->backup);
    connections.revealBackups(change);
    EXPECT_EQ(files.opened, (std::vector{folder, folder}));
    // Still 1: the deleted backup was not handed over to be shown a second time.
    EXPECT_EQ(files.shown.size(), 1U);
}

TEST_F(AgentHookConnectionsTest, WorkStillQueuedWhenTheControllerGoesIsDropped) {
    auto shortLived =
        std::make_unique<AgentHookConnections>(installer, AgentHookConnections::Surroundings{clock, mainQueue, files});
    shortLived->connect(claude);
    shortLived.reset();  // the queued connect still runs; its answer finds nobody
    // Runs whatever the finished connect left for the main queue, at a time when its receiver no
    // longer exists. The file queue is not waited for here, so the status check below relies on
    // the queued work being done by the time reset() returns.
    mainQueue.drain();
    EXPECT_EQ(installer.status(claude), AgentHookStatus::connected());
}

}  // namespace
}  // namespace beamwisp
