#pragma once

#include <functional>

namespace beamwisp {

// The alert sound a control plays when it refuses what was typed. Views take it as a function,
// so tests count beeps instead of hearing them.
using Beep = std::function<void()>;

// The desktop's bell: the X server's on X11, where the program's own connection rings it as
// Qt's QApplication::beep does; nothing elsewhere.
Beep systemBeep();

}  // namespace beamwisp
