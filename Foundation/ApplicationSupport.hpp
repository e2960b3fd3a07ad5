#pragma once

#include <string>
#include <string_view>

// Where this program keeps its files for one user.
namespace beamwisp::ApplicationSupport {

inline constexpr std::string_view folderName = "Beamwisp";

// $XDG_DATA_HOME/Beamwisp when that is an absolute path, else <home>/.local/share/Beamwisp (a
// relative or empty value is ignored, as XDG asks). Trailing "/" of either base are dropped, so
// exactly one "/" joins the parts.
std::string folder(const char* xdgDataHome, std::string_view home);

// folder() for this process: XDG_DATA_HOME from the environment and the current user context's
// home folder.
std::string currentFolder();

}  // namespace beamwisp::ApplicationSupport
