/*
 * Wraps `Message::read` so that a caller gets a value or an error: sd-bus's 0, for nothing left to
 * read, becomes ENXIO.
 */
#include "Linux/DBus/Message.hpp"

#include <fcntl.h>

#include <cerrno>

namespace beamwisp {

tl::expected<std::string, DBusError> Message::readString() {
    const char* value = nullptr;
    if (const int result = read("s", &value); result <= 0)
        return tl::unexpected(DBusError::fromErrno(result ? result : -ENXIO));
    return std::string(value);
}

tl::expected<UniqueFd, DBusError> Message::readFd() {
    int fd = -1;
    if (const int result = read("h", &fd); result <= 0)
        return tl::unexpected(DBusError::fromErrno(result ? result : -ENXIO));
    // The duplicate is numbered 3 or higher, clear of the standard streams, and closes on exec.
    UniqueFd copy(::fcntl(fd, F_DUPFD_CLOEXEC, 3));
    if (!copy) return tl::unexpected(DBusError::fromErrno(-errno));
    return copy;
}

}  // namespace beamwisp
