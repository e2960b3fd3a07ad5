#pragma once

namespace beamwisp {

// The name the program's icon is installed under in the icon theme, as the desktop entry's Icon=
// names it: the icon of its launchers and of its notifications.
inline constexpr const char* appIconName = "org.beamwisp.Beamwisp";

}  // namespace beamwisp
