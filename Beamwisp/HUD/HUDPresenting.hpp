#pragma once

#include <optional>
#include <string>

namespace beamwisp {

// Where a heads-up display may be placed: near a point on the screen, in its coordinates.
struct HUDAnchor {
    double x = 0;
    double y = 0;
};

// Shows a brief heads-up display: a symbol, a title and a line of detail, for `duration` seconds,
// near the anchor or where the display chooses without one. Main thread only.
class HUDPresenting {
public:
    virtual ~HUDPresenting() = default;
    virtual void show(const std::string& symbol, const std::string& title, const std::string& detail, double duration,
                      std::optional<HUDAnchor> near) = 0;
};

}  // namespace beamwisp
