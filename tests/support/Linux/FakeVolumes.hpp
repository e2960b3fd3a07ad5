#pragma once

#include "Linux/Volumes/VolumeTable.hpp"
#include "support/TemporaryFolder.hpp"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp::test {

// Mounted drives of the test's own making: a mountinfo file, /dev/disk/by-uuid and by-label link
// trees and a device file for each drive, all in a temporary folder, with ordinary folders of it
// standing in for the mount points. The root file system and a few system mounts are always there.
class FakeVolumes {
public:
    struct Drive {
        std::string folder{};  // the mount point's last component
        std::optional<std::string> uuid{};
        std::optional<std::string> label{};  // as udev writes it ("My\x20Drive")
        bool readOnly = false;
        std::string fsType = "ext4";
        std::string source{};  // the device; made up when empty
    };

    FakeVolumes() {
        std::filesystem::create_directories(byUUID());
        std::filesystem::create_directories(byLabel());
        write();
    }

    const std::filesystem::path& root() const { return m_folder.path(); }
    std::filesystem::path byUUID() const { return root() / "dev/disk/by-uuid"; }
    std::filesystem::path byLabel() const { return root() / "dev/disk/by-label"; }
    std::filesystem::path mountInfo() const { return root() / "mountinfo"; }
    VolumeTable table() const { return VolumeTable({mountInfo(), byUUID(), byLabel()}); }
    std::filesystem::path mountPoint(const std::string& folder) const { return root() / "media" / folder; }

    // Mounts the drive (its folder is made once and stays when unmounted); returns the mount point.
    std::filesystem::path mount(Drive drive) {
        const auto point = mountPoint(drive.folder);
        std::filesystem::create_directories(point);
        if (drive.source.empty()) {
            drive.source =
                (root() / "dev" / ("sd" + std::string(1, static_cast<char>('b' + m_devices++)) + "1")).string();
            std::ofstream(drive.source).put('\0');
        }
        relink(byUUID(), drive.uuid, drive.source);
        relink(byLabel(), drive.label, drive.source);
        unmount(drive.folder);
        m_mounted.push_back(std::move(drive));
        write();
        return point;
    }
    // The line leaves the table; the links stay, as udev keeps them while the device is plugged in.
    void unmount(const std::string& folder) {
        std::erase_if(m_mounted, [&](const Drive& drive) { return drive.folder == folder; });
        write();
    }

private:
    static void relink(const std::filesystem::path& folder, const std::optional<std::string>& name,
                       const std::string& source) {
        if (!name) return;
        std::error_code ignored;
        std::filesystem::remove(folder / *name, ignored);
        std::filesystem::create_symlink(std::filesystem::path("../..") / std::filesystem::path(source).filename(),
                                        folder / *name);
    }
    static std::string escaped(const std::string& path) {
        std::string text;
        for (const char c : path) text += c == ' ' ? std::string("\\040") : std::string(1, c);
        return text;
    }
    void write() const {
        std::ofstream out(mountInfo(), std::ios::trunc);
        out << "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
               "23 22 0:21 / /proc rw,nosuid shared:12 - proc proc rw\n"
               "24 22 0:22 / /sys rw,nosuid shared:2 - sysfs sysfs rw\n"
               "25 22 0:5 / /dev rw,nosuid shared:3 - devtmpfs udev rw,size=4000k\n"
               "26 22 0:24 / /run rw,nosuid shared:5 - tmpfs tmpfs rw\n"
               "27 22 8:2 / /boot/efi rw,relatime shared:6 - vfat /dev/sda2 rw\n";
        int id = 40;
        for (const auto& drive : m_mounted) {
            out << id << " 22 8:" << id << " / " << escaped(mountPoint(drive.folder).string()) << ' '
                << (drive.readOnly ? "ro" : "rw") << ",relatime shared:" << id << " - " << drive.fsType << ' '
                << escaped(drive.source) << (drive.readOnly ? " ro" : " rw") << '\n';
            ++id;
        }
    }

    TemporaryFolder m_folder;
    std::vector<Drive> m_mounted;
    int m_devices = 0;
};

}  // namespace beamwisp::test
