#pragma once

#include "Linux/Desktop/PortalFileChooser.hpp"

#include <filesystem>
#include <functional>
#include <vector>

namespace beamwisp {

// Asks the person for files or folders with the desktop's own chooser, through the XDG desktop
// portal on the session bus where one offers it, else with Qt's dialog, without blocking: `done`
// gets what was chosen, none when cancelled, once. The parent is the window in front of the
// program. Main thread; needs the widgets application.
void chooseFiles(const FileChoice& choice, std::function<void(std::vector<std::filesystem::path>)> done);

// The same, waiting for the answer in a local event loop, as a modal dialog does.
std::vector<std::filesystem::path> chooseFilesAndWait(const FileChoice& choice);

}  // namespace beamwisp
