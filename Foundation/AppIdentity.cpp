/*
 * Returns the application identifier that the build sets as BEAMWISP_APP_ID.
 */
#include "Foundation/AppIdentity.hpp"

namespace beamwisp {

std::string_view appIdentifier() { return BEAMWISP_APP_ID; }

}  // namespace beamwisp
