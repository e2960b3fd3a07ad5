#pragma once

#include "BeamwispKit/ClosedLid/LidSleepSwitching.hpp"
#include "Foundation/UniqueFd.hpp"
#include "Linux/DBus/Bus.hpp"

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

namespace beamwisp {

// Lid sleep switched off by a logind block inhibitor on "handle-lid-switch", held as its
// descriptor. Lid sleep counts as off already when logind's lid action for the computer's power
// state (docked, on external power, else on battery) is "ignore", or when another program holds a
// block inhibitor on the lid switch; this object's own inhibitor never counts.
class LogindLidSwitch final : public LidSleepSwitching {
public:
    // `who` names the program in its inhibitor. The bus must outlive this.
    LogindLidSwitch(Bus& system, std::string who, Bus::Timeout timeout = std::chrono::seconds(2));

    bool setSleepDisabled(bool disabled) override;
    std::optional<bool> sleepDisabled() override;

    bool holds() const { return static_cast<bool>(m_inhibitor); }

private:
    std::optional<std::string> lidAction();
    std::optional<bool> otherInhibitorHeld();
    std::optional<bool> boolProperty(const char* name);
    std::optional<std::string> stringProperty(const char* name);

    Bus& m_bus;
    std::string m_who;
    Bus::Timeout m_timeout;
    pid_t m_pid;
    UniqueFd m_inhibitor;
};

}  // namespace beamwisp
