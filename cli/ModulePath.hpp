#pragma once

#include <string>
#include <string_view>

namespace beamwisp::cli {

// The path of the tool's module `name`, in the tool's private folder (lib/<multiarch>/beamwisp),
// reached from the program's own folder; links to the program (as in ~/.local/bin) are followed.
// Never taken from the environment, so nothing outside the installation decides what code the
// tool loads.
std::string modulePath(std::string_view name);

}  // namespace beamwisp::cli
