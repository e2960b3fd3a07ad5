/*
 * Owns one file descriptor, passes it on by move and closes it on destruction; a negative value
 * means none is held.
 */
#pragma once

#include <unistd.h>

#include <utility>

namespace beamwisp {

// TEMPORARY stand-in until the Foundation clean-up lands its own owned descriptor.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        // Emptying other before reset closes anything lets a self-move keep its descriptor.
        reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    ~UniqueFd() { reset(); }
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    // From here on the caller must close the descriptor.
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd = -1) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

}  // namespace beamwisp
