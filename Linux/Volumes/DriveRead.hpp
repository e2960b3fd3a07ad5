#pragma once

#include "Foundation/POSIXError.hpp"

#include <tl/expected.hpp>

#include <filesystem>

// Reading a file from the drive itself rather than from the page cache.
namespace beamwisp::DriveRead {

// Opens the regular file without following a symbolic link, flushes its data to the drive
// (fdatasync), drops its cached pages (posix_fadvise DONTNEED) and reads it whole, so the drive
// has to answer. The bytes are not kept. Blocks on the drive.
tl::expected<void, POSIXError> readThrough(const std::filesystem::path& file);

}  // namespace beamwisp::DriveRead
