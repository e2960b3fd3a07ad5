#pragma once

#include <QColor>
#include <QPalette>

namespace vorlanex {

// Qt 6.4 cannot ask the platform for a light or a dark palette, so the program carries both:
// Fusion's colours, and a dark counterpart in the same spirit. apply() installs one of them as the
// application palette, and theme colours that a palette leaves open fall back to its roles.
QPalette systemPalette(bool dark);

// The accent of a theme that names none. The desktop offers no accent colour that Qt 6.4 can read,
// and the palette's highlight is Qt's own blue, so the program's: its indigo in the light, the
// lighter periwinkle in the dark, where indigo would not stand off the window.
QColor systemAccent(bool dark);

}  // namespace vorlanex
