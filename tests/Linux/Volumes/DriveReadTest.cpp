/*
 * Reads a regular file, a symbolic link and a missing path through the same call: the file
 * succeeds, and each of the others fails with its own error code.
 */
#include "Linux/Volumes/DriveRead.hpp"

#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace beamwisp {
namespace {

TEST(DriveReadTest, ReadsARegularFileAndRefusesALinkOrNothing) {
    test::TemporaryFolder folder;
    const auto file = folder.path() / "touch";
    std::ofstream(file) << "Beamwisp drive keep-alive 1\n";
    EXPECT_TRUE(DriveRead::readThrough(file));

    // The link points at the file that was just read successfully, so the refusal is about the
    // link and not its target.
    std::filesystem::create_symlink(file, folder.path() / "link");
    const auto link = DriveRead::readThrough(folder.path() / "link");
    ASSERT_FALSE(link);
    EXPECT_EQ(link.error().code(), std::errc::too_many_symbolic_link_levels);

    const auto missing = DriveRead::readThrough(folder.path() / "missing");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code(), std::errc::no_such_file_or_directory);
}

}  // namespace
}  // namespace beamwisp
