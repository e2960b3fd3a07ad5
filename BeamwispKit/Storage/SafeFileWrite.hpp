#pragma once

#include "Foundation/POSIXError.hpp"
#include "Foundation/UUID.hpp"

#include <cstdint>
#include <filesystem>
#include <span>

// Two careful ways to put bytes into a file, straight on the POSIX calls. Both are synchronous,
// keep no state and throw a POSIXError carrying the errno of the call that failed.
namespace beamwisp::SafeFileWrite {

// Replaces `to` as a whole (FileReplacement::replace): the bytes go to a new temporary file beside
// it, named by `temporaryID` (FileReplacement::temporaryPath), which is written, flushed to the
// disk and renamed over `to`. Readers see the old or the complete new content. The new file has
// exactly `permissions`, whatever the umask; the old file's mode is not kept. After any failure
// the temporary file is gone and `to` is untouched. Tests fix `temporaryID` to occupy the name.
void atomic(std::span<const std::uint8_t> data, const std::filesystem::path& to, std::uint16_t permissions,
            const UUID& temporaryID = UUID::random());

// Rewrites the file at `to` in place, creating it with `permissions` narrowed by the umask when
// missing; an existing file keeps its mode. A symbolic link at `to` fails with ELOOP; anything
// but a regular file (a pipe or a device that opens) fails with
// POSIXError::inappropriateFileType before a byte is written. A failure after the truncation
// leaves the file truncated.
void inPlaceNoFollow(std::span<const std::uint8_t> data, const std::filesystem::path& to, std::uint16_t permissions);

}  // namespace beamwisp::SafeFileWrite
