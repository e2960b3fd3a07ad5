/*
 * Looks up, enables and disables a system unit through blocking calls to systemd's manager. Each
 * request starts in managerCall(), which sets the target and allows a password prompt; the
 * arguments are then added and the reply is awaited. A method with several steps ends at the first
 * error and returns it, and the steps done before it are not undone.
 */
#include "Linux/Systemd/SystemdUnitFiles.hpp"

#include "Linux/DBus/BusNames.hpp"

namespace beamwisp {

namespace {

constexpr const char* systemd = "org.freedesktop.systemd1";
constexpr const char* systemdManagerPath = "/org/freedesktop/systemd1";
constexpr const char* systemdManagerInterface = "org.freedesktop.systemd1.Manager";

// Lets status() give a missing unit as the plain answer notFound instead of an error.
bool isMissingUnit(const DBusError& error) {
    return error.name == "org.freedesktop.systemd1.NoSuchUnit" ||
           error.name == "org.freedesktop.DBus.Error.FileNotFound";
}

// Turns sd-bus's result convention, a negative errno on failure, into the error type that the
// methods here return.
tl::expected<void, DBusError> appended(int result) {
    if (result < 0) return tl::unexpected(DBusError::fromErrno(result));
    return {};
}

}  // namespace

// The timeout holds for each call, not for a whole method: enable() makes three calls, so with the
// default of two minutes it can block for up to six.
SystemdUnitFiles::SystemdUnitFiles(Bus& system, Bus::Timeout timeout) : m_bus(system), m_timeout(timeout) {}

tl::expected<UnitFileStatus, DBusError> SystemdUnitFiles::status(const std::string& unit) {
    auto request = managerCall("GetUnitFileState");
    if (!request) return tl::unexpected(request.error());
    if (const auto added = appended(request->append("s", unit.c_str())); !added) return tl::unexpected(added.error());
    auto reply = m_bus.call(*request, m_timeout);
    if (!reply) {
        if (isMissingUnit(reply.error())) return UnitFileStatus::notFound;
        return tl::unexpected(reply.error());
    }
    const auto state = reply->readString();
    if (!state) return tl::unexpected(state.error());
    if (*state == "enabled" || *state == "enabled-runtime") return UnitFileStatus::enabled;
    if (*state == "disabled") return UnitFileStatus::notRegistered;
    // States without a case of their own, such as "masked" or "static", end up here and are not
    // treated as errors.
    return UnitFileStatus::other;
}

tl::expected<void, DBusError> SystemdUnitFiles::enable(const std::string& unit) {
    if (auto enabled = callWithUnitFiles("EnableUnitFiles", unit, true); !enabled) {
        return tl::unexpected(enabled.error());
    }
    // The reload comes between the other two steps so that the manager knows the unit files as
    // they are now when it is asked to start the unit.
    auto reload = managerCall("Reload");
    if (!reload) return tl::unexpected(reload.error());
    if (auto reloaded = m_bus.call(*reload, m_timeout); !reloaded) return tl::unexpected(reloaded.error());
    // systemd answers once the start job is queued, so success here does not yet mean that the
    // unit is running.
    if (auto started = callWithUnit("StartUnit", unit, "replace"); !started) return tl::unexpected(started.error());
    return {};
}

tl::expected<void, DBusError> SystemdUnitFiles::disable(const std::string& unit) {
    // Stopping comes first; if it fails, the method returns with the unit file still enabled.
    if (auto stopped = callWithUnit("StopUnit", unit, "replace"); !stopped) return tl::unexpected(stopped.error());
    if (auto disabled = callWithUnitFiles("DisableUnitFiles", unit, false); !disabled) {
        return tl::unexpected(disabled.error());
    }
    return {};
}

// The permission to ask is a flag on each message, so every request has to be made here. Without
// it polkit refuses where it would otherwise prompt.
tl::expected<Message, DBusError> SystemdUnitFiles::managerCall(const char* member) {
    auto request = m_bus.newMethodCall(systemd, systemdManagerPath, systemdManagerInterface, member);
    if (!request) return request;
    // polkit may ask the person at the computer for an administrator's password.
    if (const int result = sd_bus_message_set_allow_interactive_authorization(request->get(), 1); result < 0) {
        return tl::unexpected(DBusError::fromErrno(result));
    }
    return request;
}

// Serves StartUnit and StopUnit, which take the same two strings. The mode "replace" lets the new
// job take the place of a conflicting one in the queue.
Bus::Reply SystemdUnitFiles::callWithUnit(const char* member, const std::string& unit, const char* mode) {
    auto request = managerCall(member);
    if (!request) return request;
    if (const auto added = appended(request->append("ss", unit.c_str(), mode)); !added) {
        return tl::unexpected(added.error());
    }
    return m_bus.call(*request, m_timeout);
}

// The two methods differ in signature, "asbb" against "asb", so `withForce` must match the member.
// In the argument list the 1 is the length of the string array, and the zeros after the unit name
// are the booleans.
Bus::Reply SystemdUnitFiles::callWithUnitFiles(const char* member, const std::string& unit, bool withForce) {
    auto request = managerCall(member);
    if (!request) return request;
    // Files as a list, then "runtime" (false: for good), then for enabling "force" (false).
    const int result =
        withForce ? request->append("asbb", 1, unit.c_str(), 0, 0) : request->append("asb", 1, unit.c_str(), 0);
    if (const auto added = appended(result); !added) return tl::unexpected(added.error());
    return m_bus.call(*request, m_timeout);
}

}  // namespace beamwisp
