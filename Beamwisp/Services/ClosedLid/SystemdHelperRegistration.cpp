/*
 * Reads, enables and disables one systemd unit over D-Bus and reports when unit files change.
 * Status reads and the change watch share the bus handed to the constructor, while enabling and
 * disabling each open a bus through the stored callback. Both changes turn a D-Bus error into the
 * same kind of failure, whose missing flag lets the caller choose its own wording.
 */
#include "Beamwisp/Services/ClosedLid/SystemdHelperRegistration.hpp"

#include "Linux/Systemd/SystemdUnitFiles.hpp"

namespace beamwisp {
namespace {

constexpr const char* systemd = "org.freedesktop.systemd1";
constexpr const char* managerPath = "/org/freedesktop/systemd1";
constexpr const char* managerInterface = "org.freedesktop.systemd1.Manager";

// Runs one change of the unit on a connection of its own.
tl::expected<void, HelperRegistration::Failure> change(
    const SystemdHelperRegistration::OpenBus& openBus,
    tl::expected<void, DBusError> (SystemdUnitFiles::*operation)(const std::string&), const std::string& unit) {
    // The controller runs this on a background thread and it may wait on a person, so the bus
    // behind status() is left alone.
    auto bus = openBus();
    // No system bus: nothing here could set the helper up.
    if (!bus) return tl::unexpected(HelperRegistration::Failure{true, ""});
    SystemdUnitFiles units(*bus);
    if (auto done = (units.*operation)(unit); !done)
        return tl::unexpected(SystemdHelperRegistration::failure(done.error()));
    return {};
}

}  // namespace

// Four error names mean there is no such unit or no systemd to ask: ServiceUnknown gives {true,
// ""}, while a refused authorization gives {false, the bus's message}.
HelperRegistration::Failure SystemdHelperRegistration::failure(const DBusError& error) {
    for (const char* missing :
         {"org.freedesktop.systemd1.NoSuchUnit", "org.freedesktop.DBus.Error.FileNotFound",
          "org.freedesktop.DBus.Error.ServiceUnknown", "org.freedesktop.DBus.Error.NameHasNoOwner"})
        if (error.name == missing) return {true, ""};
    return {false, error.message};
}

SystemdHelperRegistration::SystemdHelperRegistration(Bus* system, std::string socketUnit, OpenBus openBus)
    : m_system(system),
      m_unit(std::move(socketUnit)),
      m_openBus(std::move(openBus)) {}

HelperRegistration::Status SystemdHelperRegistration::status() {
    if (!m_system) return Status::unknown;
    const auto status = SystemdUnitFiles(*m_system, statusTimeout).status(m_unit);
    // A failed or timed-out call reads as unknown, not notFound, so the controller can tell a
    // silent service manager from an absent helper.
    if (!status) return Status::unknown;
    switch (*status) {
    case UnitFileStatus::enabled: return Status::enabled;
    case UnitFileStatus::notRegistered: return Status::notRegistered;
    case UnitFileStatus::notFound: return Status::notFound;
    case UnitFileStatus::other: return Status::other;
    }
    return Status::other;
}

tl::expected<void, HelperRegistration::Failure> SystemdHelperRegistration::registerHelper() {
    return change(m_openBus, &SystemdUnitFiles::enable, m_unit);
}

tl::expected<void, HelperRegistration::Failure> SystemdHelperRegistration::unregisterHelper() {
    return change(m_openBus, &SystemdUnitFiles::disable, m_unit);
}

void SystemdHelperRegistration::observe(std::function<void()> changed) {
    // A second call replaces the earlier watch, and without a bus none remains.
    m_changes.reset();
    if (!m_system) return;
    // The match is in place before systemd is asked to emit signals, so no early change slips by.
    auto subscribed = m_system->subscribe({systemd, managerPath, managerInterface, "UnitFilesChanged"},
                                          [changed = std::move(changed)](Message&) { changed(); });
    if (subscribed) m_changes = std::move(*subscribed);
    // No answer is awaited: a systemd that does not answer sends no signals either.
    if (auto request = m_system->newMethodCall(systemd, managerPath, managerInterface, "Subscribe")) {
        if (auto sent = m_system->callAsync(*request, statusTimeout, [](Bus::Reply) {}))
            m_subscribeCall = std::move(*sent);
    }
}

}  // namespace beamwisp
