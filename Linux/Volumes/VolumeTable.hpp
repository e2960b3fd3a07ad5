#pragma once

#include "Foundation/POSIXError.hpp"
#include "Linux/Volumes/MountTable.hpp"

#include <tl/expected.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// A mounted file system that a person would call a drive: anything but the root file system and
// the kernel's and the system's own mounts.
struct Volume {
    std::filesystem::path path;       // where it is mounted
    std::optional<std::string> uuid;  // the file system's UUID; none for a network share
    std::string name;                 // its label, else the mount point's last component
    bool mountedReadOnly = false;
    bool isNetwork = false;

    friend bool operator==(const Volume&, const Volume&) = default;
};

// The volumes mounted now, read from a mountinfo file, with UUIDs and labels from udev's
// /dev/disk/by-uuid and /dev/disk/by-label links. Every question reads the files afresh, so one
// table serves any thread; tests give fixture paths in place of the system's.
class VolumeTable {
public:
    struct Roots {
        std::filesystem::path mountInfo = "/proc/self/mountinfo";
        std::filesystem::path byUUID = "/dev/disk/by-uuid";
        std::filesystem::path byLabel = "/dev/disk/by-label";
    };

    // The system's own files.
    VolumeTable();
    explicit VolumeTable(Roots roots);

    const Roots& roots() const { return m_roots; }
    // In mount order; where one mount hides another at the same point, the visible one.
    tl::expected<std::vector<Volume>, POSIXError> volumes() const;
    // The file system mounted at "/", described as a volume is; without a label its name is "/".
    // None when the table has no root mount.
    tl::expected<std::optional<Volume>, POSIXError> rootFileSystem() const;
    // The volume mounted at exactly `path`; none when nothing, or no volume, is mounted there.
    tl::expected<std::optional<Volume>, POSIXError> volumeAt(const std::filesystem::path& path) const;
    // The volume that holds `path` (its real path, symbolic links followed): the mount with the
    // longest mount point that contains it. None when that is the root file system or a system mount.
    tl::expected<std::optional<Volume>, POSIXError> volumeHolding(const std::filesystem::path& path) const;
    // True when the volume at `path` is mounted read-only (by the table or by statvfs) or the
    // folder cannot be written by this process (access), and when it cannot be looked at.
    bool isReadOnly(const std::filesystem::path& path) const;

private:
    struct Mounts;
    tl::expected<Mounts, POSIXError> mounts() const;
    Volume describe(const MountEntry& entry) const;

    Roots m_roots;
};

}  // namespace beamwisp
