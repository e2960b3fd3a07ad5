/*
 * Hands whole-file replacement to FileReplacement and does the in-place rewrite itself, on one
 * descriptor that is opened, checked, emptied, written and flushed in that order.
 */
#include "BeamwispKit/Storage/SafeFileWrite.hpp"

#include "Foundation/FileIO.hpp"
#include "Foundation/FileReplacement.hpp"
#include "Foundation/UniqueFd.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace beamwisp::SafeFileWrite {

void atomic(std::span<const std::uint8_t> data, const std::filesystem::path& to, std::uint16_t permissions,
            const UUID& temporaryID) {
    FileReplacement::replace(data, to, static_cast<mode_t>(permissions), temporaryID);
}

void inPlaceNoFollow(std::span<const std::uint8_t> data, const std::filesystem::path& to, std::uint16_t permissions) {
    // O_NONBLOCK keeps the open from hanging on a pipe without a reader. O_TRUNC is left out
    // because the emptying must wait for the type check below.
    auto opened = UniqueFd::open(to, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK, static_cast<mode_t>(permissions));
    if (!opened) throw opened.error();
    UniqueFd& file = *opened;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) throw POSIXError(errno);
    if (!S_ISREG(status.st_mode)) throw POSIXError(POSIXError::inappropriateFileType);
    if (::ftruncate(file.get(), 0) != 0) throw POSIXError(errno);
    FileIO::writeAll(file.get(), data);
    if (::fsync(file.get()) != 0) throw POSIXError(errno);
    file.close();
}

}  // namespace beamwisp::SafeFileWrite
