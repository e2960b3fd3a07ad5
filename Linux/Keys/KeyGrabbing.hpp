#pragma once

#include "BeamwispKit/HotKeys/HotKeySpec.hpp"

#include <cstdint>
#include <functional>

namespace beamwisp {

// System-wide key combinations, each grabbed under a number of the caller's choosing. A grab
// reports a press of its combination by that number; the caller decides what the press does.
class KeyGrabbing {
public:
    using PressHandler = std::function<void(std::uint32_t number)>;
    virtual ~KeyGrabbing() = default;

    // False where this desktop session offers no global shortcuts at all; every grab then fails.
    virtual bool isAvailable() const = 0;
    // False when the combination can't be had: another client holds it, the key is not on this
    // keyboard, or shortcuts are unavailable. A failed grab leaves nothing half taken.
    virtual bool grab(std::uint32_t number, const HotKeySpec& spec) = 0;
    // Lets every grab go; on return, any client may take the combinations.
    virtual void releaseAll() = 0;
    // Called for each press of a grabbed combination, from the event loop's dispatch.
    virtual void setPressHandler(PressHandler handler) = 0;
};

}  // namespace beamwisp
