#pragma once

#include <optional>

namespace beamwisp {

// How long the user has not touched the keyboard or the pointer.
class InputIdleTime {
public:
    virtual ~InputIdleTime() = default;
    // Seconds since the last input event of any kind; nothing when the desktop cannot say.
    virtual std::optional<double> secondsSinceLastInput() = 0;
};

}  // namespace beamwisp
