#pragma once

#include <string>

#include <systemd/sd-bus.h>

namespace beamwisp {

// A failed bus operation: the D-Bus error name ("org.freedesktop.DBus.Error.ServiceUnknown") and
// its message, or for a local failure the errno name and the system's description.
struct DBusError {
    std::string name;
    std::string message;

    // From an sd-bus error, or from the negative errno that an sd-bus call returned.
    static DBusError from(const sd_bus_error& error, int result);
    static DBusError fromErrno(int result);
    // "name: message", for one log line.
    std::string description() const { return name + ": " + message; }
    friend bool operator==(const DBusError&, const DBusError&) = default;
};

}  // namespace beamwisp
