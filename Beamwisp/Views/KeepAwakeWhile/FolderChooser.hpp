#pragma once

#include <functional>
#include <string>

namespace beamwisp {

// Shows the desktop's chooser for one existing folder, starting in the user's download folder,
// without blocking: `chosen` gets the folder's path only when the user confirms. `message` heads
// the dialog, `prompt` is its confirm button. Main thread; needs the widgets application.
void chooseFolder(const std::string& message, const std::string& prompt,
                  std::function<void(const std::string& path)> chosen);

}  // namespace beamwisp
