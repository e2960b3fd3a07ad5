/*
 * Checks the record of which volumes failed their last touch. Statuses go in through record()
 * under a volume id, lastTouchFailed() asks for them, and retain() drops ids that are not in its
 * list. One test works on the shared instance, and the last one writes from four threads at once.
 */
#include "BeamwispKit/Drives/DriveTouchResults.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace beamwisp;

TEST(DriveTouchResultsTest, AFailureLastsUntilAnotherStatusOrRetainDropsIt) {
    DriveTouchResults results;
    // An id that was never recorded counts as not failed.
    EXPECT_FALSE(results.lastTouchFailed("A"));
    results.record(VolumeStatus::failed, "A");
    results.record(VolumeStatus::failed, "B");
    EXPECT_TRUE(results.lastTouchFailed("A"));

    results.record(VolumeStatus::ready, "A");
    EXPECT_FALSE(results.lastTouchFailed("A"));
    // Not connected or read-only says nothing of a write, so it does not keep the failure either.
    results.record(VolumeStatus::unmounted, "B");
    EXPECT_FALSE(results.lastTouchFailed("B"));

    results.record(VolumeStatus::failed, "A");
    results.record(VolumeStatus::failed, "B");
    // A is dropped because it is not listed. C was never recorded, and listing it does no harm.
    results.retain({"B", "C"});
    EXPECT_FALSE(results.lastTouchFailed("A"));
    EXPECT_TRUE(results.lastTouchFailed("B"));
    results.retain({});
    EXPECT_FALSE(results.lastTouchFailed("B"));
}

TEST(DriveTouchResultsTest, SharedIsOneInstanceAndNewOnesAreIndependent) {
    EXPECT_EQ(&DriveTouchResults::shared(), &DriveTouchResults::shared());
    DriveTouchResults own;
    // The id is used only here, so a failure found in the shared instance could only have come
    // from this object.
    own.record(VolumeStatus::failed, "only-here");
    EXPECT_FALSE(DriveTouchResults::shared().lastTouchFailed("only-here"));
}

TEST(DriveTouchResultsTest, RecordsFromSeveralThreadsAreAllKept) {
    // Touches finish on a background queue while the settings read; run under ThreadSanitizer too.
    DriveTouchResults results;
    std::vector<std::thread> writers;
    for (int writer = 0; writer < 4; ++writer) {
        writers.emplace_back([&results, writer] {
            for (int volume = 0; volume < 100; ++volume) {
                // The ids are distinct, 400 in all, so a lost insertion cannot be hidden by
                // another thread's record.
                const std::string id = std::to_string(writer) + "-" + std::to_string(volume);
                results.record(VolumeStatus::failed, id);
                results.lastTouchFailed(id);
            }
        });
    }
    // All writers must have ended before the check, and destroying a thread that is still joinable
    // would end the program.
    for (auto& writer : writers) writer.join();
    for (int writer = 0; writer < 4; ++writer) {
        for (int volume = 0; volume < 100; ++volume) {
            EXPECT_TRUE(results.lastTouchFailed(std::to_string(writer) + "-" + std::to_string(volume)));
        }
    }
}
