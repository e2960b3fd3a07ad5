#pragma once

#include "Foundation/Date.hpp"
#include "Foundation/PropertyList.hpp"

#include <cstdint>
#include <filesystem>
#include <string_view>

// The small hidden file whose rewriting keeps a kept drive from sleeping.
namespace beamwisp::DriveTouchFile {

inline constexpr std::string_view name = ".beamwisp-keepalive";
inline constexpr std::uint16_t permissions = 0644;

// The file directly in the volume's root folder.
std::filesystem::path url(const std::filesystem::path& volumeRoot);
// "Beamwisp drive keep-alive <whole seconds since 1970, truncated toward zero>\n", so the content
// changes with every touch.
Data payload(Date at);
// Rewrites the file in place, creating it with `permissions` (narrowed by the umask) when it is
// missing. Only a regular file is written: a symbolic link, a FIFO, a folder or a device at its
// name is refused before a byte is written. Throws the POSIXError of the failing call as it is;
// blocks on the drive, so it is never called on the main thread.
void write(const std::filesystem::path& volumeRoot, Date at);

}  // namespace beamwisp::DriveTouchFile
