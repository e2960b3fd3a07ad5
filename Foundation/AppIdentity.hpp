#pragma once

#include <string_view>

namespace beamwisp {

// The application's reverse-DNS identifier ("org.beamwisp.Beamwisp"), a build setting
// (BEAMWISP_APP_ID). It names the program's log subsystem, its desktop entry and its bus names.
std::string_view appIdentifier();

}  // namespace beamwisp
