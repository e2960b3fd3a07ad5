#pragma once

#include "Linux/DBus/Bus.hpp"

#include <chrono>
#include <cstdint>
#include <string>
#include <tl/expected.hpp>

namespace beamwisp {

// What systemd says of a unit file's installation.
enum class UnitFileStatus : std::uint8_t {
    notRegistered,  // installed but not enabled
    enabled,        // enabled, also for this boot only
    notFound,       // no such unit file
    other,          // masked, static, linked, …
};

// Installs and removes a system unit through systemd's manager on the system bus. Changing units
// needs an administrator: the calls allow polkit to ask for one, so they can take as long as a
// person takes to answer, and they block: callers run them off their main thread.
class SystemdUnitFiles {
public:
    // The bus must outlive this.
    explicit SystemdUnitFiles(Bus& system, Bus::Timeout timeout = std::chrono::minutes(2));

    tl::expected<UnitFileStatus, DBusError> status(const std::string& unit);
    // Enables the unit file, has systemd read its units again, and starts the unit.
    tl::expected<void, DBusError> enable(const std::string& unit);
    // Stops the unit and disables its file.
    tl::expected<void, DBusError> disable(const std::string& unit);

private:
    tl::expected<Message, DBusError> managerCall(const char* member);
    Bus::Reply callWithUnit(const char* member, const std::string& unit, const char* mode);
    Bus::Reply callWithUnitFiles(const char* member, const std::string& unit, bool withForce);

    Bus& m_bus;
    Bus::Timeout m_timeout;
};

}  // namespace beamwisp
