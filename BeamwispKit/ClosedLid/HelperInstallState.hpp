#pragma once

#include <cstdint>

namespace beamwisp {

// How far the helper's daemon is set up, as the application reads it from the system.
enum class HelperInstallState : std::uint8_t {
    notInstalled,      // not set up, while closed-lid mode is off
    requiresApproval,  // set up, but an administrator has not yet allowed it
    enabled,           // set up and allowed: the helper can be reached
    unavailable,       // closed-lid mode is on but the helper is missing or cannot be set up
};

}  // namespace beamwisp
