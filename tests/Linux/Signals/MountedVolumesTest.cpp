/*
 * Checks how MountedVolumes lists mounts and tells internal drives from external ones. A fake
 * mount table supplies the volumes and their source devices, and a made-up /sys tells where each
 * device sits. The device's name leads through class/block to its folder, whose place in the tree
 * and removable flag decide the outcome.
 */
#include "Linux/Signals/MountedVolumes.hpp"

#include "support/Linux/FakeVolumes.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;

// A /sys whose block devices sit where the kernel puts them: on a SATA port, behind a USB port,
// on a card reader that says it is removable, or virtual (a disk image's loop device).
struct BlockDevices {
    test::TemporaryFolder sys;

    void disk(const std::string& partition, const std::string& parentPath, bool removable) const {
        // Dropping the last character turns "sdb1" into "sdb", so partition numbers here must have
        // one digit.
        const std::string disk = partition.substr(0, partition.size() - 1);
        const fs::path diskFolder = sys.path() / "devices" / parentPath / "block" / disk;
        fs::create_directories(diskFolder / partition);
        // The flag belongs to the disk and not to the partition, so a lookup that begins at the
        // partition has to go up one folder.
        std::ofstream(diskFolder / "removable") << (removable ? "1\n" : "0\n");
        std::ofstream(diskFolder / partition / "partition") << "1\n";
        link(partition, diskFolder / partition);
    }
    void loop(const std::string& name) const {
        const fs::path folder = sys.path() / "devices/virtual/block" / name;
        fs::create_directories(folder);
        // A loop device has no partition here and says it is not removable, so only its place
        // under devices/virtual marks it as external.
        std::ofstream(folder / "removable") << "0\n";
        link(name, folder);
    }
    void link(const std::string& name, const fs::path& target) const {
        fs::create_directories(sys.path() / "class/block");
        // The link is relative, as in the real /sys, so the path it leads to stays within the
        // temporary tree.
        fs::create_symlink(fs::relative(target, sys.path() / "class/block"), sys.path() / "class/block" / name);
    }
};

TEST(MountedVolumesTest, TheRootAndTheDrivesAreListedWithTheirNamesAndWhereTheySit) {
    test::FakeVolumes volumes;
    BlockDevices block;
    // Each disk tests one ground: sdb1 is external by the USB port in its path although its flag
    // is 0, sdc1 is internal on SATA, and sdd1 is external by its flag alone.
    block.disk("sdb1", "pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0", false);
    block.disk("sdc1", "pci0000:00/0000:00:17.0/ata2/host1/target1:0:0/1:0:0:0", false);
    block.disk("sdd1", "pci0000:00/0000:00:1c.0/host7/target7:0:0/7:0:0:0", true);
    block.loop("loop0");
    const auto device = [&](const char* name) {
        std::ofstream(volumes.root() / "dev" / name).put('\0');
        return (volumes.root() / "dev" / name).string();
    };
    volumes.mount({.folder = "one/Backup", .source = device("sdb1")});
    volumes.mount({.folder = "data", .label = "Data", .source = device("sdc1")});
    volumes.mount({.folder = "two/Backup", .source = device("sdd1")});  // two drives of one name
    volumes.mount({.folder = "ram", .fsType = "tmpfs", .source = "tmpfs"});
    volumes.mount({.folder = "image", .fsType = "iso9660", .source = device("loop0")});
    volumes.mount({.folder = "share", .fsType = "nfs4", .source = "server:/export"});
    // This device has no entry in the made-up /sys; a drive that can't be placed is listed as
    // external.
    volumes.mount({.folder = "unplaced", .source = device("sdz1")});

    const auto listed = MountedVolumes::current(volumes.table(), block.sys.path());
    // The second field is true for an internal volume. Order follows the mounts, and the tmpfs is
    // left out. A label wins as the name, as with "Data"; without one the last part of the mount
    // folder is used, so "one/Backup" becomes "Backup".
    EXPECT_EQ(listed, (std::vector<MountedVolume>{
                          {"/", true},        // the root file system has no label here
                          {"Backup", false},  // on USB
                          {"Data", true},
                          {"Backup", false},  // removable
                          {"image", false},   // an unlabelled disk image: its mount point's name
                          {"share", false},
                          {"unplaced", false},
                      }));
    // These are the entries marked false above, in the same order, with the repeated name kept.
    EXPECT_EQ(MountedVolumes::externalNames(volumes.table(), block.sys.path()),
              (std::vector<std::string>{"Backup", "Backup", "image", "share", "unplaced"}));
}

TEST(MountedVolumesTest, AnUnreadableTableListsNothing) {
    // None of these paths exists; the table can still be built, and the listing is empty, without
    // even the root.
    const VolumeTable table({"/nonexistent/mountinfo", "/nonexistent", "/nonexistent"});
    EXPECT_TRUE(MountedVolumes::current(table).empty());
}

}  // namespace
}  // namespace beamwisp
