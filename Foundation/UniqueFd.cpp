/*
 * Keeps one owner per file descriptor, with -1 standing for none. Moving and close() empty the
 * owner through release(), so its destructor later finds -1 and closes nothing.
 */
#include "Foundation/UniqueFd.hpp"

#include "Foundation/FileIO.hpp"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace beamwisp {

UniqueFd::UniqueFd(UniqueFd&& other) noexcept : m_fd(other.release()) {}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
}

UniqueFd::~UniqueFd() { reset(); }

void UniqueFd::reset(int fd) noexcept {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
}

tl::expected<UniqueFd, POSIXError> UniqueFd::open(const std::filesystem::path& path, int flags, mode_t mode) {
    const int fd = FileIO::retryingInterrupts([&] { return ::open(path.c_str(), flags | O_CLOEXEC, mode); });
    if (fd < 0) return tl::unexpected(POSIXError(errno));
    return UniqueFd(fd);
}

int UniqueFd::release() noexcept { return std::exchange(m_fd, -1); }

void UniqueFd::close() {
    // Linux releases the descriptor even when close is interrupted, so EINTR is no failure.
    if (m_fd >= 0 && ::close(release()) != 0 && errno != EINTR) throw POSIXError(errno);
}

}  // namespace beamwisp
