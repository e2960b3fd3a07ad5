/*
 * Makes the drive answer for a file by flushing it, dropping its cached pages and then reading it.
 * The order matters: dirty pages are not dropped by the advice, so without the flush the read
 * could be served from memory.
 */
#include "Linux/Volumes/DriveRead.hpp"

#include "Foundation/FileIO.hpp"
#include "Foundation/UniqueFd.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace beamwisp::DriveRead {

tl::expected<void, POSIXError> readThrough(const std::filesystem::path& file) {
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer.
    auto opened = UniqueFd::open(file, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (!opened) return tl::unexpected(opened.error());
    const int fd = opened->get();
    if (FileIO::retryingInterrupts([fd] { return ::fdatasync(fd); }) != 0) return tl::unexpected(POSIXError(errno));
    // posix_fadvise returns its error number and leaves errno alone.
    if (const int advised = ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED); advised != 0)
        return tl::unexpected(POSIXError(advised));
    // The touch file is a line long; a larger one has reached the drive well before the cap.
    constexpr std::size_t cap = std::size_t{1} << 20;
    std::array<char, 4096> buffer{};
    for (std::size_t total = 0; total < cap;) {
        const ssize_t count = FileIO::retryingInterrupts([&] { return ::read(fd, buffer.data(), buffer.size()); });
        if (count < 0) return tl::unexpected(POSIXError(errno));
        if (count == 0) break;
        total += static_cast<std::size_t>(count);
    }
    return {};
}

}  // namespace beamwisp::DriveRead
