/*
 * Mounts made-up drives in a fake mount table and asks the volume table about them: the whole
 * list, the volume at a mount point, the one holding a path, and whether a path is read-only.
 * Lookups have three outcomes, a volume, no volume, or an error, and the tests keep the last two
 * apart.
 */
#include "Linux/Volumes/VolumeTable.hpp"

#include "support/Linux/FakeVolumes.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace beamwisp {
namespace {

using test::FakeVolumes;

TEST(VolumeTableTest, ListsDrivesWithTheirUUIDAndLabelAndLeavesTheSystemsMountsOut) {
    FakeVolumes fake;
    const auto backup = fake.mount({.folder = "Backup", .uuid = "1234-ABCD", .label = "My\\x20Backup"});
    const auto bare = fake.mount({.folder = "stick"});
    const auto share = fake.mount({.folder = "share", .fsType = "nfs4", .source = "server:/export"});
    const auto locked =
        fake.mount({.folder = "Archive", .uuid = "c0ffee00-1111", .label = "Archive", .readOnly = true});

    const auto volumes = fake.table().volumes();
    ASSERT_TRUE(volumes);
    ASSERT_EQ(volumes->size(), 4U);
    // The label's \x20 is a hexadecimal escape and comes out as a space.
    EXPECT_EQ((*volumes)[0], (Volume{backup, "1234-ABCD", "My Backup", false, false}));
    // With no label the folder's name stands in, and the missing UUID is an empty optional, not an
    // empty string.
    EXPECT_EQ((*volumes)[1], (Volume{bare, std::nullopt, "stick", false, false}));
    EXPECT_EQ((*volumes)[2], (Volume{share, std::nullopt, "share", false, true}));
    EXPECT_EQ((*volumes)[3], (Volume{locked, "c0ffee00-1111", "Archive", true, false}));
}

TEST(VolumeTableTest, FindsTheVolumeAtAMountPointAndTheOneHoldingAPath) {
    FakeVolumes fake;
    const auto backup = fake.mount({.folder = "Backup", .uuid = "1234-ABCD"});
    std::filesystem::create_directories(backup / "photos/2024");
    const VolumeTable table = fake.table();

    ASSERT_TRUE(table.volumeAt(backup));
    EXPECT_EQ(table.volumeAt(backup)->value().uuid, "1234-ABCD");
    // The arrow reaches the optional inside a successful result: finding no volume here is an
    // answer, not a failure.
    EXPECT_EQ(table.volumeAt(backup / "photos")->has_value(), false) << "a folder inside is no mount point";
    EXPECT_EQ(table.volumeAt("/")->has_value(), false) << "the root file system is no volume";
    EXPECT_EQ(table.volumeAt("/proc")->has_value(), false);

    const auto holding = table.volumeHolding(backup / "photos/2024");
    ASSERT_TRUE(holding && *holding);
    EXPECT_EQ((*holding)->path, backup);
    // A folder outside every drive is on the root file system.
    EXPECT_EQ(table.volumeHolding(fake.root())->has_value(), false);
    // Unlike the existing folder above, a path that doesn't exist gives an error.
    EXPECT_FALSE(table.volumeHolding(backup / "missing"));

    fake.unmount("Backup");
    // The table object was made before the unmount and still sees it, so a lookup must not answer
    // from a list kept since construction.
    EXPECT_EQ(table.volumeAt(backup)->has_value(), false);
}

TEST(VolumeTableTest, ReadOnlyWhenMountedSoOrWhenTheFolderCannotBeWritten) {
    FakeVolumes fake;
    const auto writable = fake.mount({.folder = "Plain", .uuid = "1"});
    const auto mountedReadOnly = fake.mount({.folder = "Locked", .uuid = "2", .readOnly = true});
    const VolumeTable table = fake.table();
    EXPECT_FALSE(table.isReadOnly(writable));
    EXPECT_TRUE(table.isReadOnly(mountedReadOnly));
    // The answer is a plain bool with no room for an error, so a failed look has to count as
    // read-only.
    EXPECT_TRUE(table.isReadOnly(fake.root() / "missing")) << "what cannot be looked at cannot be written";
}

TEST(VolumeTableTest, AnUnreadableTableIsAnError) {
    FakeVolumes fake;
    std::filesystem::remove(fake.mountInfo());
    EXPECT_FALSE(fake.table().volumes());
    EXPECT_FALSE(fake.table().volumeAt("/media"));
}

}  // namespace
}  // namespace beamwisp
