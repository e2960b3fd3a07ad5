#pragma once

#include <optional>
#include <string>

namespace beamwisp {

// What a heads-up display may stand under: a rectangle on the screen (the status item's, where
// the desktop tells), in screen coordinates with y growing downwards.
struct HUDAnchor {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const HUDAnchor&, const HUDAnchor&) = default;
};

// Shows a brief heads-up display: a symbol (empty: the wisp mark), a title and a line of detail
// (empty: none), for `duration` seconds, under the anchor or low in the middle of the screen
// without one. Main thread only.
class HUDPresenting {
public:
    virtual ~HUDPresenting() = default;
    virtual void show(const std::string& symbol, const std::string& title, const std::string& detail, double duration,
                      std::optional<HUDAnchor> near) = 0;
};

}  // namespace beamwisp
