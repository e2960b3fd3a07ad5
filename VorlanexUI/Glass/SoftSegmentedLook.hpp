#pragma once

#include "VorlanexUI/Glass/SoftGlassRecipes.hpp"
#include "VorlanexUI/Glass/SoftRGBA.hpp"

#include <optional>

namespace vorlanex {

// The raised pill behind the selected segment: its fill, its one shadow and, under increased
// contrast only, a 1-point border inside its edge.
struct SoftSegmentPill {
    SoftRGBA fill;
    SoftShadowLayer shadow;
    std::optional<SoftRGBA> border;
    friend bool operator==(const SoftSegmentPill&, const SoftSegmentPill&) = default;
};

// The glass segmented control: text segments on a faint capsule track, the selected one on a
// pill. Lengths in points.
namespace SoftGlass::Segmented {

inline constexpr double padding = 3;        // around the row of segments, inside the track
inline constexpr double spacing = 2;        // between segments
inline constexpr double labelPadding = 12;  // on either side of a label
inline constexpr double hoverRadius = 13;   // the wash under the pointer: round ends at 26 high

SoftRGBA track(bool dark, bool increasedContrast);
// White (dark) or black (light): 0.88 when selected, else 0.72 with increased contrast, 0.55 without.
SoftRGBA label(bool selected, bool dark, bool increasedContrast);
SoftSegmentPill pill(bool dark, bool increasedContrast);

}  // namespace SoftGlass::Segmented

}  // namespace vorlanex
