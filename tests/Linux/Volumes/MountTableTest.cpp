/*
 * Gives mountinfo text to the parser and compares the entries it returns, then reads tables from
 * disk, one missing and one belonging to the running process. A line the parser can't use is
 * dropped, while a file that can't be opened comes back as an error.
 */
#include "Linux/Volumes/MountTable.hpp"

#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace beamwisp {
namespace {

TEST(MountTableTest, ReadsTheFieldsAfterAnyNumberOfOptionalOnesAndDecodesEscapes) {
    // Before the lone dash, the first three lines carry one, two and no optional fields, so the
    // type and source must be found from the dash, not by counting from the start. The last three
    // lines yield no entry: one has no fields, one has "x" as its major number and one has no
    // dash.
    const auto entries =
        MountTable::parse("36 35 98:0 /mnt1 /mnt/parent rw,noatime master:1 - ext3 /dev/root rw,errors=continue\n"
                          "40 22 8:17 / /media/My\\040Drive ro,nosuid shared:7 propagate_from:2 - vfat /dev/sdb1 rw\n"
                          "41 22 0:55 / /mnt/share rw - nfs4 server:/export rw\n"
                          "garbage line\n"
                          "42 22 x:1 / /bad rw - ext4 /dev/sdc1 rw\n"
                          "43 22 8:33 / /short rw\n");
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0], (MountEntry{"/mnt/parent", "ext3", "/dev/root", false, 98, 0}));
    // The escape \040 is octal for 32, a space.
    EXPECT_EQ(entries[1], (MountEntry{"/media/My Drive", "vfat", "/dev/sdb1", true, 8, 17}));
    EXPECT_EQ(entries[2].source, "server:/export");
    EXPECT_EQ(entries[2].fsType, "nfs4");
}

TEST(MountTableTest, TheReadOnlyFlagIsTheMountsNotTheFileSystems) {
    // The per-mount options say "rw" although the super block options say "ro", and the other way.
    const auto entries = MountTable::parse("1 0 8:1 / /a rw,relatime - ext4 /dev/sda1 ro\n"
                                           "2 0 8:2 / /b nosuid,ro - ext4 /dev/sda2 rw\n");
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_FALSE(entries[0].readOnly);
    EXPECT_TRUE(entries[1].readOnly);
}

TEST(MountTableTest, AMissingFileIsAnError) {
    test::TemporaryFolder folder;
    const auto read = MountTable::read(folder.path() / "missing");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().code(), std::errc::no_such_file_or_directory);
    // The process's own table always reads and always has the root.
    const auto own = MountTable::read("/proc/self/mountinfo");
    ASSERT_TRUE(own);
    EXPECT_TRUE(std::any_of(own->begin(), own->end(), [](const MountEntry& e) { return e.mountPoint == "/"; }));
}

}  // namespace
}  // namespace beamwisp
