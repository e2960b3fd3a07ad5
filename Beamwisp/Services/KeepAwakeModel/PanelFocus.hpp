#pragma once

namespace beamwisp {

// The panel's inline editor that is open: the end-time picker or the custom-duration field.
enum class PanelFocus { until, custom };

}  // namespace beamwisp
