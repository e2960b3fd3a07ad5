#pragma once

#include <string>
#include <string_view>

namespace beamwisp {

// The path of the private module `name` (lib/<multiarch>/beamwisp), reached from the running
// program's own folder; links to the program (as in ~/.local/bin) are followed. Never taken from
// the environment, so nothing outside the installation decides what code a program loads.
std::string modulePath(std::string_view name);

}  // namespace beamwisp
