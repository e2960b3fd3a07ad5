#pragma once

namespace beamwisp {

// The standard interface through which every bus object's properties are read, set and announced.
inline constexpr const char* propertiesInterface = "org.freedesktop.DBus.Properties";

// systemd-logind's names on the system bus.
namespace logind {
inline constexpr const char* service = "org.freedesktop.login1";
inline constexpr const char* managerPath = "/org/freedesktop/login1";
inline constexpr const char* managerInterface = "org.freedesktop.login1.Manager";
inline constexpr const char* sessionInterface = "org.freedesktop.login1.Session";
}  // namespace logind

// NetworkManager's name on the system bus, which is also its main interface's.
inline constexpr const char* networkManager = "org.freedesktop.NetworkManager";

}  // namespace beamwisp
