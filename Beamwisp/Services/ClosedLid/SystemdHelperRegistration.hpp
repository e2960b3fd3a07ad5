#pragma once

#include "Beamwisp/Services/ClosedLid/HelperRegistration.hpp"
#include "Linux/DBus/Bus.hpp"

#include <chrono>
#include <functional>
#include <string>

namespace beamwisp {

// The helper's registration as systemd keeps it: the helper's socket unit, enabled so that systemd
// starts the helper on the first connection. Enabling and disabling need an administrator, whom
// polkit asks for. systemd has no approval step, so the status is never requiresApproval.
class SystemdHelperRegistration final : public HelperRegistration {
public:
    using OpenBus = std::function<tl::expected<Bus, DBusError>()>;

    // How long the status may take, on the main thread.
    static constexpr std::chrono::seconds statusTimeout{2};

    // `system`, when there is one, is the main thread's system bus driven by its loop: the status is
    // read and systemd's changes heard there; it must outlive this. Registering and removing open a
    // connection of their own with `openBus` on the thread they run on.
    SystemdHelperRegistration(Bus* system, std::string socketUnit, OpenBus openBus = Bus::openSystem);

    Status status() override;
    tl::expected<void, Failure> registerHelper() override;
    tl::expected<void, Failure> unregisterHelper() override;
    // What a person is told of a refusal: a unit file or a service manager that is not there is the
    // helper missing; otherwise the message systemd or polkit gave, never the error's name.
    static Failure failure(const DBusError& error);
    void openApprovalSettings() override {}
    // Asks systemd to send its signals (it sends them only while some client asked) and hears
    // UnitFilesChanged.
    void observe(std::function<void()> changed) override;

private:
    Bus* m_system;
    std::string m_unit;
    OpenBus m_openBus;
    BusSlot m_changes;
    BusSlot m_subscribeCall;
};

}  // namespace beamwisp
