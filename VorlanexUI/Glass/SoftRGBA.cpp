/*
 * Unpacks a colour number into components: 0xFF8000 gives red 1, green 128 / 255 and blue 0.
 */
#include "VorlanexUI/Glass/SoftRGBA.hpp"

namespace vorlanex {

SoftRGBA SoftRGBA::hex(std::uint32_t rgb, double opacity) {
    const auto channel = [rgb](int shift) { return static_cast<double>((rgb >> shift) & 0xFF) / 255; };
    return {channel(16), channel(8), channel(0), opacity};
}

}  // namespace vorlanex
