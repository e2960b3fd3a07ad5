#include "Foundation/ApplicationSupport.hpp"

#include "Foundation/UserContext.hpp"

#include <cstdlib>

// Apart from folder(): the user context reads the time zone and locale too, which a program that
// only needs the folder should not link.
namespace beamwisp::ApplicationSupport {

std::string currentFolder() { return folder(std::getenv("XDG_DATA_HOME"), UserContext::current().homeFolder()); }

}  // namespace beamwisp::ApplicationSupport
