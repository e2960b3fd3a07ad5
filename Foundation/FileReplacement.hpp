#pragma once

#include "Foundation/Date.hpp"
#include "Foundation/UUID.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <sys/types.h>

// Replacing a file's content as a whole, so that readers see either the old content or the
// complete new one, never a part.
namespace beamwisp::FileReplacement {

// "." + the file name + ".tmp-" + the upper-case UUID, in the destination's folder.
std::filesystem::path temporaryPath(const std::filesystem::path& to, const UUID& temporaryID);

// Writes the bytes to a new temporary file beside `to` (created exclusively and not through a
// symbolic link, with exactly `permissions` whatever the umask), flushes it to the disk, closes it
// and renames it over `to`; then asks for the folder's new entry to reach the disk as well. The
// old file's mode is not kept. Until the rename the writer holds an flock on the temporary file,
// which tells removeAbandoned that a live writer owns it. Throws POSIXError; after any failure the
// temporary file is gone and `to` is as it was.
void replace(std::span<const std::uint8_t> data, const std::filesystem::path& to, mode_t permissions,
             const UUID& temporaryID = UUID::random());

// Removes the temporary files of `to` that no live writer holds: those of a writer killed before
// its rename, each a whole copy of the file. Leaves every other name alone, and ignores failures.
// Call it under a lock that every writer of `to` takes before it creates its temporary file, so
// that none is caught between creating its file and locking it; where writers share no such lock,
// pass `modifiedBefore` (a minute before now, say), and files changed since are left alone too.
void removeAbandoned(const std::filesystem::path& to, std::optional<Date> modifiedBefore = std::nullopt);

}  // namespace beamwisp::FileReplacement
