#pragma once

#include "Foundation/POSIXError.hpp"

#include <tl/expected.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// One line of a mountinfo file (proc(5)): what is mounted where, and how.
struct MountEntry {
    std::filesystem::path mountPoint;
    std::string fsType;
    std::string source;     // the device, share or name the file system came from
    bool readOnly = false;  // mounted "ro"
    unsigned major = 0;
    unsigned minor = 0;

    friend bool operator==(const MountEntry&, const MountEntry&) = default;
};

namespace MountTable {

// The file's lines in order, later mounts over the same point after earlier ones. Lines that do
// not have the format are skipped; "\040"-style escapes in paths are decoded.
std::vector<MountEntry> parse(std::string_view text);
// Reads and parses the file; a table larger than a few megabytes is refused as unreadable.
tl::expected<std::vector<MountEntry>, POSIXError> read(const std::filesystem::path& mountInfo);

}  // namespace MountTable
}  // namespace beamwisp
