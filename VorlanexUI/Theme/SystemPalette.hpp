#pragma once

#include <QPalette>

namespace vorlanex {

// Qt 6.4 cannot ask the platform for a light or a dark palette, so the program carries both:
// Fusion's colours, and a dark counterpart in the same spirit. apply() installs one of them as the
// application palette, and theme colours that a palette leaves open fall back to its roles.
QPalette systemPalette(bool dark);

}  // namespace vorlanex
