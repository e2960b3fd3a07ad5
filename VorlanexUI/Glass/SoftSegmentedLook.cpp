/*
 * Supplies the segmented control's colours for dark or light and for normal or increased contrast.
 */
#include "VorlanexUI/Glass/SoftSegmentedLook.hpp"

namespace vorlanex::SoftGlass::Segmented {

SoftRGBA track(bool dark, bool increasedContrast) { return fill(SoftFillRole::track, dark, increasedContrast); }

SoftRGBA label(bool selected, bool dark, bool increasedContrast) {
    const double opacity = selected ? 0.88 : increasedContrast ? 0.72 : 0.55;
    return dark ? SoftRGBA::white(opacity) : SoftRGBA::black(opacity);
}

SoftSegmentPill pill(bool dark, bool increasedContrast) {
    // The pill is white in both modes, opaque in light but only 0.16 in dark, where what lies
    // behind shows through.
    SoftSegmentPill pill{SoftRGBA::white(dark ? 0.16 : 1), {dark ? 0.25 : 0.08, 1.5, 0.5}, std::nullopt};
    if (increasedContrast) pill.border = dark ? SoftRGBA::white(0.28) : SoftRGBA::black(0.22);
    return pill;
}

}  // namespace vorlanex::SoftGlass::Segmented
