#pragma once

#include <cstdint>
#include <functional>

namespace beamwisp {

// Whether the assertions the system granted are still in force: the system may drop one later
// (logind restarted), and take it again when it can.
class PowerAssertionWatch {
public:
    virtual ~PowerAssertionWatch() = default;
    // Whether the assertion with this identifier keeps the computer awake now.
    virtual bool isInForce(std::uint32_t id) const = 0;
    // `changed` runs, on the main thread, after an assertion was lost or taken again and after the
    // system's power service came or went; it replaces any handler before it.
    virtual void start(std::function<void()> changed) = 0;
};

}  // namespace beamwisp
