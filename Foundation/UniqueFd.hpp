#pragma once

#include "Foundation/POSIXError.hpp"

#include <tl/expected.hpp>

#include <filesystem>
#include <sys/types.h>

namespace beamwisp {

// Owns one open file descriptor and closes it when it goes. Move-only, so a descriptor has
// exactly one owner; every descriptor of ours is opened close-on-exec, so none leaks into a
// program we start.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) noexcept : m_fd(fd) {}
    UniqueFd(UniqueFd&& other) noexcept;
    UniqueFd& operator=(UniqueFd&& other) noexcept;  // closes the descriptor it held
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    // open(2) with O_CLOEXEC added, tried again when a signal interrupts it.
    static tl::expected<UniqueFd, POSIXError> open(const std::filesystem::path& path, int flags, mode_t mode = 0);

    int get() const noexcept { return m_fd; }
    explicit operator bool() const noexcept { return m_fd >= 0; }
    // Gives up ownership without closing.
    int release() noexcept;
    // Closes what it held, ignoring a failed close, and owns `fd` instead. Where a failed close
    // matters (a file just written), use close().
    void reset(int fd = -1) noexcept;
    // Closes now and throws POSIXError when close itself reports a failure (some file systems
    // report a failed write only there). The descriptor is gone either way.
    void close();

private:
    int m_fd = -1;
};

}  // namespace beamwisp
