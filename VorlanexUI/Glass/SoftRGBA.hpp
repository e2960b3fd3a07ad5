#pragma once

#include <cstdint>

namespace vorlanex {

// A colour of the glass recipes: sRGB components and opacity, each 0 … 1. Qt-free; the QML
// bridge turns it into a QColor.
struct SoftRGBA {
    double red = 0;
    double green = 0;
    double blue = 0;
    double opacity = 1;

    // 0xRRGGBB; bits above the lowest 24 are ignored.
    static SoftRGBA hex(std::uint32_t rgb, double opacity);
    static SoftRGBA black(double opacity) { return {0, 0, 0, opacity}; }
    static SoftRGBA white(double opacity) { return {1, 1, 1, opacity}; }

    friend bool operator==(const SoftRGBA&, const SoftRGBA&) = default;
};

}  // namespace vorlanex
