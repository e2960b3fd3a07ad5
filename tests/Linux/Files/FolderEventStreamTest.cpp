/*
 * Runs a recursive inotify stream over a real temporary folder and checks which paths it reports.
 * The stream's two callbacks append to vectors of the fixture, and a test reads those after it has
 * run the loop, so the usual order is to build the tree, start the stream, change files, then run
 * the loop. Where something must arrive, the loop runs until it does; where nothing may arrive, it
 * runs for a fixed time longer than the stream's latency. Watch counts show whether the stream
 * follows exactly the folders that are still in the tree.
 */
#include "Linux/Files/FolderEventStream.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class FolderEventStreamTest : public ::testing::Test {
protected:
    test::TemporaryFolder folder;
    PollLoop loop;
    std::vector<std::vector<std::string>> deliveries;
    std::vector<FolderEventStream::Problem> problems;

    // The stream comes back unstarted, so that a test can count what `start()` itself does. The
    // callbacks capture the fixture, which outlives the stream as each test holds it in a local
    // variable.
    std::unique_ptr<FolderEventStream> stream(std::chrono::milliseconds latency = 100ms,
                                              FolderEventStream::AddWatch addWatch = {}) {
        return std::make_unique<FolderEventStream>(
            loop, std::vector<std::string>{root()},
            [this](std::vector<std::string> paths) { deliveries.push_back(std::move(paths)); },
            [this](const FolderEventStream::Problem& problem) { problems.push_back(problem); }, latency,
            std::move(addWatch));
    }
    std::string root() const { return folder.path().string(); }
    std::string at(const std::string& relative) const { return (folder.path() / relative).string(); }
    static void write(const std::string& path) { std::ofstream(path) << "x"; }
    // Counts all deliveries since the vector was last cleared, not just new ones, so a test that
    // waits a second time must clear `deliveries` first. False means that patience ran out.
    bool waitForDelivery(std::size_t count = 1) {
        return loop.runUntil([&] { return deliveries.size() >= count; }, test::patience);
    }
    static bool holds(const std::vector<std::string>& paths, const std::string& path) {
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    }
};

TEST_F(FolderEventStreamTest, AFileInANewSubfolderIsSeen) {
    fs::create_directories(at("old/deeper"));
    auto watched = stream();
    watched->start();
    // The root, `old` and `old/deeper` each have a watch of their own, since inotify does not look
    // into subfolders.
    EXPECT_EQ(watched->watchCount(), 3u);

    fs::create_directory(at("new"));
    write(at("new/file.part"));
    // Whether the file came before the new folder's watch or after, it is reported.
    EXPECT_TRUE(loop.runUntil(
        [&] {
            return std::any_of(deliveries.begin(), deliveries.end(),
                               [&](const auto& paths) { return holds(paths, at("new/file.part")); });
        },
        test::patience));

    // Both writes happen before the loop runs again, so the first delivery after this is expected
    // to hold both paths.
    deliveries.clear();
    write(at("new/second"));
    write(at("old/deeper/third"));
    ASSERT_TRUE(waitForDelivery());
    EXPECT_TRUE(holds(deliveries[0], at("new/second")));
    EXPECT_TRUE(holds(deliveries[0], at("old/deeper/third")));
}

TEST_F(FolderEventStreamTest, ABurstArrivesAsOneListWithoutRepeats) {
    auto watched = stream(300ms);
    watched->start();
    // Twenty rounds touch only four different paths: `growing` each time, and `other0` to `other2`
    // by `i % 3`. `growing` is written first and so must head the list.
    for (int i = 0; i < 20; ++i) {
        std::ofstream(at("growing"), std::ios::app) << i;
        write(at("other" + std::to_string(i % 3)));
    }
    ASSERT_TRUE(waitForDelivery());
    // The condition is never true, so this runs the full 500 ms, which is longer than the 300 ms
    // latency: a second delivery would show up here.
    loop.runUntil([] { return false; }, 500ms);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].size(), 4u);
    EXPECT_EQ(deliveries[0].front(), at("growing"));
}

// More events than the kernel queues: the roots come back to be listed anew, and the watches
// still work afterwards.
TEST_F(FolderEventStreamTest, AnOverflowReportsTheRootsAndWatchesAgain) {
    fs::create_directory(at("sub"));
    auto watched = stream(50ms);
    watched->start();
    // If the file cannot be opened, the extraction leaves `limit` at 16384.
    std::ifstream limitFile("/proc/sys/fs/inotify/max_queued_events");
    int limit = 16384;
    limitFile >> limit;
    // Closing a file written to is one event; alternating names keep the kernel from merging them.
    std::vector<std::string> names;
    for (int i = 0; i < 50; ++i) names.push_back(at("f" + std::to_string(i)));
    // The bound is inclusive, so one more file is closed than the queue holds, 16385 for a limit
    // of 16384. The loop must not run in here, or it could drain the queue before it overflows.
    for (int i = 0; i <= limit; ++i) {
        const int fd = ::open(names[i % 50].c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "x", 1), 1);
        ::close(fd);
    }
    ASSERT_TRUE(waitForDelivery());
    bool rootReported = false;
    // The root may come in any of the deliveries, beside ordinary paths, so all of them are
    // searched.
    for (const auto& paths : deliveries) rootReported = rootReported || holds(paths, root());
    EXPECT_TRUE(rootReported);
    // The root and `sub`: watching again must neither lose a folder nor count one twice.
    EXPECT_EQ(watched->watchCount(), 2u);

    deliveries.clear();
    write(at("sub/after"));
    ASSERT_TRUE(waitForDelivery());
    EXPECT_TRUE(holds(deliveries.back(), at("sub/after")));
}

TEST_F(FolderEventStreamTest, TheWatchLimitIsReportedNotIgnored) {
    fs::create_directories(at("a/b"));
    int allowed = 2;
    auto watched = stream(100ms, [&](int fd, const std::string& path, std::uint32_t mask) {
        // The first two calls, for the root and `a`, set real watches as `allowed` goes from 2 to
        // 0; the third, for `a/b`, fails the way the kernel does at its limit, with -1 and
        // `ENOSPC`.
        if (allowed-- > 0) return ::inotify_add_watch(fd, path.c_str(), mask);
        errno = ENOSPC;
        return -1;
    });
    watched->start();
    // The loop has not run yet, so the problem must be reported from within `start()`.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].folder, at("a/b"));
    EXPECT_EQ(problems[0].description(), "Changes in " + at("a/b") +
                                             " are not seen: the system's limit on watched folders "
                                             "(fs.inotify.max_user_watches) is reached.");
}

TEST_F(FolderEventStreamTest, StartsOnlyWithPathsAndOnce) {
    FolderEventStream empty(loop, {}, [](std::vector<std::string>) {});
    empty.start();
    EXPECT_FALSE(empty.isStarted());

    auto watched = stream();
    watched->start();
    // A second start must leave the single watch on the root as it is.
    watched->start();
    EXPECT_EQ(watched->watchCount(), 1u);
    watched->stop();
    EXPECT_FALSE(watched->isStarted());
    write(at("after-stop"));
    // Three times the default latency of 100 ms, so a delivery that was still pending would have
    // come.
    loop.runUntil([] { return false; }, 300ms);
    EXPECT_TRUE(deliveries.empty());
}

// A folder moved out of the tree stops reporting under its old name.
TEST_F(FolderEventStreamTest, AFolderMovedAwayIsNoLongerWatched) {
    test::TemporaryFolder outside;
    fs::create_directory(at("leaving"));
    auto watched = stream(50ms);
    watched->start();
    // An inotify watch belongs to the folder itself and not to its name, so it would follow the
    // folder to its new place unless the stream removes it. The count falls from two to the root
    // alone.
    fs::rename(at("leaving"), outside.path() / "gone");
    ASSERT_TRUE(waitForDelivery());
    EXPECT_EQ(watched->watchCount(), 1u);
    deliveries.clear();
    write((outside.path() / "gone" / "file").string());
    loop.runUntil([] { return false; }, 300ms);
    EXPECT_TRUE(deliveries.empty());
}

}  // namespace
}  // namespace beamwisp
