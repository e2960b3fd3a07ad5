#include "helper/SleepMarker.hpp"

#include "support/TemporaryFolder.hpp"
#include "support/UmaskScope.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

using namespace beamwisp;

namespace {

mode_t permissions(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return 0;
    return status.st_mode & 07777;
}

}  // namespace

TEST(SleepMarkerTest, LivesInTheHelpersFolderUnderTheStateRoot) {
    const SleepMarker marker("/var/lib", ClosedLidHelperIdentity("org.beamwisp.Beamwisp"));
    EXPECT_EQ(marker.path(), "/var/lib/org.beamwisp.Beamwisp.helper/sleep-disabled-by-beamwisp");
}

TEST(SleepMarkerTest, WritesAnEmptyFileWithItsFolderAndRemovesIt) {
    const test::TemporaryFolder root;
    const SleepMarker marker(root.path() / "var" / "lib", ClosedLidHelperIdentity("org.example.Test"));
    const test::UmaskScope strict(0077);

    EXPECT_FALSE(marker.exists());
    marker.write();
    ASSERT_TRUE(marker.exists());
    EXPECT_EQ(std::filesystem::file_size(marker.path()), 0u);
    EXPECT_EQ(permissions(marker.path()), 0644u);
    EXPECT_EQ(permissions(marker.path().parent_path()), 0755u);

    marker.write();  // a second write keeps the one file
    EXPECT_TRUE(marker.exists());
    marker.remove();
    EXPECT_FALSE(marker.exists());
    marker.remove();  // a missing marker is no error
    EXPECT_FALSE(marker.exists());
}

TEST(SleepMarkerTest, NeverWritesThroughALink) {
    // The folder may be reachable by others; a root process must not create files where a link points.
    const test::TemporaryFolder root;
    const SleepMarker marker(root.path(), ClosedLidHelperIdentity("org.example.Test"));
    std::filesystem::create_directories(marker.path().parent_path());
    const auto target = root.path() / "elsewhere";
    std::filesystem::create_symlink(target, marker.path());

    marker.write();
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(marker.exists());  // the link itself still says an earlier run may have left sleep off
}

// A link where the helper's folder goes could lead a root process to make its file anywhere.
TEST(SleepMarkerTest, NeverUsesAFolderThatIsALink) {
    const test::TemporaryFolder root;
    const SleepMarker marker(root.path(), ClosedLidHelperIdentity("org.example.Test"), ::geteuid());
    const auto target = root.path() / "elsewhere";
    std::filesystem::create_directories(target);
    std::filesystem::create_directory_symlink(target, marker.path().parent_path());

    marker.write();
    EXPECT_FALSE(std::filesystem::exists(target / SleepMarker::fileName));
    EXPECT_FALSE(marker.exists());

    // Nor is a marker found or removed through it.
    std::ofstream(target / SleepMarker::fileName).put('\n');
    EXPECT_FALSE(marker.exists());
    marker.remove();
    EXPECT_TRUE(std::filesystem::exists(target / SleepMarker::fileName));
}

TEST(SleepMarkerTest, NeverUsesAFolderOfAnotherOwner) {
    const test::TemporaryFolder root;
    const ClosedLidHelperIdentity identity("org.example.Test");
    const SleepMarker ours(root.path(), identity, ::geteuid());
    ours.write();
    ASSERT_TRUE(ours.exists());

    const SleepMarker someoneElses(root.path(), identity, ::geteuid() + 1);
    EXPECT_FALSE(someoneElses.exists());
    someoneElses.remove();
    EXPECT_TRUE(ours.exists());
    std::filesystem::remove(ours.path());
    someoneElses.write();
    EXPECT_FALSE(ours.exists());
}
