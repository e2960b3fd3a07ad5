/*
 * Turns failed sd-bus calls into an error name and message, preferring the bus's own error over
 * the errno.
 */
#include "Linux/DBus/DBusError.hpp"

#include <systemd/sd-bus.h>

#include <cstdlib>
#include <cstring>

namespace beamwisp {

DBusError DBusError::from(const sd_bus_error& error, int result) {
    if (sd_bus_error_is_set(&error)) return DBusError{error.name, error.message ? error.message : ""};
    return fromErrno(result);
}

DBusError DBusError::fromErrno(int result) {
    const int code = std::abs(result);
    // A code without a name gets its number instead, so 9999 becomes "E9999".
    const char* name = strerrorname_np(code);
    return DBusError{name ? name : "E" + std::to_string(code), std::strerror(code)};
}

}  // namespace beamwisp
