#pragma once

#include <optional>
#include <string>

namespace beamwisp::cli {

// Opens a "beamwisp" URL with xdg-open, which starts the application and hands it the command.
// The URL is one argument of xdg-open, never shell text; what xdg-open prints is discarded, as
// the tool reports its failure in a line of its own. Absent on success, else why it failed.
std::optional<std::string> openURL(const std::string& url);

}  // namespace beamwisp::cli
