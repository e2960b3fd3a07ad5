#pragma once

#include "Linux/DBus/DBusError.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/ServiceThread.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp::test {

// systemd's manager on a private bus: one unit file with a state, the calls it took (noting the
// ones that did not allow polkit to ask for an administrator), and UnitFilesChanged after every
// change of the file's state, as systemd sends it.
class FakeSystemd {
public:
    explicit FakeSystemd(const PrivateBus& bus);
    ~FakeSystemd();

    // Absent: no such unit file. EnableUnitFiles makes it "enabled", DisableUnitFiles "disabled".
    void setUnitState(std::optional<std::string> unitState);
    // From now on every call that changes units answers with this error; nullopt: they work again.
    void refuse(std::optional<DBusError> error);
    // "EnableUnitFiles <unit>", "Reload", "Subscribe", … in the order they came.
    std::vector<std::string> calls() const;
    // Acting as systemd: the unit files changed on disk; returns once the signal is sent.
    void announceUnitFilesChanged();

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::unique_ptr<ServiceThread> m_thread;
};

}  // namespace beamwisp::test
